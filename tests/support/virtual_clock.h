#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "transport/platform.h"

namespace vrdx4::test {

// Records every wait instead of sleeping. A hook can act at a given point of virtual time, for
// instance to release a flag that another call is waiting on.
class VirtualClock final : public Clock {
public:
    void SleepMs(uint32_t milliseconds) override {
        std::function<void(uint32_t)> hook;
        {
            std::lock_guard lock(mutex_);
            sleeps_.push_back(milliseconds);
            hook = hook_;
        }
        if (hook) hook(milliseconds);
    }

    std::vector<uint32_t> Sleeps() const {
        std::lock_guard lock(mutex_);
        return sleeps_;
    }
    size_t CountOf(uint32_t milliseconds) const {
        std::lock_guard lock(mutex_);
        size_t count = 0;
        for (uint32_t sleep : sleeps_) count += sleep == milliseconds ? 1 : 0;
        return count;
    }
    uint64_t TotalMs() const {
        std::lock_guard lock(mutex_);
        uint64_t total = 0;
        for (uint32_t sleep : sleeps_) total += sleep;
        return total;
    }
    void OnSleep(std::function<void(uint32_t)> hook) {
        std::lock_guard lock(mutex_);
        hook_ = std::move(hook);
    }
    void Reset() {
        std::lock_guard lock(mutex_);
        sleeps_.clear();
        hook_ = nullptr;
    }

private:
    mutable std::mutex mutex_;
    std::vector<uint32_t> sleeps_;
    std::function<void(uint32_t)> hook_;
};

}  // namespace vrdx4::test
