/*
 * Measures the process's memory in two ways, from the kernel's page count and from the allocator's
 * own figures.
 */
#include "resident_memory.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

namespace vrdx4::soak {

uint64_t ResidentBytes() {
    // /proc/self/statm: total program size, then the resident pages.
    std::ifstream statm("/proc/self/statm");
    uint64_t size = 0;
    uint64_t residentPages = 0;
    if (!(statm >> size >> residentPages)) return 0;
    return residentPages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

uint64_t HeapInUseBytes() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
    const struct mallinfo2 info = mallinfo2();
    // Large blocks served by mmap are counted apart from the arenas, so both figures are needed.
    return info.uordblks + info.hblkhd;
#else
    return 0;
#endif
}

}  // namespace vrdx4::soak
