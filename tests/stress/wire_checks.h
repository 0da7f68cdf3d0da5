#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "wire_recorder.h"

namespace vrdx4::stress {

// One call as the thread that made it saw it.
struct CallRecord {
    uint64_t id;
    CallKind kind;
    SteadyTime start;
    SteadyTime end;
};

// A registration that put a new device object in the table for a monitor device.
struct Registration {
    int32_t monitorHandle;
    SteadyTime start;
    SteadyTime end;
};

struct Interleaving {
    DeviceKey device;
    uint64_t interrupted;
    uint64_t intruder;
};

struct InterleavingReport {
    std::vector<Interleaving> violations;
    size_t callsChecked = 0;
    // Interleaved pairs on a device registered by handle that may have claimed two different objects
    // for it: one claimed before a re-registration, one after.
    size_t pairsExcused = 0;
};

// Each call's exchanges on one device must form one unbroken run: exported device calls and searches
// on every device; on the devices registered by handle, device calls only (a search reads their name
// without their flag).
InterleavingReport FindInterleavings(const std::vector<Exchange>& exchanges, const std::vector<CallRecord>& calls,
                                     const std::vector<Registration>& registrations,
                                     const std::set<DeviceKey>& registeredDevices);

// Pairs of device calls on different devices whose time on the wire, from their first exchange's
// beginning to their last one's end, overlapped.
size_t CountOverlappingCalls(const std::vector<Exchange>& exchanges);

}  // namespace vrdx4::stress
