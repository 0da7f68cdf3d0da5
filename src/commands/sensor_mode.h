#pragma once

#include <cstdint>

#include "VRDX4.h"
#include "transport/device_control.h"

// Sensor mode. One function per VRDX4C_ export, on the device its call resolved
// (null when the device named nothing).
namespace vrdx4 {

int32_t GetSensorMode(CVRDX4Control* device, int32_t* mode);
int32_t SetSensorMode(CVRDX4Control* device, int32_t mode);

}  // namespace vrdx4
