#pragma once

#include <cstdint>

#include "VRDX4.h"
#include "transport/device_control.h"

// Correction values records of the two colour data sets. One function per VRDX4C_ export, on the device its call resolved
// (null when the device named nothing).
namespace vrdx4 {

int32_t GetColorSensorFactoryCorrecttionData(CVRDX4Control* device, double* correctionValues);
int32_t SetColorSensorFactoryCorrecttionData(CVRDX4Control* device, const double* correctionValues);
int32_t GetColorSensorUserCorrecttionData(CVRDX4Control* device, double* correctionValues);
int32_t SetColorSensorUserCorrecttionData(CVRDX4Control* device, const double* correctionValues);

}  // namespace vrdx4
