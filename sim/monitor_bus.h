#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "device_model.h"
#include "wire_log.h"

namespace vrdx4::sim {

// A monitor's control channel with simulated devices behind it, answering the calls of the
// monitor-control library. Feature arrays carry the 2-byte PIN prefix except for the commands a
// device moves raw.
class SimulatedMonitorBus {
public:
    static constexpr int32_t kErrorTransfer = -5;
    static constexpr int32_t kErrorTimeout = -6;
    static constexpr int32_t kErrorNoDevice = -2;
    static constexpr int32_t kErrorArgument = -3;

    explicit SimulatedMonitorBus(WireLog& log) : log_(log) {}

    // Attaches a device and returns its monitor device handle.
    int32_t Attach(std::shared_ptr<DeviceModel> device);
    void Detach(int32_t deviceHandle);
    void Clear();
    // Makes DvGetNumDevices fail, as when the library cannot tell what is attached.
    void SetDeviceCountFails(bool fails);
    void SetReleaseResult(int32_t result);
    // The selectors last passed to DvReleaseEx (at most kReleasesKept), in order.
    static constexpr size_t kReleasesKept = 16;
    std::vector<int32_t> Releases() const;
    // How many DvRetrieveEx calls the bus has answered.
    size_t Retrievals() const { return retrievals_.load(); }

    int32_t ReleaseEx(int32_t selector);
    int32_t FindEx(int32_t selector);
    int32_t RetrieveEx(int32_t selector, int32_t index, int32_t* deviceHandle);
    int32_t GetNumDevices(int32_t* count);
    int32_t GetFeatureArray(int32_t deviceHandle, const int32_t* page, const int32_t* code, uint8_t* buffer,
                            const int32_t* length);
    int32_t SetFeatureArray(int32_t deviceHandle, const int32_t* page, const int32_t* code, const uint8_t* buffer,
                            const int32_t* length);

private:
    struct Attached {
        int32_t handle;
        std::shared_ptr<DeviceModel> device;
    };
    // A device that is not present now is neither listed nor reached.
    std::shared_ptr<DeviceModel> Find(int32_t deviceHandle) const;
    std::vector<int32_t> ListedHandles() const;

    WireLog& log_;
    mutable std::mutex mutex_;
    std::vector<Attached> devices_;
    std::vector<int32_t> releases_;
    std::atomic<size_t> retrievals_{0};
    int32_t nextHandle_ = 0x100;
    int32_t releaseResult_ = 0;
    bool deviceCountFails_ = false;
};

}  // namespace vrdx4::sim
