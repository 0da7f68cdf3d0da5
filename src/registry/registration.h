#pragma once

#include <cstdint>

#include "registry/device_registry.h"

namespace vrdx4 {

// Tests of a monitor device handle: listed by the monitor library now, and a sensor unit by its
// model name, or a TQ580 device by its capability bit.
bool IsValidSensorUnitHandle(int32_t monitorDeviceHandle);
bool IsValidTq580Handle(int32_t monitorDeviceHandle);

// Result of RegisterHandle when the device was registered but its sensor mode could not be read.
inline constexpr int32_t kRegisteredWithoutSensorMode = 3;

// Purges registered devices that have vanished, then registers the monitor device.
int32_t RegisterHandle(int32_t monitorDeviceHandle);

// The handle of the registered device with that monitor device handle, or -1.
DeviceHandle GetHandleIndex(int32_t monitorDeviceHandle);

}  // namespace vrdx4
