#include "VRDX4.h"
#include "api/call_frame.h"
#include "commands/command_rules.h"
#include "transport/gateway.h"

namespace vrdx4 {
namespace {

// Every item runs whatever the others gave; nothing already written is undone.
int32_t SetCalibData(DeviceHandle handle, double targetBright, double targetTemp, int32_t calibType,
                     const double* calibValues, const CalibReference* reference) {
    const bool factory = GetUsesFactoryData(handle) == 1;
    int32_t data = VRDX4_OK;
    int32_t refXyz = VRDX4_OK;
    int32_t xyzCount = VRDX4_OK;
    if (calibValues) {
        data = factory ? VRDX4C_SetColorSensorFactoryCalibData(handle, targetBright, targetTemp, calibType, calibValues)
                       : VRDX4C_SetColorSensorUserCalibData(handle, targetBright, targetTemp, calibType, calibValues);
    }
    if (reference) {
        refXyz = factory ? VRDX4C_SetColorSensorFactoryRefXYZForCalib(handle, reference)
                         : VRDX4C_SetColorSensorUserRefXYZForCalib(handle, reference);
        xyzCount = factory ? VRDX4C_SetColorSensorFactoryXYZCountForCalib(handle, reference)
                           : VRDX4C_SetColorSensorUserXYZCountForCalib(handle, reference);
    }
    return CombineResults({data, refXyz, xyzCount});
}

// Without the values array only the short target brightness and temperature record is read. The
// header outputs receive 0.0, 0.0 and 2 when that read fails.
int32_t GetCalibData(DeviceHandle handle, double* targetBright, double* targetTemp, int32_t* calibType,
                     double* calibValues, CalibReference* reference) {
    const bool factory = GetUsesFactoryData(handle) == 1;
    double bright = 0.0;
    double temp = 0.0;
    int32_t type = 2;
    int32_t data = VRDX4_OK;
    int32_t refXyz = VRDX4_OK;
    int32_t xyzCount = VRDX4_OK;
    if (calibValues) {
        data = factory ? VRDX4C_GetColorSensorFactoryCalibData(handle, &bright, &temp, &type, calibValues)
                       : VRDX4C_GetColorSensorUserCalibData(handle, &bright, &temp, &type, calibValues);
    } else {
        data = factory ? VRDX4C_GetColorSensorFactoryTargetBrightAndTemp(handle, &bright, &temp, &type)
                       : VRDX4C_GetColorSensorUserTargetBrightAndTemp(handle, &bright, &temp, &type);
    }
    if (reference) {
        refXyz = factory ? VRDX4C_GetColorSensorFactoryRefXYZForCalib(handle, reference)
                         : VRDX4C_GetColorSensorUserRefXYZForCalib(handle, reference);
        xyzCount = factory ? VRDX4C_GetColorSensorFactoryXYZCountForCalib(handle, reference)
                           : VRDX4C_GetColorSensorUserXYZCountForCalib(handle, reference);
    }
    if (targetBright) *targetBright = bright;
    if (targetTemp) *targetTemp = temp;
    if (calibType) *calibType = type;
    return CombineResults({data, refXyz, xyzCount});
}

}  // namespace
}  // namespace vrdx4

using namespace vrdx4;

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4_SetColorSensorCalibData(int32_t handle, double targetBright, double targetTemp,
                                                           int32_t calibType, const double* calibValues,
                                                           const CalibReference* reference) {
    return WithBusyFlag(handle, [&] { return SetCalibData(handle, targetBright, targetTemp, calibType, calibValues, reference); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorCalibData(int32_t handle, double* targetBright, double* targetTemp,
                                                           int32_t* calibType, double* calibValues, CalibReference* reference) {
    return WithBusyFlag(handle, [&] { return GetCalibData(handle, targetBright, targetTemp, calibType, calibValues, reference); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_SendColorSensorCalibData(int32_t handle) {
    return WithBusyFlag(handle, [&] { return VRDX4C_SendColorSensorCalibData(handle); });
}

}
