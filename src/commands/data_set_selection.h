#pragma once

#include <cstdint>

#include "VRDX4.h"
#include "commands/data_set.h"
#include "transport/device_control.h"

// Data set selection, descriptions and correction days, on the device its call resolved (null
// when the device named nothing). The items of both sets take the set; writes of the factory
// description and correction day are refused in sensor mode 0 before anything else, the indexes
// never are.
namespace vrdx4 {

int32_t GetColorSensorFactoryDataIndex(CVRDX4Control* device, int32_t* index);
int32_t SetColorSensorFactoryDataIndex(CVRDX4Control* device, int32_t index);
int32_t GetCorrectionDataIndex(CVRDX4Control* device, DataSet set, uint16_t* index);
int32_t SetCorrectionDataIndex(CVRDX4Control* device, DataSet set, uint16_t index);
int32_t GetDataDesc(CVRDX4Control* device, DataSet set, char* description);
int32_t SetDataDesc(CVRDX4Control* device, DataSet set, const char* description);
int32_t GetDataCorrectDay(CVRDX4Control* device, DataSet set, int32_t* year, int32_t* month, int32_t* day);
int32_t SetDataCorrectDay(CVRDX4Control* device, DataSet set, int32_t year, int32_t month, int32_t day);

}  // namespace vrdx4
