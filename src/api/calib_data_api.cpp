/*
 * Exports the writing, reading and sending of the colour sensor's calibration data. Each call runs
 * under the device's busy flag and hands over to a helper or straight to a command. The set and
 * get helpers look up the chosen data set, run the commands for the items whose pointers were
 * given, and merge the separate results into one return value.
 */
#include "VRDX4.h"
#include "commands/calib_data.h"
#include "commands/command_rules.h"
#include "commands/data_set.h"
#include "registry/call_frame.h"

namespace vrdx4 {
namespace {

// Every item runs whatever the others gave; nothing already written is undone.
int32_t SetChosenCalibData(CVRDX4Control* device, double targetBright, double targetTemp, int32_t calibType,
                           const double* calibValues, const CalibReference* reference) {
    // Looked up once, so that all three commands address the same data set.
    const DataSet set = ChosenDataSet(device);
    // An item that is not asked for keeps VRDX4_OK and so enters the combined result as a success.
    // With both pointers null nothing is sent, and the target brightness and temperature are not
    // written either.
    int32_t data = VRDX4_OK;
    int32_t refXyz = VRDX4_OK;
    int32_t xyzCount = VRDX4_OK;
    if (calibValues) {
        data = SetCalibData(device, set, targetBright, targetTemp, calibType, calibValues);
    }
    if (reference) {
        refXyz = SetCalibRefXyz(device, set, reference);
        xyzCount = SetCalibXyzCount(device, set, reference);
    }
    return CombineResults({data, refXyz, xyzCount});
}

// Without the values array only the short target brightness and temperature record is read. The
// header outputs receive 0.0, 0.0 and 2 when that read fails.
int32_t GetChosenCalibData(CVRDX4Control* device, double* targetBright, double* targetTemp, int32_t* calibType,
                           double* calibValues, CalibReference* reference) {
    const DataSet set = ChosenDataSet(device);
    // Locals stand in for the header outputs because the read commands are always given valid
    // pointers, while the caller may pass null for any of the three.
    double bright = 0.0;
    double temp = 0.0;
    int32_t type = 2;
    int32_t data = VRDX4_OK;
    int32_t refXyz = VRDX4_OK;
    int32_t xyzCount = VRDX4_OK;
    if (calibValues) {
        data = GetCalibData(device, set, &bright, &temp, &type, calibValues);
    } else {
        data = GetTargetBrightAndTemp(device, set, &bright, &temp, &type);
    }
    // The reference is read even after the calibration read failed, so the caller can hold a
    // filled reference beside an error result.
    if (reference) {
        refXyz = GetCalibRefXyz(device, set, reference);
        xyzCount = GetCalibXyzCount(device, set, reference);
    }
    // Stored whatever the reads returned, so a caller must check the result before using these
    // values.
    if (targetBright) *targetBright = bright;
    if (targetTemp) *targetTemp = temp;
    if (calibType) *calibType = type;
    return CombineResults({data, refXyz, xyzCount});
}

}  // namespace
}  // namespace vrdx4

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4_SetColorSensorCalibData(int32_t handle, double targetBright, double targetTemp,
                                                           int32_t calibType, const double* calibValues,
                                                           const CalibReference* reference) {
    return vrdx4::WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::SetChosenCalibData(device, targetBright, targetTemp, calibType, calibValues, reference);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorCalibData(int32_t handle, double* targetBright, double* targetTemp,
                                                           int32_t* calibType, double* calibValues,
                                                           CalibReference* reference) {
    return vrdx4::WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetChosenCalibData(device, targetBright, targetTemp, calibType, calibValues, reference);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_SendColorSensorCalibData(int32_t handle) {
    return vrdx4::WithBusyFlag(handle,
                               [&](vrdx4::CVRDX4Control* device) { return vrdx4::SendColorSensorCalibData(device); });
}
}
