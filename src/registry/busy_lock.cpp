#include "registry/busy_lock.h"

#include "transport/platform.h"

namespace vrdx4 {
namespace {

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

// A place in one device's queue, given up (and a flag handed to it passed on) when the wait
// ends without it.
class QueuePlace {
public:
    QueuePlace() = default;
    QueuePlace(const QueuePlace&) = delete;
    QueuePlace& operator=(const QueuePlace&) = delete;
    ~QueuePlace() { Leave(); }

    bool On(const DevicePtr& device) const { return device_ && device_ == device; }
    void Join(DevicePtr device, BusyFlag::Ticket ticket) {
        Leave();
        device_ = std::move(device);
        ticket_ = ticket;
    }
    // True when the flag was handed to this place: the caller holds it, and the place is used up.
    bool TakeIfHanded() {
        if (!device_ || !device_->busy.TakeIfHanded(ticket_)) {
            return false;
        }
        device_.reset();
        return true;
    }
    void Leave() {
        if (device_) {
            device_->busy.LeaveQueue(ticket_);
        }
        device_.reset();
    }

private:
    DevicePtr device_;
    BusyFlag::Ticket ticket_ = 0;
};

// Claims the flag of a device the handle named: at once when it is free, or when it was handed to
// this caller's place in its queue; otherwise the caller keeps (or takes) its place.
bool ClaimOrWait(const DevicePtr& device, QueuePlace& place) {
    if (place.On(device)) {
        return place.TakeIfHanded();
    }
    place.Leave();
    BusyFlag::Ticket ticket = 0;
    if (device->busy.ClaimOrQueue(ticket)) {
        return true;
    }
    place.Join(device, ticket);
    return false;
}

enum class Try { Claimed, NamesNothing, Busy };

// Lookups of a handle within one try: the tables changing under every one of them counts as busy.
constexpr int kLookupsPerTry = 3;

// One try. A search or registration may change the tables between the lookup and the claim: a
// device that the handle no longer names is let go again (its flag passed on), and the handle
// looked up anew.
Try TryOnce(DeviceHandle handle, QueuePlace& place, std::optional<BusyClaim>& claim) {
    for (int lookup = 0; lookup < kLookupsPerTry; ++lookup) {
        DevicePtr device = Registry().LookupDevice(handle);
        if (!device) {
            return Try::NamesNothing;
        }
        if (!ClaimOrWait(device, place)) {
            return Try::Busy;
        }
        BusyClaim held{std::move(device)};
        if (Registry().LookupDevice(handle).get() == held.device()) {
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
        device_->busy.Release();
    }
    device_.reset();
}

std::optional<BusyClaim> TryClaimDevice(const DevicePtr& device) {
    if (device && device->busy.TryClaim()) {
        return BusyClaim{device};
    }
    return std::nullopt;
}

std::optional<BusyClaim> LockDevice(DeviceHandle handle) {
    Clock& clock = GetPlatform().clock;
    QueuePlace place;
    std::optional<BusyClaim> claim;
    for (int tries = 0;; ++tries) {
        switch (TryOnce(handle, place, claim)) {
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
