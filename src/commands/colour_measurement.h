#pragma once

#include <cstdint>

#include "VRDX4.h"
#include "transport/device_control.h"

// Colour measurements and the zero calibration. One function per VRDX4C_ export, on the device its call resolved
// (null when the device named nothing).
namespace vrdx4 {

int32_t StartColorMeasure(CVRDX4Control* device, int32_t mode);
int32_t GetColorMeasureMode(CVRDX4Control* device, int32_t* mode);
int32_t GetColorMeasureResult(CVRDX4Control* device, double* first, double* second, double* third);
int32_t StartColorSensorZeroCalib(CVRDX4Control* device);
int32_t GetColorSensorZeroCalibResult(CVRDX4Control* device, int32_t* calibResult);
int32_t StartColorMeasureXYZCount(CVRDX4Control* device);
int32_t ExistColorXYZCountResult(CVRDX4Control* device, int32_t* exists);
int32_t GetColorXYZCountResult(CVRDX4Control* device, double* x, double* y, double* z);

}  // namespace vrdx4
