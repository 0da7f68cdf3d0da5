#include "simulated_state_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include <fmt/format.h>

#include "context.h"
#include "run_end.h"
#include "terminal_output.h"

namespace vrdx4ctl {

void LockSimulatedState(const char* statePath) {
    if (statePath == nullptr || *statePath == '\0') return;
    const std::string lockPath = std::string(statePath) + ".lock";
    // Kept open to the end of the process, which lets the lock go.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        throw CommandError(kExitUsage, fmt::format("cannot open {}: {}", lockPath, std::strerror(errno)));
    }
    // Said only when the wait is long enough to be noticed.
    for (int tries = 0; ::flock(fd, LOCK_EX | LOCK_NB) != 0; ++tries) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            throw CommandError(kExitUsage, fmt::format("cannot lock {}: {}", lockPath, std::strerror(errno)));
        }
        if (tries == 10) terminal::Err("vrdx4ctl: waiting for another run of vrdx4ctl that uses the simulated devices\n");
        run_end::SleepUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(50));
        run_end::StopPoint();
    }
}

}  // namespace vrdx4ctl
