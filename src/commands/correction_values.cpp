#include "commands/correction_values.h"

#include "VRDX4.h"
#include "registry/call_frame.h"
#include "command_rules.h"
#include "correction_transfer.h"

namespace {

constexpr uint8_t kCodeFactoryWhole = 0x87;
constexpr uint8_t kCodeFactoryPieces = 0x8e;
constexpr uint8_t kCodeUserWhole = 0x97;
constexpr uint8_t kCodeUserPieces = 0x9e;

}  // namespace

namespace vrdx4 {

int32_t GetColorSensorFactoryCorrecttionData(CVRDX4Control* device, double* correctionValues) {
    return ReadCorrectionValues(device, kCodeFactoryWhole, kCodeFactoryPieces, correctionValues);
}

int32_t SetColorSensorFactoryCorrecttionData(CVRDX4Control* device, const double* correctionValues) {
    if (FactoryWriteRefused(device)) { return VRDX4_ERR_NOT_AVAILABLE; } return WriteCorrectionValues(device, kCodeFactoryWhole, kCodeFactoryPieces, correctionValues);
}

int32_t GetColorSensorUserCorrecttionData(CVRDX4Control* device, double* correctionValues) {
    return ReadCorrectionValues(device, kCodeUserWhole, kCodeUserPieces, correctionValues);
}

int32_t SetColorSensorUserCorrecttionData(CVRDX4Control* device, const double* correctionValues) {
    return WriteCorrectionValues(device, kCodeUserWhole, kCodeUserPieces, correctionValues);
}

}  // namespace vrdx4

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryCorrecttionData(int32_t handle, double* correctionValues) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetColorSensorFactoryCorrecttionData(device, correctionValues); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryCorrecttionData(int32_t handle,
                                                                        const double* correctionValues) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::SetColorSensorFactoryCorrecttionData(device, correctionValues); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserCorrecttionData(int32_t handle, double* correctionValues) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetColorSensorUserCorrecttionData(device, correctionValues); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserCorrecttionData(int32_t handle, const double* correctionValues) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::SetColorSensorUserCorrecttionData(device, correctionValues); });
}

}
