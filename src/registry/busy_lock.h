#pragma once

#include <optional>
#include <vector>

#include "registry/device_registry.h"

namespace vrdx4 {

inline constexpr int kBusyTries = 300;
inline constexpr uint32_t kBusyRetryMs = 200;

// A claimed busy flag, released when the claim ends. It refers to the object it claimed, so the
// release clears that device's flag even if the tables changed meanwhile, but does not keep the
// object alive: a device its table destroys goes at once. Empty when the handle named no device
// (the call goes on and its command reports the bad handle).
class BusyClaim {
public:
    BusyClaim() = default;
    explicit BusyClaim(const DevicePtr& device) : device_(device) {}
    BusyClaim(BusyClaim&&) noexcept = default;
    BusyClaim& operator=(BusyClaim&& other) noexcept;
    BusyClaim(const BusyClaim&) = delete;
    BusyClaim& operator=(const BusyClaim&) = delete;
    ~BusyClaim() { Release(); }

private:
    void Release();
    std::weak_ptr<CVRDX4Control> device_;
};

// Claims the flag of this device if it is free, without waiting.
std::optional<BusyClaim> TryClaimDevice(const DevicePtr& device);

// Claims the device's busy flag, trying every 200 ms up to 300 times; nullopt when it stayed claimed.
std::optional<BusyClaim> LockDevice(DeviceHandle handle);

// Claims every flag, found units first, then registered devices; on the first failure the flags
// already claimed are released and nullopt is returned.
std::optional<std::vector<BusyClaim>> LockAllDevices();

}  // namespace vrdx4
