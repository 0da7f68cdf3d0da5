/*
 * Carries a command from the parsed options to a selected unit and its output. PrepareEnvironment
 * has to run first, because it passes the simulator and port choices to the libraries through
 * environment variables. SelectUnit then yields the handle the command works with, and a command
 * that writes takes control of it and gives it back at the end. Failures leave as CommandError,
 * which carries the exit status, and the stop and keep-control state is shared with run_end.
 */
#include "context.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "VRDX4.h"
#include "call_log.h"
#include "device_support.h"
#include "port_check.h"
#include "run_end.h"
#include "simulated_state_lock.h"
#include "terminal_output.h"

namespace vrdx4ctl {
namespace {

// Where the simulated unit keeps its state between runs of the tool.
std::string SimulatedStatePath() {
    // An empty variable counts as unset. The order is XDG_STATE_HOME, then .local/state under
    // HOME, then the temporary directory. A failure to create the directory is not reported here.
    const char* stateHome = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    std::filesystem::path directory = stateHome && *stateHome ? std::filesystem::path(stateHome)
                                      : home && *home         ? std::filesystem::path(home) / ".local" / "state"
                                                              : std::filesystem::temp_directory_path();
    directory /= "vrdx4ctl";
    std::error_code ignored;
    std::filesystem::create_directories(directory, ignored);
    return (directory / "simulated-unit.state").string();
}

// The final 0 keeps a value that is already set, so the user's environment wins over these
// defaults.
void SetDefault(const char* name, const std::string& value) { setenv(name, value.c_str(), 0); }

std::string Trimmed(const char* text) {
    std::string trimmed(text);
    while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\0')) trimmed.pop_back();
    return trimmed;
}

}  // namespace

// The result is logged before it is tested, so the call log shows successes and failures alike.
void Check(int32_t result, const std::string& what) {
    run_end::WaitIfEndingAtOnce();
    call_log::Call(what, result);
    if (result == VRDX4_OK) return;
    throw CommandError(ExitStatusFor(result), what + " failed: " + ResultName(result) + ". " + ResultAdvice(result),
                       result);
}

void Context::PrepareEnvironment() const {
    run_end::SetKeepsControl(KeepsControl());
    if (options_.simulate) {
        // One simulated unit on the monitor channel (unless LIBMCTRL_SIMULATE names others), which
        // keeps what is written to it; each kind of device has files of its own, after the state
        // file's name. One run at a time, so that no run's writes are lost to another's.
        SetDefault("LIBMCTRL_SIMULATE", "unit");
        SetDefault("LIBMCTRL_STATE", SimulatedStatePath());
        SetDefault("LIBMCTRL_WARM_UP_MS", "0");
        // Read back from the environment, so that the lock covers the file in use even when the
        // user has set another path.
        LockSimulatedState(std::getenv("LIBMCTRL_STATE"));
    }
    for (const std::string& port : options_.ports) {
        // "0=/dev/ttyUSB0" splits at index 1 into number "0" and the path from index 2. A missing
        // "=", a number of more than one digit and an empty path are all refused.
        const size_t equals = port.find('=');
        const std::string number = port.substr(0, equals);
        if (equals == std::string::npos || number.size() != 1 || number[0] < '0' || number[0] > '4' ||
            equals + 1 == port.size()) {
            throw CommandError(kExitUsage, "--port takes N=PATH with N from 0 to 4, e.g. --port 0=/dev/ttyUSB0");
        }
        // Unlike the defaults above, this replaces an existing value: the command line wins.
        setenv(("LIBSERIAL_PORT" + number).c_str(), port.substr(equals + 1).c_str(), 1);
    }
    if (options_.device && !options_.unit.empty()) {
        throw CommandError(kExitUsage, "--device and --unit both name the device: give one of them");
    }
    if (options_.device && chosenCommand_) RefuseIfNotForTq580(*options_.device, chosenCommand_());
}

// A negative result is a failed search and is returned as it is, so callers must test for more
// than 0.
int32_t Context::Find(std::vector<PortNote>* portNotes) const {
    const std::string& where = transport_.empty() ? options_.transport : transport_;
    const bool simulatedOnly = options_.simulate && options_.ports.empty();
    // Search type 1 covers the monitor channel, 2 the serial ports and 0 both. With --simulate and
    // no named port, "all" becomes 1, which leaves real serial ports alone.
    const int32_t searchType = where == "monitor" || (where == "all" && simulatedOnly) ? 1 : where == "serial" ? 2 : 0;
    const int32_t found = VRDX4_Find(searchType);
    call_log::Call("Searching (VRDX4_Find " + std::to_string(searchType) + ")",
                   found >= 0 ? std::to_string(found) + " found" : ResultName(found));
    // A search of the monitor channel alone uses no ports, so it has no notes to give.
    if (portNotes) *portNotes = searchType == 1 ? std::vector<PortNote>{} : CheckNamedPorts();
    return found;
}

int32_t Context::SelectUnit() {
    run_end::StopPoint();
    if (options_.device) return RegisterMonitorDevice(*options_.device).handle;
    std::vector<PortNote> portNotes;
    const int32_t found = Find(&portNotes);
    run_end::StopPoint();
    // A named port that could not be searched explains the failure better than the general
    // message, so it goes first.
    if (found <= 0 && !portNotes.empty())
        throw CommandError(PortNotesStatus(portNotes), PortNotesText(portNotes), std::nullopt, "port");
    if (found <= 0) {
        throw CommandError(kExitNoUnit,
                           "No unit found. Check that it is connected and on, or use --simulate to "
                           "try the simulated unit; --port N=PATH names a serial adapter.");
    }
    const std::string& wanted = options_.unit;
    if (wanted.empty()) {
        if (found > 1) {
            throw CommandError(kExitNoUnit, std::to_string(found) +
                                                " units found; choose one with --unit HANDLE or --unit SERIAL "
                                                "('vrdx4ctl find' lists them).");
        }
        // Handles run from 0 to found - 1, so the only unit has handle 0.
        return 0;
    }
    // Up to three digits are a handle, anything else a serial number: "12" is handle 12, "0012" a
    // serial. The length limit also keeps stoi within range.
    if (wanted.find_first_not_of("0123456789") == std::string::npos && wanted.size() < 4) {
        const int32_t handle = std::stoi(wanted);
        if (handle >= found) {
            throw CommandError(kExitNoUnit, "No unit has handle " + wanted + "; 'vrdx4ctl find' lists the units.");
        }
        return handle;
    }
    // A unit whose serial number cannot be read is passed over, and the search goes on with the
    // next.
    for (int32_t handle = 0; handle < found; ++handle) {
        char serial[9] = {};
        if (VRDX4_GetSerialModel(handle, serial, nullptr) == VRDX4_OK && Trimmed(serial) == wanted) return handle;
    }
    throw CommandError(kExitNoUnit, "No unit has the serial number " + wanted + "; 'vrdx4ctl find' lists the units.");
}

// Control that is already held counts as success. That result is logged here because Check, which
// logs the others, would throw on it.
void Context::TakeControl(int32_t handle) {
    int32_t pin = 0;
    const int32_t result = VRDX4_GetControl(handle, &pin);
    if (result == VRDX4_ERR_ALREADY) call_log::Call("Taking control", result);
    if (result != VRDX4_ERR_ALREADY) Check(result, "Taking control");
    controlled_ = handle;
}

// A failed release is logged and not thrown. The handle is forgotten either way, so a second call
// does nothing and returns false.
bool Context::GiveBackControl() {
    if (!controlled_ || KeepsControl()) return false;
    const int32_t result = VRDX4_ReleaseControl(*controlled_);
    call_log::Call("Giving back control", result);
    const bool givenBack = result == VRDX4_OK;
    controlled_.reset();
    return givenBack;
}

// run_end holds its own copy of this choice, so both must be set together.
void Context::KeepControlAtEnd() {
    keepControl_ = true;
    run_end::SetKeepsControl(true);
}

// The JSON gets its line end here; the text must bring its own.
void Context::Print(const nlohmann::json& value, const std::string& text) const {
    terminal::Out(options_.json ? value.dump(2) + "\n" : text);
}

void Context::Progress(const std::string& line) const {
    if (!options_.json) terminal::Progress(line);
}

void Context::EndProgress() const { terminal::ClearProgress(); }

void Context::SetInterruptHandler(std::function<void()> handler) { run_end::SetStopHandler(std::move(handler)); }

}  // namespace vrdx4ctl
