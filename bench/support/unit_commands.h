#pragma once

#include <cstdint>
#include <span>

namespace vrdx4::bench {

// The commands whose cost the in-process benchmarks measure, as an application calls them: a
// 2-byte read and write (the sensor mode, through the busy-flag frame) and the 647-byte correction
// values record of the user data set, written and read.
struct UnitCommand {
    const char* name;
    int32_t (*call)(int32_t handle);
    double limitNs;  // the library's own time per call, at most
    // Exchanges per call, each with one work buffer: a monitor write adds one completion poll.
    int monitorTransfers;
    int serialTransfers;
};

std::span<const UnitCommand> UnitCommands();

// Whether the record read gives back the values the canned unit holds, to the texts' precision.
bool RecordReadsBack(int32_t handle);

}  // namespace vrdx4::bench
