#pragma once

#include <cstdint>

#include "VRDX4.h"
#include "transport/device_control.h"

// Identity: model name, serial number, firmware version. One function per VRDX4C_ export, on the device its call
// resolved (null when the device named nothing).
namespace vrdx4 {

int32_t GetModelName(CVRDX4Control* device, char* name);
int32_t SetModelName(CVRDX4Control* device, const char* name);
int32_t GetSerialNumber(CVRDX4Control* device, char* serial);
int32_t SetSerialNumber(CVRDX4Control* device, const char* serial);
int32_t GetFirmVersion(CVRDX4Control* device, int32_t* first, int32_t* second);

}  // namespace vrdx4
