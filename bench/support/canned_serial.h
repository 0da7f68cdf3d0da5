#pragma once

#include <cstdint>

#include "canned_payloads.h"
#include "transport/platform.h"

namespace vrdx4::bench {

// Serial ports 0 to 4, each with a unit that answers every request at once: a read with its canned
// payload, a write with its acceptance, in a whole reply packet that echoes the request. Nothing
// is allocated per exchange.
class CannedSerial final : public SerialLine {
public:
    static constexpr int32_t kPortCount = 5;
    static constexpr int32_t kFirstHandle = 0x40;

    explicit CannedSerial(const CannedPayloads& payloads) : payloads_(payloads) {}

    int32_t Configure(int32_t port, const SerialPortSettings& settings) override;
    int32_t Open(int32_t port, int32_t* portHandle) override;
    int32_t Close(int32_t portHandle) override;
    int32_t Transfer(int32_t portHandle, int32_t sendCount, const uint8_t* send, int32_t receiveCount,
                     int32_t timeoutMs, uint8_t* receive) override;

private:
    const CannedPayloads& payloads_;
};

}  // namespace vrdx4::bench
