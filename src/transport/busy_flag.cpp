/*
 * Passes one claim between callers under a single mutex. A release with tickets waiting gives the
 * claim to the front one and leaves claimed_ set, so no newcomer can take it before that ticket
 * collects it.
 */
#include "transport/busy_flag.h"

#include <algorithm>

namespace vrdx4 {

bool BusyFlag::TryClaim() {
    std::lock_guard lock(mutex_);
    if (claimed_) {
        return false;
    }
    claimed_ = true;
    return true;
}

bool BusyFlag::TryClaimWithoutLocking() {
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock || claimed_) {
        return false;
    }
    claimed_ = true;
    return true;
}

bool BusyFlag::ClaimOrQueue(Ticket& ticket) {
    std::lock_guard lock(mutex_);
    if (!claimed_) {
        claimed_ = true;
        return true;
    }
    // Tickets start at 1, so 0 in handedTo_ means no handover is pending.
    ticket = nextTicket_++;
    queued_.push_back(ticket);
    return false;
}

bool BusyFlag::TakeIfHanded(Ticket ticket) {
    std::lock_guard lock(mutex_);
    if (handedTo_ != ticket) {
        return false;
    }
    handedTo_ = 0;
    return true;
}

void BusyFlag::LeaveQueue(Ticket ticket) {
    std::lock_guard lock(mutex_);
    // A handed ticket has already left queued_, so the claim must move on: with 1 handed and 2
    // queued, leaving 1 hands it to 2.
    if (handedTo_ == ticket) {
        handedTo_ = 0;
        ReleaseLocked();
        return;
    }
    const auto place = std::find(queued_.begin(), queued_.end(), ticket);
    if (place != queued_.end()) {
        queued_.erase(place);
    }
}

void BusyFlag::Release() {
    std::lock_guard lock(mutex_);
    ReleaseLocked();
}

// The caller must hold mutex_, which is not recursive.
void BusyFlag::ReleaseLocked() {
    if (queued_.empty()) {
        claimed_ = false;
        return;
    }
    handedTo_ = queued_.front();
    queued_.pop_front();
}

bool BusyFlag::Claimed() const {
    std::lock_guard lock(mutex_);
    return claimed_;
}

}  // namespace vrdx4
