#pragma once

#include <cstdint>

#include "VRDX4.h"
#include "transport/device_control.h"

// Gain mode and gain setting of the colour sensor. One function per VRDX4C_ export, on the device its call resolved
// (null when the device named nothing).
namespace vrdx4 {

int32_t GetColorSensorGainMode(CVRDX4Control* device, int32_t* mode);
int32_t SetColorSensorGainMode(CVRDX4Control* device, int32_t mode);
int32_t GetColorSensorGainSetting(CVRDX4Control* device, int32_t* flag1, int32_t* flag2, int32_t* flag3);
int32_t SetColorSensorGainSetting(CVRDX4Control* device, int32_t flag1, int32_t flag2, int32_t flag3);

}  // namespace vrdx4
