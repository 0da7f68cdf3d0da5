#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "device_model.h"
#include "wire_log.h"

namespace vrdx4::sim {

// Serial ports 0 to 4 with simulated units behind them, answering request packets with reply
// packets. A port can be absent (it cannot be opened), silent (open, nothing answers) or have a
// unit attached.
class SimulatedSerialPorts {
public:
    static constexpr int32_t kPortCount = 5;
    static constexpr int32_t kHandleBase = 0x40;
    static constexpr uint8_t kRefusedRead = 0x01;
    static constexpr uint8_t kRefusedWrite = 0x81;

    explicit SimulatedSerialPorts(WireLog& log) : log_(log) {}

    void Attach(int32_t port, std::shared_ptr<DeviceModel> device);
    void AttachSilent(int32_t port);
    void Clear();

    // What the library configured and which handles are open now.
    std::optional<std::vector<int32_t>> Settings(int32_t port) const;
    std::vector<int32_t> OpenHandles() const;
    std::vector<int32_t> Closes() const;

    int32_t Configure(int32_t port, const int32_t (&words)[9]);
    int32_t Open(int32_t port, int32_t* portHandle);
    int32_t Close(int32_t portHandle);
    int32_t Transfer(int32_t portHandle, int32_t sendCount, const uint8_t* send, int32_t receiveCount,
                     int32_t timeoutMs, uint8_t* receive);

    // Answers one request packet as the attached unit would, through its line faults; nullopt when
    // it stays silent. replySize is what the reader waits for: the model sizes a read payload from it.
    static std::optional<LineDelivery> Answer(DeviceModel& device, std::span<const uint8_t> request, size_t replySize,
                                              bool* portFailed = nullptr);

private:
    struct Port {
        std::shared_ptr<DeviceModel> device;  // null: silent
        bool open = false;
        std::optional<std::vector<int32_t>> settings;
        Bytes stillArriving;  // the rest of a reply the line delivers late, taken by the next transfer
    };

    WireLog& log_;
    mutable std::mutex mutex_;
    std::map<int32_t, Port> ports_;
    std::vector<int32_t> closes_;
};

}  // namespace vrdx4::sim
