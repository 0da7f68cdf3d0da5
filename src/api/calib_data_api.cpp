#include "VRDX4.h"
#include "commands/calib_data.h"
#include "registry/call_frame.h"
#include "commands/command_rules.h"
#include "transport/gateway.h"

namespace vrdx4 {
namespace {

// Every item runs whatever the others gave; nothing already written is undone.
int32_t SetCalibData(CVRDX4Control* device, double targetBright, double targetTemp, int32_t calibType,
                     const double* calibValues, const CalibReference* reference) {
    const bool factory = GetUsesFactoryData(device) == 1;
    int32_t data = VRDX4_OK;
    int32_t refXyz = VRDX4_OK;
    int32_t xyzCount = VRDX4_OK;
    if (calibValues) {
        data = factory ? SetColorSensorFactoryCalibData(device, targetBright, targetTemp, calibType, calibValues)
                       : SetColorSensorUserCalibData(device, targetBright, targetTemp, calibType, calibValues);
    }
    if (reference) {
        refXyz = factory ? SetColorSensorFactoryRefXYZForCalib(device, reference)
                         : SetColorSensorUserRefXYZForCalib(device, reference);
        xyzCount = factory ? SetColorSensorFactoryXYZCountForCalib(device, reference)
                           : SetColorSensorUserXYZCountForCalib(device, reference);
    }
    return CombineResults({data, refXyz, xyzCount});
}

// Without the values array only the short target brightness and temperature record is read. The
// header outputs receive 0.0, 0.0 and 2 when that read fails.
int32_t GetCalibData(CVRDX4Control* device, double* targetBright, double* targetTemp, int32_t* calibType,
                     double* calibValues, CalibReference* reference) {
    const bool factory = GetUsesFactoryData(device) == 1;
    double bright = 0.0;
    double temp = 0.0;
    int32_t type = 2;
    int32_t data = VRDX4_OK;
    int32_t refXyz = VRDX4_OK;
    int32_t xyzCount = VRDX4_OK;
    if (calibValues) {
        data = factory ? GetColorSensorFactoryCalibData(device, &bright, &temp, &type, calibValues)
                       : GetColorSensorUserCalibData(device, &bright, &temp, &type, calibValues);
    } else {
        data = factory ? GetColorSensorFactoryTargetBrightAndTemp(device, &bright, &temp, &type)
                       : GetColorSensorUserTargetBrightAndTemp(device, &bright, &temp, &type);
    }
    if (reference) {
        refXyz = factory ? GetColorSensorFactoryRefXYZForCalib(device, reference)
                         : GetColorSensorUserRefXYZForCalib(device, reference);
        xyzCount = factory ? GetColorSensorFactoryXYZCountForCalib(device, reference)
                           : GetColorSensorUserXYZCountForCalib(device, reference);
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
    return WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) { return SetCalibData(device, targetBright, targetTemp, calibType, calibValues, reference); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorCalibData(int32_t handle, double* targetBright, double* targetTemp,
                                                           int32_t* calibType, double* calibValues, CalibReference* reference) {
    return WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) { return GetCalibData(device, targetBright, targetTemp, calibType, calibValues, reference); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_SendColorSensorCalibData(int32_t handle) {
    return WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::SendColorSensorCalibData(device); });
}

}
