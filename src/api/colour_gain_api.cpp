/*
 * Exports the setting and reading of the colour sensor's gain. Both calls issue two commands under
 * one busy flag, one for the mode and one for the three flags, and merge the two results with
 * BothFailed. The second command runs even when the first failed.
 */
#include "VRDX4.h"
#include "commands/colour_gain.h"
#include "registry/call_frame.h"

namespace vrdx4 {
namespace {

// The gain calls report VRDX4_ERR_FAIL only when both of their commands failed.
int32_t BothFailed(int32_t first, int32_t second) {
    // With one failure out of two the result is still VRDX4_OK, so a caller cannot tell from it
    // that half of the setting was not taken.
    return first != VRDX4_OK && second != VRDX4_OK ? VRDX4_ERR_FAIL : VRDX4_OK;
}

// Lets a caller pass null for an output it does not need.
void Store(int32_t* output, int32_t value) {
    if (output) *output = value;
}

}  // namespace
}  // namespace vrdx4

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4_SetColorSensorGainSetting(int32_t handle, int32_t mode, int32_t flag1, int32_t flag2,
                                                             int32_t flag3) {
    return vrdx4::WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) {
        const int32_t modeResult = vrdx4::SetColorSensorGainMode(device, mode);
        const int32_t settingResult = vrdx4::SetColorSensorGainSetting(device, flag1, flag2, flag3);
        return vrdx4::BothFailed(modeResult, settingResult);
    });
}

// Every non-null output receives its value, 0 when its read failed.
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorGainSetting(int32_t handle, int32_t* mode, int32_t* flag1,
                                                             int32_t* flag2, int32_t* flag3) {
    return vrdx4::WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) {
        // A stored 0 can therefore be a real reading or a failed one; the return value does not
        // tell them apart when only one read failed.
        int32_t localMode = 0;
        int32_t local1 = 0;
        int32_t local2 = 0;
        int32_t local3 = 0;
        const int32_t modeResult = vrdx4::GetColorSensorGainMode(device, &localMode);
        const int32_t settingResult = vrdx4::GetColorSensorGainSetting(device, &local1, &local2, &local3);
        vrdx4::Store(mode, localMode);
        vrdx4::Store(flag1, local1);
        vrdx4::Store(flag2, local2);
        vrdx4::Store(flag3, local3);
        return vrdx4::BothFailed(modeResult, settingResult);
    });
}
}
