#pragma once

// Devices named by their monitor-control handle (--device, register, find --monitor): their kind,
// and which commands of the tool a TQ580 device takes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace CLI {
class App;
}

namespace vrdx4ctl {

class Context;
struct GlobalOptions;

enum class DeviceKind { Unit, Tq580 };
const char* KindName(DeviceKind kind);  // "unit", "tq580"

// What the monitor channel's device is, by the library's two validity tests (reads only; a device
// that is both is a unit, as the library registers it); none when it is neither or not listed.
std::optional<DeviceKind> MonitorDeviceKind(int32_t monitorHandle);

// The monitor handles that the monitor-control library lists now, in its order.
std::vector<int32_t> ListedMonitorHandles();

// Whether a TQ580 device takes the command ("measure xyz", "dataset show").
bool AvailableForTq580(const std::string& commandPath);

// Adds --device, and tells the context which command the command line chose.
void AddDeviceSelection(CLI::App& app, GlobalOptions& options, Context& context);

// Refuses the command, by name, when the device is a TQ580 device that does not take it; before
// anything but the validity tests' reads reaches the device.
void RefuseIfNotForTq580(int32_t monitorHandle, const std::string& command);

// The device registered under its monitor handle (registered now unless it was already). Throws
// when the monitor channel has no unit or TQ580 device with that handle.
struct Registration {
    int32_t handle;
    int32_t result;  // VRDX4_OK, 3 (sensor mode unread, taken as 0) or VRDX4_ERR_ALREADY
};
Registration RegisterMonitorDevice(int32_t monitorHandle);

// One entry of a device list: kind, transport, handle, monitorHandle, port, serialNumber, modelName.
nlohmann::json DeviceEntry(int32_t handle, DeviceKind kind, std::optional<int32_t> monitorHandle);

}  // namespace vrdx4ctl
