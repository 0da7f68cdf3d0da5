#include "terminal_output.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <chrono>
#include <mutex>
#include <thread>

#include <fmt/format.h>

#include "call_log.h"
#include "context.h"
#include "file_io.h"
#include "run_end.h"

namespace vrdx4ctl::terminal {
namespace {

// Standard output can block (a pipe whose reader stopped reading): messages on standard error
// wait for it only briefly.
std::mutex outputMutex;
bool progressShown = false;

void ClearProgressLocked() {
    if (!progressShown) return;
    progressShown = false;
    WriteAll(STDERR_FILENO, "\r\033[K");
}

}  // namespace

void Out(std::string_view text) {
    run_end::WaitIfEndingAtOnce();
    int error = 0;
    {
        const std::lock_guard lock(outputMutex);
        ClearProgressLocked();
        error = WriteAll(STDOUT_FILENO, text);
    }
    if (error == 0) return;
    if (error == EPIPE) run_end::AskToStop(SIGPIPE);
    // Once the run stops (a closed terminal makes writes fail too), the stop is what is reported.
    if (run_end::StopAsked()) throw run_end::Interrupted(run_end::StopSignal());
    throw CommandError(kExitOutputFailed, fmt::format("cannot write the output: {}", std::strerror(error)));
}

void Err(std::string_view text) {
    std::unique_lock lock(outputMutex, std::try_to_lock);
    for (int tries = 0; !lock.owns_lock() && tries < 20; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (lock.try_lock()) break;
    }
    if (lock.owns_lock()) ClearProgressLocked();
    WriteAll(STDERR_FILENO, text);
}

void Progress(std::string_view line) {
    run_end::WaitIfEndingAtOnce();
    if (!isatty(STDERR_FILENO) || call_log::CurrentLevel() == call_log::Level::kQuiet) return;
    const std::lock_guard lock(outputMutex);
    progressShown = true;
    WriteAll(STDERR_FILENO, fmt::format("\r{}\033[K", line));
}

void ClearProgress() {
    const std::lock_guard lock(outputMutex);
    ClearProgressLocked();
}

}  // namespace vrdx4ctl::terminal
