#pragma once

#include <cstdint>

namespace vrdx4::bench {

// The calls of operator new made on this thread so far, and the bytes they asked for. Counted by
// the replacements of the global operators in allocation_counter.cpp, which a program links in.
struct Allocations {
    uint64_t count;
    uint64_t bytes;
};
Allocations AllocationsSoFar();

// The bytes of the blocks from operator new not yet deleted, on all threads, as the allocator
// sized them.
uint64_t LiveAllocatedBytes();

}  // namespace vrdx4::bench
