#include <array>

#include "VRDX4.h"
#include "api/call_frame.h"
#include "commands/codecs.h"
#include "commands/word_exchange.h"

namespace vrdx4 {
namespace {

constexpr uint8_t kCodeGainMode = 0x6b;
constexpr uint8_t kCodeGainSetting = 0x6c;
constexpr size_t kGainFlags = 3;

bool IsFlag(int32_t value) { return value == 0 || value == 1; }

int32_t GetGainMode(DeviceHandle handle, int32_t* mode) {
    if (!mode) {
        return VRDX4_ERR_FAIL;
    }
    *mode = 0;
    uint8_t value = 0;
    const int32_t result = ReadFlagWord(handle, kPageColourData, kCodeGainMode, value);
    if (result == 0) {
        *mode = value != 0 ? 1 : 0;
    }
    return result;
}

int32_t SetGainMode(DeviceHandle handle, int32_t mode) {
    if (!IsFlag(mode)) {
        return VRDX4_ERR_PARAM;
    }
    return WriteWord(handle, kPageColourData, kCodeGainMode, static_cast<uint8_t>(mode));
}

int32_t GetGainSetting(DeviceHandle handle, const std::array<int32_t*, kGainFlags>& flags) {
    std::array<uint8_t, kGainFlags * kWordSize> reply{};
    const int32_t result = ReadCommand(handle, kPageColourData, kCodeGainSetting, reply);
    if (result != 0) {
        return result;
    }
    for (size_t index = 0; index < kGainFlags; ++index) {
        if (flags[index]) {
            *flags[index] = reply[index * kWordSize] != 0 ? 1 : 0;
        }
    }
    return result;
}

int32_t SetGainSetting(DeviceHandle handle, const std::array<int32_t, kGainFlags>& flags) {
    std::array<uint8_t, kGainFlags * kWordSize> payload{};
    for (size_t index = 0; index < kGainFlags; ++index) {
        if (!IsFlag(flags[index])) {
            return VRDX4_ERR_PARAM;
        }
        PutWord(payload, index * kWordSize, static_cast<uint16_t>(flags[index]));
    }
    return WriteCommand(handle, kPageColourData, kCodeGainSetting, payload);
}

}  // namespace
}  // namespace vrdx4

using vrdx4::NoThrow;

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorGainMode(int32_t handle, int32_t* mode) {
    return NoThrow([&] { return vrdx4::GetGainMode(handle, mode); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorGainMode(int32_t handle, int32_t mode) {
    return NoThrow([&] { return vrdx4::SetGainMode(handle, mode); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorGainSetting(int32_t handle, int32_t* flag1, int32_t* flag2,
                                                              int32_t* flag3) {
    return NoThrow([&] { return vrdx4::GetGainSetting(handle, {flag1, flag2, flag3}); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorGainSetting(int32_t handle, int32_t flag1, int32_t flag2,
                                                              int32_t flag3) {
    return NoThrow([&] { return vrdx4::SetGainSetting(handle, {flag1, flag2, flag3}); });
}

}
