#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <vector>

namespace vrdx4::stress {

using SteadyTime = std::chrono::steady_clock::time_point;

enum class Transport { Monitor, Serial };

// A physical device on the wire: a monitor device handle, or a serial port number.
struct DeviceKey {
    Transport transport;
    int32_t id;
    auto operator<=>(const DeviceKey&) const = default;
};

// What the calling thread was doing when it reached the platform.
enum class CallKind {
    None,        // nothing tagged
    DeviceCall,  // an exported call that claims the device's busy flag
    Search,      // VRDX4_Find, which claims every flag
    Unguarded,   // registration and validity tests, which claim none
};

// One feature-array get or set, or one serial transfer, as the library made it.
struct Exchange {
    DeviceKey device;
    uint64_t call;
    CallKind kind;
    SteadyTime begin;
    SteadyTime end;
};

// Tags every platform call this thread makes while the scope lives.
class CallScope {
public:
    CallScope(uint64_t call, CallKind kind);
    ~CallScope();
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;
};

// Every exchange so far, in the order the exchanges began.
std::vector<Exchange> RecordedExchanges();

}  // namespace vrdx4::stress
