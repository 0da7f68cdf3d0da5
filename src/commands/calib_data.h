#pragma once

#include <cstdint>

#include "VRDX4.h"
#include "transport/device_control.h"

// Calibration data records of the two colour data sets. One function per VRDX4C_ export, on the device its call resolved
// (null when the device named nothing).
namespace vrdx4 {

int32_t GetColorSensorFactoryCalibData(CVRDX4Control* device, double* targetBright, double* targetTemp, int32_t* calibType, double* calibValues);
int32_t SetColorSensorFactoryCalibData(CVRDX4Control* device, double targetBright, double targetTemp, int32_t calibType, const double* calibValues);
int32_t GetColorSensorFactoryRefXYZForCalib(CVRDX4Control* device, CalibReference* reference);
int32_t SetColorSensorFactoryRefXYZForCalib(CVRDX4Control* device, const CalibReference* reference);
int32_t GetColorSensorFactoryXYZCountForCalib(CVRDX4Control* device, CalibReference* reference);
int32_t SetColorSensorFactoryXYZCountForCalib(CVRDX4Control* device, const CalibReference* reference);
int32_t GetColorSensorUserCalibData(CVRDX4Control* device, double* targetBright, double* targetTemp, int32_t* calibType, double* calibValues);
int32_t SetColorSensorUserCalibData(CVRDX4Control* device, double targetBright, double targetTemp, int32_t calibType, const double* calibValues);
int32_t GetColorSensorUserRefXYZForCalib(CVRDX4Control* device, CalibReference* reference);
int32_t SetColorSensorUserRefXYZForCalib(CVRDX4Control* device, const CalibReference* reference);
int32_t GetColorSensorUserXYZCountForCalib(CVRDX4Control* device, CalibReference* reference);
int32_t SetColorSensorUserXYZCountForCalib(CVRDX4Control* device, const CalibReference* reference);
int32_t SendColorSensorCalibData(CVRDX4Control* device);
int32_t GetColorSensorFactoryTargetBrightAndTemp(CVRDX4Control* device, double* targetBright, double* targetTemp, int32_t* calibType);
int32_t GetColorSensorUserTargetBrightAndTemp(CVRDX4Control* device, double* targetBright, double* targetTemp, int32_t* calibType);

}  // namespace vrdx4
