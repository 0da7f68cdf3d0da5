/*
 * Passes a reset target to EachReset inside WithBusyFlag and returns its result unchanged.
 */
#include "VRDX4.h"
#include "commands/reset_eeprom.h"
#include "registry/call_frame.h"

extern "C" VRDX4_API int32_t VRDX4_CALL VRDX4_Reset(int32_t handle, int32_t target) {
    return vrdx4::WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::EachReset(device, target); });
}
