#pragma once

#include <cstdint>

#include "VRDX4.h"
#include "transport/device_control.h"

// Reset targets and EEPROM access. One function per VRDX4C_ export, on the device its call resolved
// (null when the device named nothing).
namespace vrdx4 {

int32_t EachReset(CVRDX4Control* device, int32_t target);
int32_t GetEEPROMAddress(CVRDX4Control* device, uint16_t* address);
int32_t SetEEPROMAddress(CVRDX4Control* device, uint16_t address);
int32_t GetEEPROMData(CVRDX4Control* device, uint16_t* data);
int32_t SetEEPROMData(CVRDX4Control* device, uint16_t data);

}  // namespace vrdx4
