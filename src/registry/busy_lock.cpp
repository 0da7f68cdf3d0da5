#include "registry/busy_lock.h"

#include "transport/platform.h"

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

enum class Try { Claimed, NamesNothing, Busy };

// Lookups of a handle within one try: the tables changing under every one of them counts as busy.
constexpr int kLookupsPerTry = 3;

// One try; the device is held only for the try itself. A search or registration may change the
// tables between the lookup and the claim: a device that the handle no longer names is let go
// again, and the handle looked up anew.
Try TryOnce(DeviceHandle handle, std::optional<BusyClaim>& claim) {
    for (int lookup = 0; lookup < kLookupsPerTry; ++lookup) {
        const DevicePtr device = Registry().LookupDevice(handle);
        if (!device) {
            return Try::NamesNothing;
        }
        std::optional<BusyClaim> held = TryClaimDevice(device);
        if (!held) {
            return Try::Busy;
        }
        if (Registry().LookupDevice(handle) == device) {
            claim = std::move(held);
            return Try::Claimed;
        }
    }
    return Try::Busy;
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
    if (device_) {
        device_->busy.store(0);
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
    Clock& clock = GetPlatform().clock;
    std::optional<BusyClaim> claim;
    for (int tries = 0;; ++tries) {
        switch (TryOnce(handle, claim)) {
            case Try::Claimed: return claim;
            case Try::NamesNothing: return BusyClaim{};
            case Try::Busy: break;
        }
        clock.SleepMs(kBusyRetryMs);
        if (tries + 1 == kBusyTries) {
            return std::nullopt;
        }
    }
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
