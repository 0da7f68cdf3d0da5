#pragma once

#include <cstdint>

#include "VRDX4.h"
#include "transport/device_control.h"

// Data set selection, descriptions and correction days. One function per VRDX4C_ export, on the device its call resolved
// (null when the device named nothing).
namespace vrdx4 {

int32_t GetColorSensorFactoryDataIndex(CVRDX4Control* device, int32_t* index);
int32_t SetColorSensorFactoryDataIndex(CVRDX4Control* device, int32_t index);
int32_t GetColorSensorFactoryCorrectionDataIndex(CVRDX4Control* device, uint16_t* index);
int32_t SetColorSensorFactoryCorrectionDataIndex(CVRDX4Control* device, uint16_t index);
int32_t GetColorSensorFactoryDataDesc(CVRDX4Control* device, char* description);
int32_t SetColorSensorFactoryDataDesc(CVRDX4Control* device, const char* description);
int32_t GetColorSensorFactoryDataCorrectDay(CVRDX4Control* device, int32_t* year, int32_t* month, int32_t* day);
int32_t SetColorSensorFactoryDataCorrectDay(CVRDX4Control* device, int32_t year, int32_t month, int32_t day);
int32_t GetColorSensorUserCorrectionDataIndex(CVRDX4Control* device, uint16_t* index);
int32_t SetColorSensorUserCorrectionDataIndex(CVRDX4Control* device, uint16_t index);
int32_t GetColorSensorUserDataDesc(CVRDX4Control* device, char* description);
int32_t SetColorSensorUserDataDesc(CVRDX4Control* device, const char* description);
int32_t GetColorSensorUserDataCorrectDay(CVRDX4Control* device, int32_t* year, int32_t* month, int32_t* day);
int32_t SetColorSensorUserDataCorrectDay(CVRDX4Control* device, int32_t year, int32_t month, int32_t day);

}  // namespace vrdx4
