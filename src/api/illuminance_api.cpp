/*
 * Measures front and upper illuminance in lux or volts and sets or reads the front sensor range,
 * each call inside WithBusyFlag. A measurement is a start command followed by a read of its
 * result. Lux results are doubles and go through MeasureLux, while volt results are single words
 * and go through MeasureWord.
 */
#include "VRDX4.h"
#include "api/word_measurement.h"
#include "commands/illuminance.h"
#include "registry/call_frame.h"

namespace vrdx4 {
namespace {

using LuxResultCommand = int32_t (*)(CVRDX4Control*, double*);

// A start and, only when it succeeded, the read of its result.
int32_t MeasureLux(CVRDX4Control* device, double* lux, StartCommand start, LuxResultCommand read) {
    // A null output is refused before the start, so no measurement runs whose result could not be
    // returned.
    if (!lux) {
        return VRDX4_ERR_FAIL;
    }
    *lux = 0.0;
    const int32_t started = start(device);
    // The output stays 0.0 when the start fails, so a caller that ignores the result code does not
    // see a stale reading.
    if (started != VRDX4_OK) {
        return started;
    }
    // The read gets the caller's own pointer, so whatever it stores there stays, even when it
    // returns a failure; MeasureWord goes through a local word instead.
    return read(device, lux);
}

}  // namespace
}  // namespace vrdx4

using vrdx4::WithBusyFlag;

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureFrontIlluminanceByLux(int32_t handle, double* lux) {
    return WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::MeasureLux(device, lux, vrdx4::StartFrontIlluminanceMeasureLux,
                                 vrdx4::GetFrontIlluminanceResultLux);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureUpperIlluminanceByLux(int32_t handle, double* lux) {
    return WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::MeasureLux(device, lux, vrdx4::StartUpperIlluminanceMeasureLux,
                                 vrdx4::GetUpperIlluminanceResultLux);
    });
}

// Volt readings come back from the device command as 16 bits and are widened to the caller's
// 32-bit output by MeasureWord.
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureFrontIlluminanceByVolt(int32_t handle, uint32_t* volt) {
    return WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::MeasureWord(device, volt, vrdx4::StartFrontIlluminanceMeasureVolt,
                                  vrdx4::GetFrontIlluminanceResultVolt);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureUpperIlluminanceByVolt(int32_t handle, uint32_t* volt) {
    return WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::MeasureWord(device, volt, vrdx4::StartUpperIlluminanceMeasureVolt,
                                  vrdx4::GetUpperIlluminanceResultVolt);
    });
}

// The range value is not checked here; the command's own result is what the caller gets.
VRDX4_API int32_t VRDX4_CALL VRDX4_SetFrontIlluminanceSensorRange(int32_t handle, int32_t range) {
    return WithBusyFlag(
        handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::SetFrontIlluminanceSensorRange(device, range); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_GetFrontIlluminanceSensorRange(int32_t handle, int32_t* range) {
    return WithBusyFlag(
        handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetFrontIlluminanceSensorRange(device, range); });
}
}
