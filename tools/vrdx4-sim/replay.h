#pragma once

#include <signal.h>

#include <string>

namespace vrdx4::sim {

struct ReplayOptions {
    std::string tracePath;
    bool lenient = false;
    bool recordedTiming = false;
    bool paced = true;
    bool trace = false;
};

// Serves the serial units of a recorded trace on pseudo-terminals until one of `stopSignals`
// (blocked by the caller) arrives. The exit status: 1 if the replay diverged, 2 if the trace cannot
// be read, 0 otherwise.
int ServeReplay(const ReplayOptions& options, const sigset_t& stopSignals);

// Prints a trace, its header first and then one line a call; 2 if it cannot be read.
int DecodeTrace(const std::string& tracePath);

}  // namespace vrdx4::sim
