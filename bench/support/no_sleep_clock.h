#pragma once

#include <cstdint>

#include "transport/platform.h"

namespace vrdx4::bench {

// A clock that does not sleep: each wait the library asks for is only added up, per thread, so
// that the library's own work is what a benchmark times and the waits can still be reported.
class NoSleepClock final : public Clock {
public:
    void SleepMs(uint32_t milliseconds) override { waitedMs_ += milliseconds; }
    // The waits asked for on the calling thread so far.
    static uint64_t WaitedMs() { return waitedMs_; }

private:
    static inline thread_local uint64_t waitedMs_ = 0;
};

}  // namespace vrdx4::bench
