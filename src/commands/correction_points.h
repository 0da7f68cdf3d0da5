#pragma once

#include <cstdint>

#include "VRDX4.h"
#include "commands/data_set.h"
#include "transport/device_control.h"

// Correction points, gamma and threshold of the two colour data sets: one function per item, for
// the set given, on the device its call resolved (null when the device named nothing). Writes to
// the factory set are refused in sensor mode 0 before anything else.
namespace vrdx4 {

int32_t GetCorrectionRefXyz(CVRDX4Control* device, DataSet set, double* pointValues, CorrectionReference* reference);
int32_t SetCorrectionRefXyz(CVRDX4Control* device, DataSet set, const double* pointValues,
                            const CorrectionReference* reference);
int32_t GetCorrectionRgb(CVRDX4Control* device, DataSet set, double* pointValues, CorrectionReference* reference);
int32_t SetCorrectionRgb(CVRDX4Control* device, DataSet set, const double* pointValues,
                         const CorrectionReference* reference);
int32_t GetCorrectionGamma(CVRDX4Control* device, DataSet set, double* gammaForCorrection);
int32_t SetCorrectionGamma(CVRDX4Control* device, DataSet set, double gammaForCorrection);
int32_t GetCorrectionThreshold(CVRDX4Control* device, DataSet set, double* thresholdForCorrection);
int32_t SetCorrectionThreshold(CVRDX4Control* device, DataSet set, double thresholdForCorrection);
int32_t SendColorSensorCorrectionData(CVRDX4Control* device);

}  // namespace vrdx4
