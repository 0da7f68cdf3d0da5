#pragma once

#include <cstdint>
#include <vector>

#include "operation_run.h"

namespace vrdx4::soak {

struct SoakSettings {
    int seconds = 20;
    int serialUnits = 2;   // on ports 0 onwards, at most 5
    int monitorUnits = 1;  // found on the monitor channel
    int tq580Devices = 2;  // registered by handle; with two or more, one vanishes and is registered again each round
    uint32_t seed = 1;
    int faultPercent = 15;                    // of the operations
    int roundSeconds = 0;                     // 0: a fifth of the run, at most 10 s
    int warmUpSeconds = -1;                   // -1: a quarter of the run, at most 60 s
    uint64_t memoryLimitBytes = 1024 * 1024;  // growth of the resident set
    uint64_t heapLimitBytes = 256 * 1024;     // growth of the heap in use
    bool progress = false;                    // a line for each round
};

struct MemorySample {
    double atSeconds = 0;
    uint64_t bytes = 0;      // resident
    uint64_t heapBytes = 0;  // handed out by the allocator
};

struct SoakReport {
    Tally tally;
    size_t rounds = 0;
    MemorySample start;  // the first sample after the warm-up
    MemorySample end;    // the last sample, after the last round
    uint64_t highestBytes = 0;
    bool memoryChecked = false;
    bool memoryFlat = true;  // neither the resident set nor the heap grew by more than allowed
};

// Each device gets a worker thread of its own that runs operations on it, with a fault armed for a
// share of them. Between rounds every worker waits while the devices are searched and registered
// again, and the process's resident memory is sampled.
SoakReport RunSoak(const SoakSettings& settings);

}  // namespace vrdx4::soak
