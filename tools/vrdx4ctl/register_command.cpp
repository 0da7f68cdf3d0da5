// register: hands a monitor-control handle to the library, which takes the device as a unit or a
// TQ580 device, and says under which device handle.
#include <string>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "VRDX4.h"
#include "context.h"
#include "device_support.h"

namespace vrdx4ctl {
namespace {

// The library registers the device but could not read its sensor mode, which it takes as 0.
constexpr int32_t kRegisteredModeUnread = 3;

// A value that is not a string, such as null, shows as "?", so that a device without a readable
// name or number still gets its line of text.
std::string Shown(const nlohmann::json& value) { return value.is_string() ? value.get<std::string>() : "?"; }

// Registers first, then asks for the kind and builds the entry, since both the text and the JSON
// need the device handle that registration returns.
void RunRegister(Context& context, int32_t monitorHandle) {
    const Registration registration = RegisterMonitorDevice(monitorHandle);
    // A handle whose kind cannot be told is shown as a TQ580 device.
    const DeviceKind kind = MonitorDeviceKind(monitorHandle).value_or(DeviceKind::Tq580);
    const nlohmann::json entry = DeviceEntry(registration.handle, kind, monitorHandle);
    // VRDX4_ERR_ALREADY counts as success here: it changes only the wording and alreadyRegistered,
    // while "ok" stays true.
    const bool already = registration.result == VRDX4_ERR_ALREADY;
    const bool modeRead = registration.result != kRegisteredModeUnread;
    // entry is const, so operator[] does not add a missing key: DeviceEntry has to supply both
    // serialNumber and modelName.
    std::string text = fmt::format("{} monitor handle {} as device handle {}: {}, serial number {}, model {}.\n",
                                   already ? "Already registered:" : "Registered", monitorHandle, registration.handle,
                                   kind == DeviceKind::Tq580 ? "a TQ580 device" : "a unit",
                                   Shown(entry["serialNumber"]), Shown(entry["modelName"]));
    if (!modeRead) text += "Its sensor mode could not be read; the library takes it as 0.\n";
    context.Print({{"ok", true},
                   {"alreadyRegistered", already},
                   {"sensorModeRead", modeRead},
                   {"devices", nlohmann::json::array({entry})}},
                  text);
}

}  // namespace

void RegisterRegister(CLI::App& app, Context& context) {
    auto* command = app.add_subcommand(
        "register",
        "Register a monitor-attached device (a unit or a TQ580 device) by its monitor-control handle and show "
        "its device handle, kind, serial number and model");
    // Static because the option and the callback use it during parsing, after this function has
    // returned.
    static int32_t monitorHandle = 0;
    command->add_option("HANDLE", monitorHandle, "The device's monitor-control handle")->required();
    command->footer(
        "A device already registered is reported as such (exit 0). A device whose sensor mode could not be\n"
        "read is registered all the same, with sensor mode 0 (exit 0). A handle that names no unit or TQ580\n"
        "device on the monitor channel ends with exit 3.");
    // Runs once the command line is parsed; context is held by reference and must outlive app.
    command->callback([&context] { RunRegister(context, monitorHandle); });
}

}  // namespace vrdx4ctl
