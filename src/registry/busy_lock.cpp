#include "busy_lock.h"

namespace vrdx4 {
namespace {

bool TryClaim(CVRDX4Control& device) {
    int32_t expected = 0;
    return device.busy.compare_exchange_strong(expected, 1);
}

bool LockEach(std::vector<BusyClaim>& claims, DeviceHandle firstHandle, size_t count) {
    for (size_t index = 0; index < count; ++index) {
        auto claim = LockDevice(firstHandle + static_cast<DeviceHandle>(index));
        if (!claim) {
            return false;
        }
        claims.push_back(std::move(*claim));
    }
    return true;
}

}  // namespace

BusyClaim& BusyClaim::operator=(BusyClaim&& other) noexcept {
    if (this != &other) {
        Release();
        device_ = std::move(other.device_);
    }
    return *this;
}

void BusyClaim::Release() {
    if (const DevicePtr device = device_.lock()) {
        device->busy.store(0);
    }
    device_.reset();
}

std::optional<BusyClaim> TryClaimDevice(const DevicePtr& device) {
    if (device && TryClaim(*device)) {
        return BusyClaim{device};
    }
    return std::nullopt;
}

std::optional<BusyClaim> LockDevice(DeviceHandle handle) {
    const DeviceRegistry& registry = Registry();
    if (!registry.LookupDevice(handle)) {
        return BusyClaim{};
    }
    Clock& clock = GetPlatform().clock;
    for (int tries = 0; tries < kBusyTries;) {
        const DevicePtr device = registry.LookupDevice(handle);
        if (!device) {
            return BusyClaim{};
        }
        if (TryClaim(*device)) {
            return BusyClaim{device};
        }
        clock.SleepMs(kBusyRetryMs);
        ++tries;
    }
    return std::nullopt;
}

std::optional<std::vector<BusyClaim>> LockAllDevices() {
    const DeviceRegistry& registry = Registry();
    std::vector<BusyClaim> claims;
    if (!LockEach(claims, 0, registry.FoundCount()) ||
        !LockEach(claims, kFirstRegisteredHandle, registry.RegisteredCount())) {
        return std::nullopt;
    }
    return claims;
}

}  // namespace vrdx4
