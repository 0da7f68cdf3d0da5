#pragma once

#include <optional>
#include <vector>

#include "registry/device_registry.h"

namespace vrdx4 {

inline constexpr int kBusyTries = 300;
inline constexpr uint32_t kBusyRetryMs = 200;

// A claimed busy flag and the device it was claimed on, released when the claim ends. The call
// that holds it runs on that device to its end, even if the tables change meanwhile. Empty when
// the handle named no device (the call goes on and its command reports the bad handle).
class BusyClaim {
public:
    BusyClaim() = default;
    explicit BusyClaim(DevicePtr device) : device_(std::move(device)) {}
    BusyClaim(BusyClaim&& other) noexcept : device_(std::move(other.device_)) {}
    BusyClaim& operator=(BusyClaim&& other) noexcept;
    BusyClaim(const BusyClaim&) = delete;
    BusyClaim& operator=(const BusyClaim&) = delete;
    ~BusyClaim() { Release(); }

    CVRDX4Control* device() const { return device_.get(); }

private:
    void Release();
    DevicePtr device_;
};

// Claims the flag of this device if it is free, without waiting.
std::optional<BusyClaim> TryClaimDevice(const DevicePtr& device);

// Claims the busy flag of the device a handle names, trying every 200 ms up to 300 times; nullopt
// when it stayed claimed. Waiters are served in the order they came: each holds a place in the
// device's queue and finds the flag handed to it at its next try. Each try looks the handle up
// again, and moves the place when the handle now names another device.
std::optional<BusyClaim> LockDevice(DeviceHandle handle);

// Claims every flag, found units first, then registered devices; on the first failure the flags
// already claimed are released and nullopt is returned.
std::optional<std::vector<BusyClaim>> LockAllDevices();

}  // namespace vrdx4
