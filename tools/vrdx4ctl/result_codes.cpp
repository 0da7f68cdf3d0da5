/*
 * Turns a library result into the three things a failed command needs: a name for the message, a
 * sentence of advice and the exit status of the process. Each is a separate switch over the same
 * codes, and a code that a switch does not list falls to its default, which treats it as the
 * monitor channel's or the device's failure. A new library code therefore needs a look at all
 * three switches. The help text repeats the exit statuses by hand and has to follow the enum in
 * the header.
 */
#include "result_codes.h"

#include "VRDX4.h"

namespace vrdx4ctl {

std::string ResultName(int32_t result) {
    switch (result) {
        case VRDX4_OK: return "VRDX4_OK";
        case VRDX4_ERR_FAIL: return "VRDX4_ERR_FAIL";
        case VRDX4_ERR_PARAM: return "VRDX4_ERR_PARAM";
        case VRDX4_ERR_ALREADY: return "VRDX4_ERR_ALREADY";
        case VRDX4_ERR_NOT_AVAILABLE: return "VRDX4_ERR_NOT_AVAILABLE";
        case VRDX4_ERR_HANDLE: return "VRDX4_ERR_HANDLE";
        case VRDX4_ERR_BUSY: return "VRDX4_ERR_BUSY";
        case VRDX4_ERR_NO_CONTROL: return "VRDX4_ERR_NO_CONTROL";
        // The number is kept, so that a code without a name can still be looked up: -5 gives
        // "monitor library error -5".
        default: return "monitor library error " + std::to_string(result);
    }
}

// Ask only after a failure: VRDX4_OK has no case and would get the monitor channel's text.
std::string ResultAdvice(int32_t result) {
    switch (result) {
        case VRDX4_ERR_FAIL:
            return "The unit did not complete the command: check the cable and that the unit is on, then try again.";
        case VRDX4_ERR_PARAM: return "A value is outside what the unit accepts; see the command's --help.";
        case VRDX4_ERR_ALREADY: return "This application already holds control of the unit.";
        case VRDX4_ERR_NOT_AVAILABLE:
            return "The command is not available in the unit's sensor mode; 'vrdx4ctl mode 1' (or 0) changes it.";
        case VRDX4_ERR_HANDLE: return "No unit has that handle; 'vrdx4ctl find' lists the units.";
        case VRDX4_ERR_BUSY: return "Another application is using the unit; wait for it to finish and try again.";
        case VRDX4_ERR_NO_CONTROL:
            return "Another party holds control of the unit; 'vrdx4ctl control force' takes it from them.";
        default: return "The monitor channel reported a failure: check the monitor's connection and try again.";
    }
}

// VRDX4_ERR_FAIL and VRDX4_ERR_ALREADY have no case of their own and end as 7, as does an unlisted
// value such as -5.
ExitStatus ExitStatusFor(int32_t result) {
    switch (result) {
        case VRDX4_OK: return kExitOk;
        case VRDX4_ERR_PARAM: return kExitUsage;
        case VRDX4_ERR_HANDLE: return kExitNoUnit;
        case VRDX4_ERR_BUSY: return kExitBusy;
        case VRDX4_ERR_NO_CONTROL: return kExitNoControl;
        case VRDX4_ERR_NOT_AVAILABLE: return kExitNotAvailable;
        default: return kExitDeviceFailed;
    }
}

// The statuses from 129 up are not in ExitStatus: they are 128 plus the signal number, so SIGINT
// (2) gives 130. The 3 s at the end is kThirdSignalWindow of run_end.cpp.
std::string ExitStatusHelp() {
    return "Exit status:\n"
           "  0    success\n"
           "  2    bad command line or input file (nothing was written to the unit)\n"
           "  3    no unit found, several found without --unit, or no unit has that handle\n"
           "  4    in use: a serial port or serve's listen port is held by another program, or another\n"
           "       application keeps the unit busy\n"
           "  5    no control: another party holds control of the unit\n"
           "  6    not available in the unit's sensor mode\n"
           "  7    the unit or the line failed the command\n"
           "  8    differences found (dataset diff, or the read-back after dataset import)\n"
           "  9    the output could not be written (a full disk, say)\n"
           "  129  stopped by SIGHUP (the terminal was closed)\n"
           "  130  stopped by Ctrl-C (SIGINT)\n"
           "  141  stopped because the output was closed (a pipe whose reader ended)\n"
           "  143  stopped by SIGTERM\n"
           "A stopped run finishes the library call that runs, then gives back control and the sensor mode it\n"
           "switched, and says what was done. A second signal stops at once, except during the write of a\n"
           "data-set item, which is finished first unless a third signal follows within 3 s.\n";
}

}  // namespace vrdx4ctl
