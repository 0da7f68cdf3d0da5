#include "VRDX4.h"
#include "api/call_frame.h"

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4_SetSensorMode(int32_t handle, int32_t mode) {
    return vrdx4::WithBusyFlag(handle, [&] { return VRDX4C_SetSensorMode(handle, mode); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_GetSensorMode(int32_t handle, int32_t* mode) {
    return vrdx4::WithBusyFlag(handle, [&] { return VRDX4C_GetSensorMode(handle, mode); });
}

}
