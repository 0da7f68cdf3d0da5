#pragma once

#include <cstdint>

#include "VRDX4.h"
#include "commands/data_set.h"
#include "transport/device_control.h"

// Correction values records of the two colour data sets, for the set given, on the device its
// call resolved (null when the device named nothing). A write to the factory set is refused in
// sensor mode 0 before anything else.
namespace vrdx4 {

int32_t GetCorrectionValues(CVRDX4Control* device, DataSet set, double* correctionValues);
int32_t SetCorrectionValues(CVRDX4Control* device, DataSet set, const double* correctionValues);

}  // namespace vrdx4
