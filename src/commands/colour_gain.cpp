/*
 * Reads and writes the gain mode, a single word, and the gain setting, three flag words, on the
 * colour data page. Each export resolves its handle through OnDevice and calls the function of the
 * same name in the namespace, which forwards to a helper. The helpers check the arguments before
 * any exchange and use one command code for both reading and writing an item.
 */
#include "commands/colour_gain.h"

#include <array>

#include "VRDX4.h"
#include "commands/codecs.h"
#include "commands/command_table.h"
#include "commands/word_exchange.h"
#include "registry/call_frame.h"

namespace vrdx4 {
namespace {

// Each flag takes one word, in the reply as in the payload.
constexpr size_t kGainFlags = 3;

// Setters accept exactly 0 or 1, whereas the getters turn any non-zero byte into 1.
bool IsFlag(int32_t value) { return value == 0 || value == 1; }

// The mode is cleared before the exchange, so it reads 0 after a failure too; only the result
// tells the two apart.
int32_t GetGainMode(CVRDX4Control* device, int32_t* mode) {
    if (!mode) {
        return VRDX4_ERR_FAIL;
    }
    *mode = 0;
    uint8_t value = 0;
    const int32_t result = ReadFlagWord(device, kPageColourData, kCodeGainMode, value);
    if (result == 0) {
        *mode = value != 0 ? 1 : 0;
    }
    return result;
}

int32_t SetGainMode(CVRDX4Control* device, int32_t mode) {
    if (!IsFlag(mode)) {
        return VRDX4_ERR_PARAM;
    }
    // The cast loses nothing, since IsFlag has limited the mode to 0 or 1.
    return WriteWord(device, kPageColourData, kCodeGainMode, static_cast<uint8_t>(mode));
}

// Each output is optional: a null pointer skips its flag. Unlike the mode in GetGainMode, the
// outputs stay untouched when the read fails.
int32_t GetGainSetting(CVRDX4Control* device, const std::array<int32_t*, kGainFlags>& flags) {
    std::array<uint8_t, kGainFlags * kWordSize> reply{};
    const int32_t result = ReadCommand(device, kPageColourData, kCodeGainSetting, reply);
    if (result != 0) {
        return result;
    }
    // Only the low byte of each word counts, so a word of 0x0100 reads as 0.
    for (size_t index = 0; index < kGainFlags; ++index) {
        if (flags[index]) {
            *flags[index] = reply[index * kWordSize] != 0 ? 1 : 0;
        }
    }
    return result;
}

// Checking and packing share one loop, but the write comes after it, so a bad third flag means
// that nothing is sent.
int32_t SetGainSetting(CVRDX4Control* device, const std::array<int32_t, kGainFlags>& flags) {
    std::array<uint8_t, kGainFlags * kWordSize> payload{};
    for (size_t index = 0; index < kGainFlags; ++index) {
        if (!IsFlag(flags[index])) {
            return VRDX4_ERR_PARAM;
        }
        PutWord(payload, index * kWordSize, static_cast<uint16_t>(flags[index]));
    }
    return WriteCommand(device, kPageColourData, kCodeGainSetting, payload);
}

}  // namespace
}  // namespace vrdx4

namespace vrdx4 {

int32_t GetColorSensorGainMode(CVRDX4Control* device, int32_t* mode) { return GetGainMode(device, mode); }

int32_t SetColorSensorGainMode(CVRDX4Control* device, int32_t mode) { return SetGainMode(device, mode); }

int32_t GetColorSensorGainSetting(CVRDX4Control* device, int32_t* flag1, int32_t* flag2, int32_t* flag3) {
    return GetGainSetting(device, {flag1, flag2, flag3});
}

int32_t SetColorSensorGainSetting(CVRDX4Control* device, int32_t flag1, int32_t flag2, int32_t flag3) {
    return SetGainSetting(device, {flag1, flag2, flag3});
}

}  // namespace vrdx4

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorGainMode(int32_t handle, int32_t* mode) {
    return vrdx4::OnDevice(handle,
                           [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetColorSensorGainMode(device, mode); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorGainMode(int32_t handle, int32_t mode) {
    return vrdx4::OnDevice(handle,
                           [&](vrdx4::CVRDX4Control* device) { return vrdx4::SetColorSensorGainMode(device, mode); });
}

// Callers may pass null for the flags they do not need.
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorGainSetting(int32_t handle, int32_t* flag1, int32_t* flag2,
                                                              int32_t* flag3) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetColorSensorGainSetting(device, flag1, flag2, flag3);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorGainSetting(int32_t handle, int32_t flag1, int32_t flag2,
                                                              int32_t flag3) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::SetColorSensorGainSetting(device, flag1, flag2, flag3);
    });
}
}
