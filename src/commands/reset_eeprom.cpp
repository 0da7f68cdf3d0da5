/*
 * Resets a chosen target and gives word access to the EEPROM address and data, each through one
 * command on the unit's page. Exports resolve the handle with OnDevice, and the exchange goes
 * through the shared word helpers. Unlike the presence commands, these functions do not test the
 * sensor mode themselves.
 */
#include "commands/reset_eeprom.h"

#include "VRDX4.h"
#include "commands/command_table.h"
#include "commands/word_exchange.h"
#include "registry/call_frame.h"
#include "transport/gateway.h"

namespace vrdx4 {
namespace {

constexpr int32_t kLastResetTarget = 4;

// Targets 0 to 4 are accepted. The range is tested before the cast to 16 bits, since 65536 would
// otherwise be sent as target 0.
int32_t Reset(CVRDX4Control* device, int32_t target) {
    if (target < 0 || target > kLastResetTarget) {
        return VRDX4_ERR_PARAM;
    }
    return WriteWord(device, kPageUnit, kCodeReset, static_cast<uint16_t>(target));
}

}  // namespace
}  // namespace vrdx4

namespace vrdx4 {

int32_t EachReset(CVRDX4Control* device, int32_t target) { return Reset(device, target); }

// A null output gives VRDX4_ERR_FAIL. A failed read leaves 0, so check the result before using the
// address.
int32_t GetEEPROMAddress(CVRDX4Control* device, uint16_t* address) {
    return ReadWordInto(device, kPageUnit, kCodeEepromAddress, address);
}

int32_t SetEEPROMAddress(CVRDX4Control* device, uint16_t address) {
    return WriteWord(device, kPageUnit, kCodeEepromAddress, address);
}

// Takes no address: address and data are separate commands and need separate calls.
int32_t GetEEPROMData(CVRDX4Control* device, uint16_t* data) {
    return ReadWordInto(device, kPageUnit, kCodeEepromData, data);
}

int32_t SetEEPROMData(CVRDX4Control* device, uint16_t data) {
    return WriteWord(device, kPageUnit, kCodeEepromData, data);
}

}  // namespace vrdx4

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4C_EachReset(int32_t handle, int32_t target) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::EachReset(device, target); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetEEPROMAddress(int32_t handle, uint16_t* address) {
    return vrdx4::OnDevice(handle,
                           [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetEEPROMAddress(device, address); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetEEPROMAddress(int32_t handle, uint16_t address) {
    return vrdx4::OnDevice(handle,
                           [&](vrdx4::CVRDX4Control* device) { return vrdx4::SetEEPROMAddress(device, address); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetEEPROMData(int32_t handle, uint16_t* data) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetEEPROMData(device, data); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetEEPROMData(int32_t handle, uint16_t data) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::SetEEPROMData(device, data); });
}
}
