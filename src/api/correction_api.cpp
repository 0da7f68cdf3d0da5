/*
 * Exports the writing, reading and sending of the colour sensor's correction data. The set and get
 * calls work on the chosen data set and treat the values, the reference points, gamma and
 * threshold as separate items, each with its own result. Items the caller leaves out are skipped,
 * the others run in a fixed order, and the results are merged at the end.
 */
#include "VRDX4.h"
#include "commands/command_rules.h"
#include "commands/correction_points.h"
#include "commands/correction_values.h"
#include "commands/data_set.h"
#include "registry/call_frame.h"

namespace vrdx4 {
namespace {

// Every item given is written, whatever an earlier one returned; nothing is undone.
int32_t SetCorrectionData(CVRDX4Control* device, const double* correctionValues, const double* pointValues,
                          const CorrectionReference* reference, double gamma, double threshold) {
    // One lookup serves the whole call, so every item goes to the same data set.
    const DataSet set = ChosenDataSet(device);
    // Items that are left out keep VRDX4_OK, so they do not turn the combined result into a
    // failure.
    int32_t values = VRDX4_OK;
    int32_t refXyz = VRDX4_OK;
    int32_t rgb = VRDX4_OK;
    int32_t gammaResult = VRDX4_OK;
    int32_t thresholdResult = VRDX4_OK;
    if (correctionValues) {
        values = SetCorrectionValues(device, set, correctionValues);
    }
    if (reference) {
        refXyz = SetCorrectionRefXyz(device, set, pointValues, reference);
        rgb = SetCorrectionRgb(device, set, pointValues, reference);
    }
    // A value of exactly 0.0 means "leave it alone".
    if (gamma != 0.0) {
        // Because 0.0 marks a value as left out, this call cannot write a gamma or threshold of
        // zero; -0.0 compares equal and is skipped too. With gamma 2.2 and threshold 0.0 only the
        // gamma command is sent.
        gammaResult = SetCorrectionGamma(device, set, gamma);
    }
    if (threshold != 0.0) {
        thresholdResult = SetCorrectionThreshold(device, set, threshold);
    }
    return CombineResults({values, refXyz, rgb, gammaResult, thresholdResult});
}

// Reads each item on its own, so a failed one does not stop those after it. The commands get the
// caller's pointers directly, and no defaults are stored here for items that fail.
int32_t GetCorrectionData(CVRDX4Control* device, double* correctionValues, double* pointValues,
                          CorrectionReference* reference, double* gamma, double* threshold) {
    const DataSet set = ChosenDataSet(device);
    int32_t values = VRDX4_OK;
    int32_t refXyz = VRDX4_OK;
    int32_t rgb = VRDX4_OK;
    int32_t gammaResult = VRDX4_OK;
    int32_t thresholdResult = VRDX4_OK;
    if (correctionValues) {
        values = GetCorrectionValues(device, set, correctionValues);
    }
    // The points and the reference are read as a pair: if either is null, both reads are skipped
    // and count as VRDX4_OK.
    if (pointValues && reference) {
        refXyz = GetCorrectionRefXyz(device, set, pointValues, reference);
        rgb = GetCorrectionRgb(device, set, pointValues, reference);
    }
    // Here a null pointer means the item is not wanted, where the set call uses the value 0.0.
    if (gamma) {
        gammaResult = GetCorrectionGamma(device, set, gamma);
    }
    if (threshold) {
        thresholdResult = GetCorrectionThreshold(device, set, threshold);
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

// Takes no data and makes no choice of data set here; the command gets only the device.
VRDX4_API int32_t VRDX4_CALL VRDX4_SendColorSensorCorrectionData(int32_t handle) {
    return vrdx4::WithBusyFlag(
        handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::SendColorSensorCorrectionData(device); });
}
}
