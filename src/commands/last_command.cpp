/*
 * Exports the outcome of the last command: OnDevice resolves the handle, and the three output
 * pointers go unchanged to vrdx4::GetResultLastCommand.
 */
#include "VRDX4.h"
#include "registry/call_frame.h"
#include "transport/gateway.h"

extern "C" VRDX4_API int32_t VRDX4_CALL VRDX4C_GetResultLastCommand(int32_t handle, uint16_t* lastCommand,
                                                                    int32_t* completed, int32_t* succeeded) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetResultLastCommand(device, lastCommand, completed, succeeded);
    });
}
