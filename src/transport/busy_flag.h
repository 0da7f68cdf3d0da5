#pragma once

#include <cstdint>
#include <deque>
#include <mutex>

namespace vrdx4 {

// A device's busy flag, served in order: while it is claimed, callers that want it queue, and a
// release hands it to the oldest of them, who finds it held for it at its next try. A caller that
// releases and tries again therefore queues behind the others instead of winning at once.
class BusyFlag {
public:
    using Ticket = uint64_t;

    BusyFlag() = default;
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

    // Claims the flag if it is free (nobody then waits), without queueing.
    bool TryClaim();
    // The same, but gives up also when the flag's own lock is taken: for a process whose other
    // threads are gone, perhaps holding it.
    bool TryClaimWithoutLocking();
    // The same, or else a place at the end of the queue.
    bool ClaimOrQueue(Ticket& ticket);
    // Whether the flag has been handed to this queued ticket; the caller then holds it.
    bool TakeIfHanded(Ticket ticket);
    // Gives up a place in the queue; a flag handed to it meanwhile is passed on.
    void LeaveQueue(Ticket ticket);
    // Hands the flag to the oldest queued caller, or frees it.
    void Release();

    bool Claimed() const;

private:
    void ReleaseLocked();

    mutable std::mutex mutex_;
    bool claimed_ = false;
    std::deque<Ticket> queued_;
    Ticket handedTo_ = 0;
    Ticket nextTicket_ = 1;
};

}  // namespace vrdx4
