#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "result_codes.h"

namespace CLI {
class App;
}

namespace vrdx4ctl {

struct PortNote;

// A failure that ends the command: its message (with the result code's name and what to do), the
// exit status, and the library's result when a call failed.
class CommandError : public std::runtime_error {
public:
    // tool: the tool's own word for a failure without a result ("file", "port"); empty: its class's.
    CommandError(ExitStatus status, const std::string& message, std::optional<int32_t> result = std::nullopt,
                 std::string tool = "")
        : std::runtime_error(message), status_(status), result_(result), tool_(std::move(tool)) {}
    ExitStatus status() const { return status_; }
    std::optional<int32_t> result() const { return result_; }
    const std::string& tool() const { return tool_; }

private:
    ExitStatus status_;
    std::optional<int32_t> result_;
    std::string tool_;
};

// Throws a CommandError for any result but VRDX4_OK: "WHAT failed: NAME. ADVICE".
void Check(int32_t result, const std::string& what);

struct GlobalOptions {
    bool json = false;
    bool simulate = false;
    std::string transport = "all";   // where find and unit selection look: all, monitor, serial
    std::string unit;                // a handle, or a serial number; empty: the only unit found
    std::vector<std::string> ports;  // "N=PATH"
    bool keepControl = false;
    std::optional<int32_t> device;  // a monitor-control handle: the device to register and use
};

// What a command works with: the options, the unit it selected, the output. Each command is
// registered by a family of its own (find_info.cpp, device_commands.cpp, measure.cpp, dataset*.cpp).
class Context {
public:
    // The options are filled in by the command line's parsing, before any command runs.
    explicit Context(const GlobalOptions& options) : options_(options) {}

    const GlobalOptions& options() const { return options_; }
    // A command's own choice of where to look, in place of --transport.
    void SetTransport(const std::string& transport) { transport_ = transport; }

    // Points the platform libraries at the simulator and the named ports. Runs before the
    // library is first used; with --device, refuses a command that the device does not take.
    void PrepareEnvironment() const;
    // The command the command line chose ("measure xyz"), for the refusal above.
    void SetChosenCommand(std::function<std::string()> chosen) { chosenCommand_ = std::move(chosen); }

    // Searches the transports that --transport names; the number found. With portNotes, also why
    // the serial ports named with --port could not be searched.
    int32_t Find(std::vector<PortNote>* portNotes = nullptr) const;
    // The device that --device names (registered first), else the unit that --unit names, or the
    // only one found. Throws when none or several are found.
    int32_t SelectUnit();

    // Takes control for a command that writes; gives it back when the command ends (also when it
    // is interrupted) unless --keep-control. True when control was given back.
    void TakeControl(int32_t handle);
    bool GiveBackControl();
    // For 'control take': the control taken stays with the unit when the tool ends.
    void KeepControlAtEnd();
    bool KeepsControl() const { return keepControl_ || options_.keepControl; }
    bool HoldsControl() const { return controlled_.has_value(); }

    // Prints the command's result: the JSON value with --json, else the text.
    void Print(const nlohmann::json& value, const std::string& text) const;
    // A line of progress on standard error, only on a terminal and never with --json.
    void Progress(const std::string& line) const;
    void EndProgress() const;

    // A command that runs until it is stopped (serve) ends itself on the first signal through
    // this handler, in place of stopping at a stop point.
    void SetInterruptHandler(std::function<void()> handler);

private:
    const GlobalOptions& options_;
    std::optional<int32_t> controlled_;
    bool keepControl_ = false;
    std::string transport_;
    std::function<std::string()> chosenCommand_;
};

void RegisterFindAndInfo(CLI::App& app, Context& context);
void RegisterDeviceCommands(CLI::App& app, Context& context);
void RegisterMeasure(CLI::App& app, Context& context);
void RegisterDataset(CLI::App& app, Context& context);
void RegisterServe(CLI::App& app, Context& context);
void RegisterRegister(CLI::App& app, Context& context);

}  // namespace vrdx4ctl
