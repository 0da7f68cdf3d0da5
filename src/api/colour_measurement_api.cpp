/*
 * Exports the colour measurements and the zero calibration. The measuring calls share one template
 * that starts a measurement and then fetches its three values, and differ in the start command,
 * the mode and the result command they pass in. The busy flag is held from start to result, so
 * another call that needs the flag cannot come between the two.
 */
#include "VRDX4.h"
#include "commands/colour_measurement.h"
#include "registry/call_frame.h"

namespace vrdx4 {
namespace {

// Start, then read the three results, both under one busy flag; the read only after a start
// that succeeded. A failed measurement leaves zeros in all three outputs.
template <class Start, class ReadResult>
int32_t Measure(DeviceHandle handle, double* first, double* second, double* third, Start start,
                ReadResult readResult) noexcept {
    return WithBusyFlag(handle, [&](CVRDX4Control* device) {
        // Checked before the start, so a missing output costs no measurement. The check sits
        // inside the busy frame: on a busy device the caller gets VRDX4_ERR_BUSY even with null
        // outputs.
        if (!first || !second || !third) {
            return VRDX4_ERR_FAIL;
        }
        *first = *second = *third = 0.0;
        const int32_t started = start(device);
        // The start command's own code goes back to the caller unchanged.
        if (started != VRDX4_OK) {
            return started;
        }
        return readResult(device, first, second, third);
    });
}

// Binds the mode into the start step, since Measure calls `start` with the device alone. The
// result command is the same for all modes.
int32_t MeasureInMode(DeviceHandle handle, int32_t mode, double* first, double* second, double* third) noexcept {
    return Measure(
        handle, first, second, third, [&](CVRDX4Control* device) { return StartColorMeasure(device, mode); },
        GetColorMeasureResult);
}

constexpr int32_t kModeXyz = 0;
constexpr int32_t kModeRgb = 1;
constexpr int32_t kModeXyzCount = 2;

}  // namespace
}  // namespace vrdx4

using vrdx4::MeasureInMode;

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureXYZ(int32_t handle, double* x, double* y, double* z) {
    return MeasureInMode(handle, vrdx4::kModeXyz, x, y, z);
}

VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureRGB(int32_t handle, double* r, double* g, double* b) {
    return MeasureInMode(handle, vrdx4::kModeRgb, r, g, b);
}

VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureXYZCount(int32_t handle, double* x, double* y, double* z) {
    return MeasureInMode(handle, vrdx4::kModeXyzCount, x, y, z);
}

// Goes to Measure directly because it has its own start and result commands and takes no mode.
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureJiguXYZCount(int32_t handle, double* x, double* y, double* z) {
    return vrdx4::Measure(handle, x, y, z, vrdx4::StartColorMeasureXYZCount, vrdx4::GetColorXYZCountResult);
}

// Only a completed start followed by a result of 0 is a successful calibration.
VRDX4_API int32_t VRDX4_CALL VRDX4_DoColorSensorZeroCalib(int32_t handle) {
    return vrdx4::WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) {
        if (vrdx4::StartColorSensorZeroCalib(device) != VRDX4_OK) {
            return VRDX4_ERR_FAIL;
        }
        // Starts as a failure value, so that only a 0 stored by the read can count as success.
        int32_t calibResult = 1;
        if (vrdx4::GetColorSensorZeroCalibResult(device, &calibResult) != VRDX4_OK || calibResult != 0) {
            return VRDX4_ERR_FAIL;
        }
        return VRDX4_OK;
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorZeroCalibStatus(int32_t handle, int32_t* calibResult) {
    return vrdx4::WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) {
        // Unlike the calibration call above, this starts nothing and passes the command's code and
        // the raw result through.
        return calibResult ? vrdx4::GetColorSensorZeroCalibResult(device, calibResult) : VRDX4_ERR_FAIL;
    });
}
}
