#pragma once

#include <cstdint>

namespace vrdx4::soak {

// The process's resident set, in bytes, as the kernel counts it now; 0 when it cannot be read.
uint64_t ResidentBytes();

// The bytes the allocator has handed out and not had back, live blocks only: unlike the resident
// set it does not keep what was freed; 0 where the C library cannot tell.
uint64_t HeapInUseBytes();

// Whether the build runs under a sanitizer, whose shadow memory and quarantine make the resident
// set say nothing about leaks.
constexpr bool UnderSanitizer() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return true;
#else
    return false;
#endif
}

}  // namespace vrdx4::soak
