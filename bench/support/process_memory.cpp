#include "process_memory.h"

#include <unistd.h>

#include <fstream>

namespace vrdx4::bench {

uint64_t ResidentBytes() {
    // The total size, then the resident pages.
    std::ifstream statm("/proc/self/statm");
    uint64_t size = 0;
    uint64_t residentPages = 0;
    if (!(statm >> size >> residentPages)) return 0;
    return residentPages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace vrdx4::bench
