#include "VRDX4.h"
#include "commands/correction_points.h"
#include "commands/correction_values.h"
#include "registry/call_frame.h"
#include "commands/command_rules.h"
#include "transport/gateway.h"

namespace vrdx4 {
namespace {

bool UsesFactory(CVRDX4Control* device) { return GetUsesFactoryData(device) == 1; }

// Every item given is written, whatever an earlier one returned; nothing is undone.
int32_t SetCorrectionData(CVRDX4Control* device, const double* correctionValues, const double* pointValues,
                          const CorrectionReference* reference, double gamma, double threshold) {
    const bool factory = UsesFactory(device);
    int32_t values = VRDX4_OK;
    int32_t refXyz = VRDX4_OK;
    int32_t rgb = VRDX4_OK;
    int32_t gammaResult = VRDX4_OK;
    int32_t thresholdResult = VRDX4_OK;
    if (correctionValues) {
        values = factory ? SetColorSensorFactoryCorrecttionData(device, correctionValues)
                         : SetColorSensorUserCorrecttionData(device, correctionValues);
    }
    if (reference) {
        refXyz = factory ? SetColorSensorFactoryRefXYZForCorrectionData(device, pointValues, reference)
                         : SetColorSensorUserRefXYZForCorrectionData(device, pointValues, reference);
        rgb = factory ? SetColorSensorFactoryRGBForCorrectionData(device, pointValues, reference)
                      : SetColorSensorUserRGBForCorrectionData(device, pointValues, reference);
    }
    // A value of exactly 0.0 means "leave it alone".
    if (gamma != 0.0) {
        gammaResult = factory ? SetColorSensorFactoryGammaForCorrectionData(device, gamma)
                              : SetColorSensorUserGammaForCorrectionData(device, gamma);
    }
    if (threshold != 0.0) {
        thresholdResult = factory ? SetColorSensorFactoryThresholdForCorrection(device, threshold)
                                  : SetColorSensorUserThresholdForCorrection(device, threshold);
    }
    return CombineResults({values, refXyz, rgb, gammaResult, thresholdResult});
}

int32_t GetCorrectionData(CVRDX4Control* device, double* correctionValues, double* pointValues,
                          CorrectionReference* reference, double* gamma, double* threshold) {
    const bool factory = UsesFactory(device);
    int32_t values = VRDX4_OK;
    int32_t refXyz = VRDX4_OK;
    int32_t rgb = VRDX4_OK;
    int32_t gammaResult = VRDX4_OK;
    int32_t thresholdResult = VRDX4_OK;
    if (correctionValues) {
        values = factory ? GetColorSensorFactoryCorrecttionData(device, correctionValues)
                         : GetColorSensorUserCorrecttionData(device, correctionValues);
    }
    if (pointValues && reference) {
        refXyz = factory ? GetColorSensorFactoryRefXYZForCorrectionData(device, pointValues, reference)
                         : GetColorSensorUserRefXYZForCorrectionData(device, pointValues, reference);
        rgb = factory ? GetColorSensorFactoryRGBForCorrectionData(device, pointValues, reference)
                      : GetColorSensorUserRGBForCorrectionData(device, pointValues, reference);
    }
    if (gamma) {
        gammaResult = factory ? GetColorSensorFactoryGammaForCorrectionData(device, gamma)
                              : GetColorSensorUserGammaForCorrectionData(device, gamma);
    }
    if (threshold) {
        thresholdResult = factory ? GetColorSensorFactoryThresholdForCorrection(device, threshold)
                                  : GetColorSensorUserThresholdForCorrection(device, threshold);
    }
    return CombineResults({values, refXyz, rgb, gammaResult, thresholdResult});
}

}  // namespace
}  // namespace vrdx4

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4_SetColorSensorCorrectionData(int32_t handle, const double* correctionValues,
                                                                const double* pointValues,
                                                                const CorrectionReference* reference,
                                                                double gammaForCorrection,
                                                                double thresholdForCorrection) {
    return vrdx4::WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::SetCorrectionData(device, correctionValues, pointValues, reference, gammaForCorrection,
                                        thresholdForCorrection);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorCorrectionData(int32_t handle, double* correctionValues,
                                                                double* pointValues, CorrectionReference* reference,
                                                                double* gammaForCorrection,
                                                                double* thresholdForCorrection) {
    return vrdx4::WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetCorrectionData(device, correctionValues, pointValues, reference, gammaForCorrection,
                                        thresholdForCorrection);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_SendColorSensorCorrectionData(int32_t handle) {
    return vrdx4::WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::SendColorSensorCorrectionData(device); });
}

}
