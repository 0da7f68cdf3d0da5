#pragma once

#include <cstdint>

#include "VRDX4.h"
#include "transport/device_control.h"

// Control arbitration by PIN. One function per VRDX4C_ export, on the device its call resolved
// (null when the device named nothing).
namespace vrdx4 {

int32_t AquireControlPIN(CVRDX4Control* device, uint16_t* pin);
int32_t ReturnControlPIN(CVRDX4Control* device);
int32_t ForceResetControlPIN(CVRDX4Control* device);

}  // namespace vrdx4
