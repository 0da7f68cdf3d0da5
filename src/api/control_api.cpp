#include "VRDX4.h"
#include "api/call_frame.h"

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4_GetControl(int32_t handle, int32_t* pin) {
    return vrdx4::WithBusyFlag(handle, [&] {
        uint16_t issued = 0;
        const int32_t result = VRDX4C_AquireControlPIN(handle, &issued);
        if (pin) *pin = issued;
        return result;
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_ReleaseControl(int32_t handle) {
    return vrdx4::WithBusyFlag(handle, [&] { return VRDX4C_ReturnControlPIN(handle); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_ForceRelease(int32_t handle) {
    return vrdx4::WithBusyFlag(handle, [&] { return VRDX4C_ForceResetControlPIN(handle); });
}

}
