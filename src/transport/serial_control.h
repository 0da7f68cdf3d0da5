#pragma once

#include "transport/device_control.h"

namespace vrdx4 {

inline constexpr int32_t kCommandTimeoutMs = 30000;

// A unit on a serial port: each command is one request packet and one reply packet. The PIN
// travels in every header, so Read and Write are the same as their raw forms. The object owns
// the open port and closes it when destroyed.
class CVRDX4ControlSerial final : public CVRDX4Control {
public:
    CVRDX4ControlSerial(const Platform& platform, int32_t portHandle)
        : CVRDX4Control(platform, kCommSerial, portHandle) {}
    ~CVRDX4ControlSerial() override;

    int32_t Read(int32_t page, int32_t code, std::span<uint8_t> buffer) override;
    int32_t Write(int32_t page, int32_t code, std::span<const uint8_t> data) override;
    int32_t ReadRaw(int32_t page, int32_t code, std::span<uint8_t> buffer) override;
    int32_t WriteRaw(int32_t page, int32_t code, std::span<const uint8_t> data) override;
    void Disconnect() override;

    // How long each exchange waits for its reply; kCommandTimeoutMs unless shortened.
    void SetReplyTimeout(int32_t milliseconds) { replyTimeoutMs_.store(milliseconds); }

private:
    bool Accepted(std::span<const uint8_t> request, std::span<const uint8_t> reply, int32_t received,
                  uint8_t acceptedStatus);

    std::atomic<int32_t> replyTimeoutMs_{kCommandTimeoutMs};
    std::atomic<bool> portOpen_{true};
};

}  // namespace vrdx4
