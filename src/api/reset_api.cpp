#include "VRDX4.h"
#include "api/call_frame.h"

extern "C" VRDX4_API int32_t VRDX4_CALL VRDX4_Reset(int32_t handle, int32_t target) {
    return vrdx4::WithBusyFlag(handle, [&] { return VRDX4C_EachReset(handle, target); });
}
