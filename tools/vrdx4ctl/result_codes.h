#pragma once

#include <cstdint>
#include <string>

namespace vrdx4ctl {

// Exit statuses, one per class of failure (listed in --help).
enum ExitStatus : int {
    kExitOk = 0,
    kExitUsage = 2,          // bad command line or input file
    kExitNoUnit = 3,         // no unit found, several found, or the handle names none
    kExitBusy = 4,           // another application is using the unit
    kExitNoControl = 5,      // another party holds control
    kExitNotAvailable = 6,   // the command is not available in the unit's sensor mode
    kExitDeviceFailed = 7,   // the unit or the line failed the command
    kExitDifferent = 8,      // a comparison found differences (dataset import read-back, dataset diff)
    kExitOutputFailed = 9,   // standard output could not be written (a closed pipe is a stop: 141)
};

// "VRDX4_ERR_BUSY", or "monitor library error -5" for a value of the monitor library's own.
std::string ResultName(int32_t result);
// A sentence of what to do about it.
std::string ResultAdvice(int32_t result);
ExitStatus ExitStatusFor(int32_t result);

// The help text's list of exit statuses.
std::string ExitStatusHelp();

}  // namespace vrdx4ctl
