#pragma once

#include <cstdint>

namespace vrdx4::bench {

// The process's resident set, in bytes, as /proc/self/statm gives it now; 0 when unreadable.
uint64_t ResidentBytes();

}  // namespace vrdx4::bench
