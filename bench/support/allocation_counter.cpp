// Replaces the global allocation operators of the program that links this file, counting on each
// thread the allocations made and the bytes asked for.
#include "allocation_counter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Plain integers are enough here, as each thread changes and reads just its own pair. The constant
// initial value makes them usable by an operator new that runs during static initialization.
thread_local uint64_t allocations = 0;
thread_local uint64_t allocatedBytes = 0;
// Shared by all threads, since a block may be deleted on another thread than the one that
// allocated it.
std::atomic<uint64_t> liveBytes{0};

// The request is counted before malloc runs, so one that fails still shows in the thread's
// counters, but not in liveBytes.
void* AllocateNoThrow(std::size_t size) noexcept {
    ++allocations;
    allocatedBytes += size;
    // malloc(0) may return null, which Allocate would take for a failure and throw. The counters
    // still record 0 bytes.
    void* block = std::malloc(size == 0 ? 1 : size);
    // Free gets only the pointer, so both sides measure the block with malloc_usable_size; adding
    // the requested size here would leave the total drifting.
    if (block) liveBytes.fetch_add(malloc_usable_size(block), std::memory_order_relaxed);
    return block;
}

void* Allocate(std::size_t size) {
    if (void* block = AllocateNoThrow(size)) return block;
    throw std::bad_alloc();
}

void Free(void* block) noexcept {
    // The size has to be read before the block goes back to malloc.
    if (block) liveBytes.fetch_sub(malloc_usable_size(block), std::memory_order_relaxed);
    std::free(block);
}

}  // namespace

namespace vrdx4::bench {

Allocations AllocationsSoFar() { return {allocations, allocatedBytes}; }

uint64_t LiveAllocatedBytes() { return liveBytes.load(); }

}  // namespace vrdx4::bench

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateNoThrow(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateNoThrow(size); }
void operator delete(void* block) noexcept { Free(block); }
void operator delete[](void* block) noexcept { Free(block); }
void operator delete(void* block, std::size_t) noexcept { Free(block); }
void operator delete[](void* block, std::size_t) noexcept { Free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Free(block); }
