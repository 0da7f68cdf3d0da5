#include "VRDX4.h"
#include "api/call_frame.h"
#include "transport/gateway.h"

extern "C" VRDX4_API int32_t VRDX4_CALL VRDX4C_GetResultLastCommand(int32_t handle, uint16_t* lastCommand,
                                                                    int32_t* completed, int32_t* succeeded) {
    return vrdx4::NoThrow([&] {
        if (lastCommand) *lastCommand = 0;
        if (completed) *completed = 0;
        if (succeeded) *succeeded = 0;
        const vrdx4::DevicePtr device = vrdx4::Registry().LookupDevice(handle);
        return device ? vrdx4::GetResultLastCommand(*device, lastCommand, completed, succeeded) : VRDX4_ERR_HANDLE;
    });
}
