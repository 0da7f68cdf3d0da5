#include "VRDX4.h"
#include "api/call_frame.h"
#include "command_rules.h"
#include "correction_transfer.h"

namespace {

constexpr uint8_t kCodeFactoryWhole = 0x87;
constexpr uint8_t kCodeFactoryPieces = 0x8e;
constexpr uint8_t kCodeUserWhole = 0x97;
constexpr uint8_t kCodeUserPieces = 0x9e;

}  // namespace

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryCorrecttionData(int32_t handle, double* correctionValues) {
    return vrdx4::NoThrow([&] {
        return vrdx4::ReadCorrectionValues(handle, kCodeFactoryWhole, kCodeFactoryPieces, correctionValues);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryCorrecttionData(int32_t handle,
                                                                        const double* correctionValues) {
    return vrdx4::NoThrow([&] {
        if (vrdx4::FactoryWriteRefused(handle)) {
            return VRDX4_ERR_NOT_AVAILABLE;
        }
        return vrdx4::WriteCorrectionValues(handle, kCodeFactoryWhole, kCodeFactoryPieces, correctionValues);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserCorrecttionData(int32_t handle, double* correctionValues) {
    return vrdx4::NoThrow(
        [&] { return vrdx4::ReadCorrectionValues(handle, kCodeUserWhole, kCodeUserPieces, correctionValues); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserCorrecttionData(int32_t handle, const double* correctionValues) {
    return vrdx4::NoThrow(
        [&] { return vrdx4::WriteCorrectionValues(handle, kCodeUserWhole, kCodeUserPieces, correctionValues); });
}

}
