#include "VRDX4.h"
#include "api/call_frame.h"
#include "commands/word_exchange.h"
#include "transport/gateway.h"

namespace vrdx4 {
namespace {

constexpr uint8_t kCodeReset = 0x04;
constexpr uint8_t kCodeEepromAddress = 0x05;
constexpr uint8_t kCodeEepromData = 0x06;
constexpr int32_t kLastResetTarget = 4;

int32_t Reset(DeviceHandle handle, int32_t target) {
    if (target < 0 || target > kLastResetTarget) {
        return VRDX4_ERR_PARAM;
    }
    return WriteWord(handle, kPageUnit, kCodeReset, static_cast<uint16_t>(target));
}

}  // namespace
}  // namespace vrdx4

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4C_EachReset(int32_t handle, int32_t target) {
    return vrdx4::NoThrow([&] { return vrdx4::Reset(handle, target); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetEEPROMAddress(int32_t handle, uint16_t* address) {
    return vrdx4::NoThrow([&] { return vrdx4::ReadWordInto(handle, vrdx4::kPageUnit, vrdx4::kCodeEepromAddress, address); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetEEPROMAddress(int32_t handle, uint16_t address) {
    return vrdx4::NoThrow([&] { return vrdx4::WriteWord(handle, vrdx4::kPageUnit, vrdx4::kCodeEepromAddress, address); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetEEPROMData(int32_t handle, uint16_t* data) {
    return vrdx4::NoThrow([&] { return vrdx4::ReadWordInto(handle, vrdx4::kPageUnit, vrdx4::kCodeEepromData, data); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetEEPROMData(int32_t handle, uint16_t data) {
    return vrdx4::NoThrow([&] { return vrdx4::WriteWord(handle, vrdx4::kPageUnit, vrdx4::kCodeEepromData, data); });
}

}
