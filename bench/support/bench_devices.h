#pragma once

#include <cstdint>

#include "registry/device_registry.h"

namespace vrdx4::bench {

inline constexpr uint16_t kHeldPin = 0x1234;

// Put a unit in the library's tables as registration and discovery do, with control held and
// sensor mode 1 cached, and return its handle.
DeviceHandle AddRegisteredMonitorUnit(int32_t monitorDeviceHandle);
DeviceHandle AddFoundSerialUnit(int32_t port);

// Empties both tables, giving back the control held.
void RemoveAllDevices();

}  // namespace vrdx4::bench
