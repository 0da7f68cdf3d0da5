/*
 * Reads and writes the 54 correction values of the factory or user set. Each call looks up both
 * the whole-record code and the pieces code, and the transfer functions pick the one that suits
 * the unit. The exports only resolve the handle and name the set.
 */
#include "commands/correction_values.h"

#include "VRDX4.h"
#include "commands/command_rules.h"
#include "commands/command_table.h"
#include "commands/correction_transfer.h"
#include "registry/call_frame.h"

namespace vrdx4 {

// The null check is left to ReadCorrectionValues, which makes it before any exchange.
int32_t GetCorrectionValues(CVRDX4Control* device, DataSet set, double* correctionValues) {
    return ReadCorrectionValues(device, CodeFor(kCorrectionValuesCodes, set), CodeFor(kCorrectionPiecesCodes, set),
                                correctionValues);
}

int32_t SetCorrectionValues(CVRDX4Control* device, DataSet set, const double* correctionValues) {
    // Tested ahead of the array, so a refused set reports VRDX4_ERR_NOT_AVAILABLE even for a null
    // pointer.
    if (WriteRefusedFor(device, set)) {
        return VRDX4_ERR_NOT_AVAILABLE;
    }
    return WriteCorrectionValues(device, CodeFor(kCorrectionValuesCodes, set), CodeFor(kCorrectionPiecesCodes, set),
                                 correctionValues);
}

}  // namespace vrdx4

extern "C" {

// The array must have room for 54 doubles; its length cannot be checked here.
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryCorrecttionData(int32_t handle, double* correctionValues) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetCorrectionValues(device, vrdx4::DataSet::Factory, correctionValues);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryCorrecttionData(int32_t handle,
                                                                         const double* correctionValues) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::SetCorrectionValues(device, vrdx4::DataSet::Factory, correctionValues);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserCorrecttionData(int32_t handle, double* correctionValues) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetCorrectionValues(device, vrdx4::DataSet::User, correctionValues);
    });
}

// All 54 values are sent, so changing one means supplying the others as well.
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserCorrecttionData(int32_t handle, const double* correctionValues) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::SetCorrectionValues(device, vrdx4::DataSet::User, correctionValues);
    });
}
}
