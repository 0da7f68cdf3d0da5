#include "VRDX4.h"
#include "api/call_frame.h"
#include "commands/command_rules.h"
#include "transport/gateway.h"

namespace vrdx4 {
namespace {

bool UsesFactory(DeviceHandle handle) { return GetUsesFactoryData(handle) == 1; }

// Every item given is written, whatever an earlier one returned; nothing is undone.
int32_t SetCorrectionData(DeviceHandle handle, const double* correctionValues, const double* pointValues,
                          const CorrectionReference* reference, double gamma, double threshold) {
    const bool factory = UsesFactory(handle);
    int32_t values = VRDX4_OK;
    int32_t refXyz = VRDX4_OK;
    int32_t rgb = VRDX4_OK;
    int32_t gammaResult = VRDX4_OK;
    int32_t thresholdResult = VRDX4_OK;
    if (correctionValues) {
        values = factory ? VRDX4C_SetColorSensorFactoryCorrecttionData(handle, correctionValues)
                         : VRDX4C_SetColorSensorUserCorrecttionData(handle, correctionValues);
    }
    if (reference) {
        refXyz = factory ? VRDX4C_SetColorSensorFactoryRefXYZForCorrectionData(handle, pointValues, reference)
                         : VRDX4C_SetColorSensorUserRefXYZForCorrectionData(handle, pointValues, reference);
        rgb = factory ? VRDX4C_SetColorSensorFactoryRGBForCorrectionData(handle, pointValues, reference)
                      : VRDX4C_SetColorSensorUserRGBForCorrectionData(handle, pointValues, reference);
    }
    // A value of exactly 0.0 means "leave it alone".
    if (gamma != 0.0) {
        gammaResult = factory ? VRDX4C_SetColorSensorFactoryGammaForCorrectionData(handle, gamma)
                              : VRDX4C_SetColorSensorUserGammaForCorrectionData(handle, gamma);
    }
    if (threshold != 0.0) {
        thresholdResult = factory ? VRDX4C_SetColorSensorFactoryThresholdForCorrection(handle, threshold)
                                  : VRDX4C_SetColorSensorUserThresholdForCorrection(handle, threshold);
    }
    return CombineResults({values, refXyz, rgb, gammaResult, thresholdResult});
}

int32_t GetCorrectionData(DeviceHandle handle, double* correctionValues, double* pointValues,
                          CorrectionReference* reference, double* gamma, double* threshold) {
    const bool factory = UsesFactory(handle);
    int32_t values = VRDX4_OK;
    int32_t refXyz = VRDX4_OK;
    int32_t rgb = VRDX4_OK;
    int32_t gammaResult = VRDX4_OK;
    int32_t thresholdResult = VRDX4_OK;
    if (correctionValues) {
        values = factory ? VRDX4C_GetColorSensorFactoryCorrecttionData(handle, correctionValues)
                         : VRDX4C_GetColorSensorUserCorrecttionData(handle, correctionValues);
    }
    if (pointValues && reference) {
        refXyz = factory ? VRDX4C_GetColorSensorFactoryRefXYZForCorrectionData(handle, pointValues, reference)
                         : VRDX4C_GetColorSensorUserRefXYZForCorrectionData(handle, pointValues, reference);
        rgb = factory ? VRDX4C_GetColorSensorFactoryRGBForCorrectionData(handle, pointValues, reference)
                      : VRDX4C_GetColorSensorUserRGBForCorrectionData(handle, pointValues, reference);
    }
    if (gamma) {
        gammaResult = factory ? VRDX4C_GetColorSensorFactoryGammaForCorrectionData(handle, gamma)
                              : VRDX4C_GetColorSensorUserGammaForCorrectionData(handle, gamma);
    }
    if (threshold) {
        thresholdResult = factory ? VRDX4C_GetColorSensorFactoryThresholdForCorrection(handle, threshold)
                                  : VRDX4C_GetColorSensorUserThresholdForCorrection(handle, threshold);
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
    return vrdx4::WithBusyFlag(handle, [&] {
        return vrdx4::SetCorrectionData(handle, correctionValues, pointValues, reference, gammaForCorrection,
                                        thresholdForCorrection);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorCorrectionData(int32_t handle, double* correctionValues,
                                                                double* pointValues, CorrectionReference* reference,
                                                                double* gammaForCorrection,
                                                                double* thresholdForCorrection) {
    return vrdx4::WithBusyFlag(handle, [&] {
        return vrdx4::GetCorrectionData(handle, correctionValues, pointValues, reference, gammaForCorrection,
                                        thresholdForCorrection);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_SendColorSensorCorrectionData(int32_t handle) {
    return vrdx4::WithBusyFlag(handle, [&] { return VRDX4C_SendColorSensorCorrectionData(handle); });
}

}
