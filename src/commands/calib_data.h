#pragma once

#include <cstdint>

#include "VRDX4.h"
#include "commands/data_set.h"
#include "transport/device_control.h"

// Calibration data records of the two colour data sets: one function per item, for the set given,
// on the device its call resolved (null when the device named nothing). Writes to the factory set
// are refused in sensor mode 0 before anything else.
namespace vrdx4 {

int32_t GetCalibData(CVRDX4Control* device, DataSet set, double* targetBright, double* targetTemp, int32_t* calibType,
                     double* calibValues);
int32_t SetCalibData(CVRDX4Control* device, DataSet set, double targetBright, double targetTemp, int32_t calibType,
                     const double* calibValues);
int32_t GetCalibRefXyz(CVRDX4Control* device, DataSet set, CalibReference* reference);
int32_t SetCalibRefXyz(CVRDX4Control* device, DataSet set, const CalibReference* reference);
int32_t GetCalibXyzCount(CVRDX4Control* device, DataSet set, CalibReference* reference);
int32_t SetCalibXyzCount(CVRDX4Control* device, DataSet set, const CalibReference* reference);
int32_t GetTargetBrightAndTemp(CVRDX4Control* device, DataSet set, double* targetBright, double* targetTemp,
                               int32_t* calibType);
int32_t SendColorSensorCalibData(CVRDX4Control* device);

}  // namespace vrdx4
