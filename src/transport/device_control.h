#pragma once

#include <atomic>
#include <cstdint>
#include <span>

#include "transport/busy_flag.h"
#include "transport/platform.h"

namespace vrdx4 {

enum CommPath : int32_t { kCommMonitor = 1, kCommSerial = 2, kCommNone = 3 };

// One object per device the library talks to. Holds the per-device state that the commands read
// and write, and moves one command's payload per transfer operation. The mutable fields are atomic
// because device commands may legitimately be called without the busy flag.
class alignas(128) CVRDX4Control {
public:
    CVRDX4Control(const Platform& platform, int32_t path, int32_t id)
        : commPath(path), deviceId(id), platform_(platform) {}
    virtual ~CVRDX4Control() = default;
    CVRDX4Control(const CVRDX4Control&) = delete;
    CVRDX4Control& operator=(const CVRDX4Control&) = delete;

    // Read and Write frame with the control PIN where the transport needs it; the raw forms do not.
    virtual int32_t Read(int32_t page, int32_t code, std::span<uint8_t> buffer) = 0;
    virtual int32_t Write(int32_t page, int32_t code, std::span<const uint8_t> data) = 0;
    virtual int32_t ReadRaw(int32_t page, int32_t code, std::span<uint8_t> buffer) = 0;
    virtual int32_t WriteRaw(int32_t page, int32_t code, std::span<const uint8_t> data) = 0;

    // Ends the object's use of its line when its table releases it, even while a call still runs
    // on it: a serial unit's port is closed, so that a new search can open it, and the object's
    // transfers fail from then on as on an unplugged line.
    virtual void Disconnect() {}

    const int32_t commPath;
    std::atomic<uint16_t> controlPin{0};
    BusyFlag busy;
    std::atomic<int32_t> usesFactoryData{1};
    std::atomic<int32_t> sensorMode{0};
    std::atomic<int32_t> isSensorUnit{1};
    const int32_t deviceId;

protected:
    const Platform& platform_;
};

}  // namespace vrdx4
