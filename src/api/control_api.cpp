/*
 * Exports the taking, returning and forced reset of the device's control PIN, each as one command
 * under the busy flag.
 */
#include "VRDX4.h"
#include "commands/control.h"
#include "registry/call_frame.h"

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4_GetControl(int32_t handle, int32_t* pin) {
    return vrdx4::WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) {
        uint16_t issued = 0;
        const int32_t result = vrdx4::AquireControlPIN(device, &issued);
        // The 16-bit PIN is widened into the caller's output whatever the result; it is 0 if the
        // command stored nothing.
        if (pin) *pin = issued;
        return result;
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_ReleaseControl(int32_t handle) {
    return vrdx4::WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::ReturnControlPIN(device); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_ForceRelease(int32_t handle) {
    return vrdx4::WithBusyFlag(handle,
                               [&](vrdx4::CVRDX4Control* device) { return vrdx4::ForceResetControlPIN(device); });
}
}
