#pragma once

#include <cstdint>

#include "VRDX4.h"
#include "transport/device_control.h"

// The unit's current and maker calibration data. One function per VRDX4C_ export, on the device its call resolved
// (null when the device named nothing).
namespace vrdx4 {

int32_t GetColorSensorCurrentCalibData(CVRDX4Control* device, int32_t* calibType, double* calibValues);
int32_t GetColorSensorCurrentCorrecttionData(CVRDX4Control* device, double* correctionValues);
int32_t DeleteCorrectionData(CVRDX4Control* device);
int32_t GetColrSensorMakerCalibData(CVRDX4Control* device, double* calibValues);

}  // namespace vrdx4
