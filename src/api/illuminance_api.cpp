#include "VRDX4.h"
#include "api/call_frame.h"
#include "api/word_measurement.h"

namespace vrdx4 {
namespace {

using LuxResultCommand = int32_t(VRDX4_CALL*)(int32_t, double*);

// A start and, only when it succeeded, the read of its result.
int32_t MeasureLux(DeviceHandle handle, double* lux, StartCommand start, LuxResultCommand read) {
    if (!lux) {
        return VRDX4_ERR_FAIL;
    }
    *lux = 0.0;
    const int32_t started = start(handle);
    if (started != VRDX4_OK) {
        return started;
    }
    return read(handle, lux);
}

}  // namespace
}  // namespace vrdx4

using vrdx4::WithBusyFlag;

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureFrontIlluminanceByLux(int32_t handle, double* lux) {
    return WithBusyFlag(handle, [&] {
        return vrdx4::MeasureLux(handle, lux, VRDX4C_StartFrontIlluminanceMeasureLux, VRDX4C_GetFrontIlluminanceResultLux);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureUpperIlluminanceByLux(int32_t handle, double* lux) {
    return WithBusyFlag(handle, [&] {
        return vrdx4::MeasureLux(handle, lux, VRDX4C_StartUpperIlluminanceMeasureLux, VRDX4C_GetUpperIlluminanceResultLux);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureFrontIlluminanceByVolt(int32_t handle, uint32_t* volt) {
    return WithBusyFlag(handle, [&] {
        return vrdx4::MeasureWord(handle, volt, VRDX4C_StartFrontIlluminanceMeasureVolt, VRDX4C_GetFrontIlluminanceResultVolt);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureUpperIlluminanceByVolt(int32_t handle, uint32_t* volt) {
    return WithBusyFlag(handle, [&] {
        return vrdx4::MeasureWord(handle, volt, VRDX4C_StartUpperIlluminanceMeasureVolt, VRDX4C_GetUpperIlluminanceResultVolt);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_SetFrontIlluminanceSensorRange(int32_t handle, int32_t range) {
    return WithBusyFlag(handle, [&] { return VRDX4C_SetFrontIlluminanceSensorRange(handle, range); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_GetFrontIlluminanceSensorRange(int32_t handle, int32_t* range) {
    return WithBusyFlag(handle, [&] { return VRDX4C_GetFrontIlluminanceSensorRange(handle, range); });
}

}
