#include "device_support.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "VRDX4.h"
#include "context.h"
#include "item_reads.h"
#include "libmctrl.h"
#include "unit_info.h"

namespace vrdx4ctl {
namespace {

// Whether each command of the tool works on a TQ580 device. The library sends a TQ580 device the
// unit's own commands, except for identity, sensor mode, completion and the correction values,
// which go through the TQ580 device's own exchanges; so what works on one registered device works
// on a TQ580 device. A command missing here is taken as available.
struct Tq580Support {
    const char* command;
    bool available;
};
constexpr std::array kTq580Support{
    // identity and sensor mode through the TQ580 device's own exchanges
    Tq580Support{"info", true},
    Tq580Support{"mode", true},
    // the unit's own commands, completion polled through the TQ580 device's status
    Tq580Support{"zero-calib", true},
    Tq580Support{"arm", true},
    Tq580Support{"control", true},
    Tq580Support{"reset", true},
    Tq580Support{"eeprom read", true},
    Tq580Support{"eeprom write", true},
    Tq580Support{"gain", true},
    Tq580Support{"range", true},
    Tq580Support{"presence", true},
    Tq580Support{"measure xyz", true},
    Tq580Support{"measure rgb", true},
    Tq580Support{"measure xyz-counts", true},
    Tq580Support{"measure jig-counts", true},
    Tq580Support{"measure lux", true},
    Tq580Support{"measure volt", true},
    Tq580Support{"measure presence", true},
    // the correction values in the TQ580 device's three pieces
    Tq580Support{"dataset show", true},
    Tq580Support{"dataset export", true},
    Tq580Support{"dataset import", true},
    Tq580Support{"dataset diff", true},
    // the registered device is listed, or registered
    Tq580Support{"find", true},
    Tq580Support{"register", true},
    // the web console works on the units that the library finds, never on a registered device
    Tq580Support{"serve", false},
};

// The command the command line chose, as "measure xyz".
std::string ChosenCommand(const CLI::App& app) {
    std::string path;
    for (const CLI::App* command = &app; !command->get_subcommands().empty();) {
        command = command->get_subcommands().front();
        path += (path.empty() ? "" : " ") + command->get_name();
    }
    return path;
}

}  // namespace

const char* KindName(DeviceKind kind) { return kind == DeviceKind::Tq580 ? "tq580" : "unit"; }

std::optional<DeviceKind> MonitorDeviceKind(int32_t monitorHandle) {
    if (VRDX4_ValidVRDX4Handle(monitorHandle) == 1) return DeviceKind::Unit;
    if (VRDX4_ValidTQ580Handle(monitorHandle) == 1) return DeviceKind::Tq580;
    return std::nullopt;
}

std::vector<int32_t> ListedMonitorHandles() {
    int32_t count = 0;
    std::vector<int32_t> handles;
    if (DvGetNumDevices(&count) < 0) return handles;
    for (int32_t index = 0; index < count; ++index) {
        int32_t handle = 0;
        if (DvRetrieveEx(-1, index, &handle) >= 0) handles.push_back(handle);
    }
    return handles;
}

bool AvailableForTq580(const std::string& commandPath) {
    const auto entry = std::find_if(kTq580Support.begin(), kTq580Support.end(),
                                    [&](const Tq580Support& support) { return commandPath == support.command; });
    return entry == kTq580Support.end() || entry->available;
}

void AddDeviceSelection(CLI::App& app, GlobalOptions& options, Context& context) {
    app.add_option("--device", options.device,
                   "The monitor-attached device with this monitor-control handle, a unit or a TQ580 device: "
                   "registered with the library if need be, and used by the command")
        ->type_name("HANDLE");
    context.SetChosenCommand([&app] { return ChosenCommand(app); });
}

void RefuseIfNotForTq580(int32_t monitorHandle, const std::string& command) {
    if (AvailableForTq580(command) || MonitorDeviceKind(monitorHandle) != DeviceKind::Tq580) return;
    throw CommandError(kExitNotAvailable, fmt::format("'{}' is not available for a TQ580 device (monitor handle {})",
                                                      command, monitorHandle));
}

Registration RegisterMonitorDevice(int32_t monitorHandle) {
    const int32_t known = VRDX4_GetHandleIndex(monitorHandle);
    const int32_t result = known >= 0 ? VRDX4_ERR_ALREADY : VRDX4_RegisterHandle(monitorHandle);
    const int32_t handle = VRDX4_GetHandleIndex(monitorHandle);
    if (handle < 0) {
        throw CommandError(kExitNoUnit,
                           fmt::format("No unit or TQ580 device has the monitor handle {}: the monitor channel does "
                                       "not list it, or it is neither ('vrdx4ctl find --monitor' lists the devices).",
                                       monitorHandle),
                           result);
    }
    return {handle, result};
}

nlohmann::json DeviceEntry(int32_t handle, DeviceKind kind, std::optional<int32_t> monitorHandle) {
    ItemReads reads;
    const nlohmann::json identity = Identity(handle, reads);
    return {{"kind", KindName(kind)},
            {"transport", identity["transport"]},
            {"handle", handle},
            {"monitorHandle", monitorHandle ? nlohmann::json(*monitorHandle) : nlohmann::json()},
            {"port", nullptr},
            {"serialNumber", identity["serial"]},
            {"modelName", identity["model"]}};
}

}  // namespace vrdx4ctl
