#pragma once

#include <cstdint>

#include "VRDX4.h"
#include "transport/device_control.h"

// Correction points, gamma and threshold of the two colour data sets. One function per VRDX4C_ export, on the device its call resolved
// (null when the device named nothing).
namespace vrdx4 {

int32_t GetColorSensorFactoryRefXYZForCorrectionData(CVRDX4Control* device, double* pointValues, CorrectionReference* reference);
int32_t GetColorSensorFactoryRGBForCorrectionData(CVRDX4Control* device, double* pointValues, CorrectionReference* reference);
int32_t GetColorSensorFactoryGammaForCorrectionData(CVRDX4Control* device, double* gammaForCorrection);
int32_t GetColorSensorFactoryThresholdForCorrection(CVRDX4Control* device, double* thresholdForCorrection);
int32_t GetColorSensorUserRefXYZForCorrectionData(CVRDX4Control* device, double* pointValues, CorrectionReference* reference);
int32_t SetColorSensorUserRefXYZForCorrectionData(CVRDX4Control* device, const double* pointValues, const CorrectionReference* reference);
int32_t GetColorSensorUserRGBForCorrectionData(CVRDX4Control* device, double* pointValues, CorrectionReference* reference);
int32_t SetColorSensorUserRGBForCorrectionData(CVRDX4Control* device, const double* pointValues, const CorrectionReference* reference);
int32_t GetColorSensorUserGammaForCorrectionData(CVRDX4Control* device, double* gammaForCorrection);
int32_t SetColorSensorUserGammaForCorrectionData(CVRDX4Control* device, double gammaForCorrection);
int32_t GetColorSensorUserThresholdForCorrection(CVRDX4Control* device, double* thresholdForCorrection);
int32_t SetColorSensorUserThresholdForCorrection(CVRDX4Control* device, double thresholdForCorrection);
int32_t SendColorSensorCorrectionData(CVRDX4Control* device);
int32_t SetColorSensorFactoryRefXYZForCorrectionData(CVRDX4Control* device, const double* pointValues, const CorrectionReference* reference);
int32_t SetColorSensorFactoryRGBForCorrectionData(CVRDX4Control* device, const double* pointValues, const CorrectionReference* reference);
int32_t SetColorSensorFactoryGammaForCorrectionData(CVRDX4Control* device, double gammaForCorrection);
int32_t SetColorSensorFactoryThresholdForCorrection(CVRDX4Control* device, double thresholdForCorrection);

}  // namespace vrdx4
