/*
 * Exports single-value reads and writes of the colour sensor's state, such as its serial number,
 * open status, move counter, jig mode and warming-up. Each export names one command and passes it
 * to one of two templates, which run it under the busy flag and return its result unchanged. No
 * state is kept here.
 */
#include "VRDX4.h"
#include "commands/colour_sensor_state.h"
#include "registry/call_frame.h"

namespace vrdx4 {
namespace {

// An exported read: a null output releases the flag with VRDX4_ERR_FAIL before any exchange.
template <class Output, class Command>
int32_t ReadUnderBusyFlag(DeviceHandle handle, Output* output, Command command) noexcept {
    // The output type follows from the caller's pointer, so the same template serves text, signed
    // and unsigned outputs. It must match the pointer type the command takes.
    return WithBusyFlag(handle,
                        [&](CVRDX4Control* device) { return output ? command(device, output) : VRDX4_ERR_FAIL; });
}

// Passes the value on without a range check, so any limits are up to the command.
template <class Value, class Command>
int32_t WriteUnderBusyFlag(DeviceHandle handle, Value value, Command command) noexcept {
    return WithBusyFlag(handle, [&](CVRDX4Control* device) { return command(device, value); });
}

}  // namespace
}  // namespace vrdx4

using vrdx4::ReadUnderBusyFlag;
using vrdx4::WriteUnderBusyFlag;

extern "C" {

// No buffer length is passed, so the caller must supply room for all the text the command writes.
// The same holds for the firmware version.
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorSerial(int32_t handle, char* serial) {
    return ReadUnderBusyFlag(handle, serial, vrdx4::GetColorSensorSerialNumber);
}

VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorFirmVersion(int32_t handle, char* version) {
    return ReadUnderBusyFlag(handle, version, vrdx4::GetColorSensorFirmVersion);
}

// Opening and closing are one command with the value 1 or 0.
VRDX4_API int32_t VRDX4_CALL VRDX4_ColorSensorOpen(int32_t handle) {
    return WriteUnderBusyFlag(handle, 1, vrdx4::SetColorSensorStatus);
}

VRDX4_API int32_t VRDX4_CALL VRDX4_ColorSensorClose(int32_t handle) {
    return WriteUnderBusyFlag(handle, 0, vrdx4::SetColorSensorStatus);
}

VRDX4_API int32_t VRDX4_CALL VRDX4_ColorSensorStatus(int32_t handle, int32_t* status) {
    return ReadUnderBusyFlag(handle, status, vrdx4::GetColorSensorStatus);
}

// The counter is unsigned from end to end, so counts above 2147483647 keep their value.
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorNumMove(int32_t handle, uint32_t* count) {
    return ReadUnderBusyFlag(handle, count, vrdx4::GetArmMoveCounter);
}

VRDX4_API int32_t VRDX4_CALL VRDX4_SetColorSensorNumMove(int32_t handle, uint32_t count) {
    return WriteUnderBusyFlag(handle, count, vrdx4::SetArmMoveCounter);
}

VRDX4_API int32_t VRDX4_CALL VRDX4_SetColorSensorJiguMode(int32_t handle, int32_t jigMode) {
    return WriteUnderBusyFlag(handle, jigMode, vrdx4::SetColorSensorJiguMode);
}

VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorJiguMode(int32_t handle, int32_t* jigMode) {
    return ReadUnderBusyFlag(handle, jigMode, vrdx4::GetColorSensorJiguMode);
}

VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorWarmingUp(int32_t handle, int32_t* warmingUp) {
    return ReadUnderBusyFlag(handle, warmingUp, vrdx4::GetOrbitWarmingUp);
}

VRDX4_API int32_t VRDX4_CALL VRDX4_SetColorSensorWarmingUp(int32_t handle, int32_t warmingUp) {
    return WriteUnderBusyFlag(handle, warmingUp, vrdx4::SetOrbitWarmingUp);
}
}
