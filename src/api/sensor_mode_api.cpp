/*
 * Sets and reads the sensor mode inside WithBusyFlag; the mode value and the output pointer go to
 * the commands as given, and their results come back unchanged.
 */
#include "VRDX4.h"
#include "commands/sensor_mode.h"
#include "registry/call_frame.h"

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4_SetSensorMode(int32_t handle, int32_t mode) {
    return vrdx4::WithBusyFlag(handle,
                               [&](vrdx4::CVRDX4Control* device) { return vrdx4::SetSensorMode(device, mode); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_GetSensorMode(int32_t handle, int32_t* mode) {
    return vrdx4::WithBusyFlag(handle,
                               [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetSensorMode(device, mode); });
}
}
