#pragma once

#include <cstdint>

#include "VRDX4.h"
#include "transport/device_control.h"

// Illuminance measurement and range. One function per VRDX4C_ export, on the device its call resolved
// (null when the device named nothing).
namespace vrdx4 {

int32_t GetFrontIlluminanceSensorRange(CVRDX4Control* device, int32_t* range);
int32_t SetFrontIlluminanceSensorRange(CVRDX4Control* device, int32_t range);
int32_t StartFrontIlluminanceMeasureLux(CVRDX4Control* device);
int32_t GetFrontIlluminanceResultLux(CVRDX4Control* device, double* lux);
int32_t StartUpperIlluminanceMeasureLux(CVRDX4Control* device);
int32_t GetUpperIlluminanceResultLux(CVRDX4Control* device, double* lux);
int32_t StartFrontIlluminanceMeasureVolt(CVRDX4Control* device);
int32_t GetFrontIlluminanceResultVolt(CVRDX4Control* device, uint16_t* volt);
int32_t StartUpperIlluminanceMeasureVolt(CVRDX4Control* device);
int32_t GetUpperIlluminanceResultVolt(CVRDX4Control* device, uint16_t* volt);

}  // namespace vrdx4
