#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "wire_checks.h"

namespace vrdx4::stress {

// The monitor devices' fault that makes one vanish for 600 ms: it meets the colour sensor's firmware
// read (page ff10, code 62), which only the load's vanishing call makes.
inline constexpr const char* kVanishFault = "vanish=600@ff10:62";

struct LoadPlan {
    int workers = 64;
    std::chrono::milliseconds duration{10000};
    int32_t searchType = 0;
    std::vector<int32_t> handles;                   // what the workers call on, at random
    std::vector<int32_t> registeredMonitorHandles;  // registered at the start and again and again
    std::vector<int32_t> vanishingHandles;          // a call on one of these now and then makes it vanish
    std::chrono::milliseconds searchEvery{500};
    std::chrono::milliseconds vanishEvery{800};
    uint32_t seed = 1;
};

struct LoadOutcome {
    std::vector<CallRecord> calls;
    std::vector<Registration> registrations;
    std::map<std::string, std::map<int32_t, size_t>> resultsByCall;
    std::vector<std::string> problems;  // successes whose data no simulated device holds
    std::vector<int32_t> searchResults;
    size_t deviceCalls = 0;
};

// Searches and registers, then runs the workers' device calls while one thread searches again and
// again and another registers the monitor handles and makes devices vanish, until the time is up.
LoadOutcome RunLoad(const LoadPlan& plan);

}  // namespace vrdx4::stress
