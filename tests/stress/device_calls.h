#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <string>

namespace vrdx4::stress {

// One exported call on a device, made the way an application makes it. A success must carry data
// that one of the simulated devices holds; `problem` says what did not.
struct DeviceCallCase {
    const char* name;
    int32_t (*run)(int32_t handle, std::mt19937& random, std::string& problem);
};

// Short calls, reads and writes, that every simulated device answers within a few polls.
std::span<const DeviceCallCase> DeviceCallCases();

}  // namespace vrdx4::stress
