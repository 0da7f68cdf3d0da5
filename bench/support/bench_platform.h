#pragma once

#include "canned_monitor.h"
#include "canned_payloads.h"
#include "canned_serial.h"
#include "forwarding_monitor.h"
#include "no_sleep_clock.h"
#include "transport/platform.h"

namespace vrdx4::bench {

// The platform the in-process benchmarks bind the library to: canned units on both transports and
// a clock that does not sleep. The monitor channel can be pointed at another one, the simulator's.
struct BenchPlatform {
    CannedPayloads payloads = UnitPayloads();
    CannedMonitor cannedMonitor{payloads};
    CannedSerial cannedSerial{payloads};
    ForwardingMonitor monitor{cannedMonitor};
    NoSleepClock clock;
    Platform platform{monitor, cannedSerial, clock};
};

// Never destroyed, as the library's own registry.
BenchPlatform& Bench();

}  // namespace vrdx4::bench
