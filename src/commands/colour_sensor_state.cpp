/*
 * Reads and sets the colour sensor's state: serial number, firmware version, arm position, arm
 * counter, warming-up and jig mode. Exports resolve the handle through OnDevice and pass the
 * device to the namespace functions, which do one exchange each, directly or through a helper.
 * Getters refuse a null output before the exchange. Status and flag outputs get a default first
 * and keep it on failure, while the text buffers and the counter are written only after a
 * successful read.
 */
#include "commands/colour_sensor_state.h"

#include <algorithm>
#include <array>
#include <span>

#include "VRDX4.h"
#include "commands/codecs.h"
#include "commands/command_rules.h"
#include "commands/command_table.h"
#include "commands/word_exchange.h"
#include "registry/call_frame.h"

namespace vrdx4 {
namespace {

// These sizes are also the least room the caller's buffer must have, as ReadBytes is given no
// length to check.
constexpr size_t kSensorSerialSize = 8;
constexpr size_t kSensorFirmwareSize = 10;
// Two words, the low one first.
constexpr size_t kCounterSize = 4;

// Given for a failed read and for an arm status that is neither open nor closed.
constexpr int32_t kUnknownValue = 0xFFFF;
constexpr uint8_t kArmOpen = 1;
constexpr uint8_t kArmClosed = 0;
// Jig mode off is sent as 2, not as the caller's 0.
constexpr uint8_t kJigWordOn = 1;
constexpr uint8_t kJigWordOff = 2;

// Bytes passed through as the unit sends them, without a terminator; the buffer is written only
// after a successful read.
template <size_t Size>
int32_t ReadBytes(CVRDX4Control* device, uint8_t code, char* buffer) {
    if (!buffer) {
        return VRDX4_ERR_FAIL;
    }
    std::array<uint8_t, Size> reply{};
    const int32_t result = ReadCommand(device, kPageUnit, code, reply);
    if (result == 0) {
        // The whole reply is copied, zero bytes included. A caller that wants a C string needs one
        // more byte and must set the terminator itself.
        std::copy(reply.begin(), reply.end(), reinterpret_cast<uint8_t*>(buffer));
    }
    return result;
}

// Only 0 and 1 are passed on; a reply of 2 gives 0xFFFF. As a failed read gives 0xFFFF too, the
// result has to be checked.
int32_t GetArmStatus(CVRDX4Control* device, int32_t* status) {
    if (!status) {
        return VRDX4_ERR_FAIL;
    }
    *status = kUnknownValue;
    uint8_t value = 0;
    const int32_t result = ReadFlagWord(device, kPageUnit, kCodeArmStatus, value);
    if (result == 0) {
        *status = value == kArmOpen || value == kArmClosed ? value : kUnknownValue;
    }
    return result;
}

// A flag reply: 0 before the exchange, 1 when the low byte is non-zero.
int32_t GetFlag(CVRDX4Control* device, uint16_t page, uint8_t code, int32_t* flag) {
    if (!flag) {
        return VRDX4_ERR_FAIL;
    }
    *flag = 0;
    uint8_t value = 0;
    const int32_t result = ReadFlagWord(device, page, code, value);
    if (result == 0) {
        *flag = value != 0 ? 1 : 0;
    }
    return result;
}

int32_t SetWarmingUp(CVRDX4Control* device, int32_t flag) {
    if (flag != 0 && flag != 1) {
        return VRDX4_ERR_PARAM;
    }
    return WriteWord(device, kPageUnit, kCodeWarmingUp, static_cast<uint8_t>(flag));
}

// The flag is checked before it is translated; without that check, every value but 1 would switch
// jig mode off.
int32_t SetJigMode(CVRDX4Control* device, int32_t flag) {
    if (flag != 0 && flag != 1) {
        return VRDX4_ERR_PARAM;
    }
    return WriteWord(device, kPageColourData, kCodeJigMode, flag == 1 ? kJigWordOn : kJigWordOff);
}

}  // namespace
}  // namespace vrdx4

namespace vrdx4 {

// The buffer must hold at least 8 characters; no terminator is added.
int32_t GetColorSensorSerialNumber(CVRDX4Control* device, char* serial) {
    return ReadBytes<kSensorSerialSize>(device, kCodeSensorSerial, serial);
}

// The buffer must hold at least 10 characters; no terminator is added.
int32_t GetColorSensorFirmVersion(CVRDX4Control* device, char* version) {
    return ReadBytes<kSensorFirmwareSize>(device, kCodeSensorFirmware, version);
}

int32_t GetColorSensorStatus(CVRDX4Control* device, int32_t* status) { return GetArmStatus(device, status); }

// There is no parameter check: 1 opens the arm and every other value, such as 2 or the 0xFFFF that
// GetColorSensorStatus can return, is sent as closed.
int32_t SetColorSensorStatus(CVRDX4Control* device, int32_t status) {
    return WriteWord(device, kPageUnit, kCodeArmStatus, status == 1 ? kArmOpen : kArmClosed);
}

// The count keeps its old value when the read fails. Words 0x5678 and 0x1234 combine to
// 0x12345678; the high word is widened before the shift so that its top bit does not land in a
// signed type.
int32_t GetArmMoveCounter(CVRDX4Control* device, uint32_t* count) {
    if (!count) {
        return VRDX4_ERR_FAIL;
    }
    std::array<uint8_t, kCounterSize> reply{};
    const int32_t result = ReadCommand(device, kPageUnit, kCodeArmMoveCounter, reply);
    if (result == 0) {
        *count = static_cast<uint32_t>(GetWord(reply, 0)) | static_cast<uint32_t>(GetWord(reply, 2)) << 16;
    }
    return result;
}

int32_t SetArmMoveCounter(CVRDX4Control* device, uint32_t count) {
    // The only setter here that depends on the sensor mode: mode 0 refuses it before anything is
    // sent. A null device passes this check and goes on to WriteCommand.
    if (RefusedInSensorMode(device, 0)) {
        return VRDX4_ERR_NOT_AVAILABLE;
    }
    std::array<uint8_t, kCounterSize> payload{};
    // 0x12345678 is sent as the bytes 78 56 34 12, the order GetArmMoveCounter reads.
    PutWord(payload, 0, static_cast<uint16_t>(count & 0xFFFF));
    PutWord(payload, 2, static_cast<uint16_t>(count >> 16));
    return WriteCommand(device, kPageUnit, kCodeArmMoveCounter, payload);
}

int32_t GetOrbitWarmingUp(CVRDX4Control* device, int32_t* warmingUp) {
    return GetFlag(device, kPageUnit, kCodeWarmingUp, warmingUp);
}

// Accepts 0 or 1 only; other values give VRDX4_ERR_PARAM without an exchange.
int32_t SetOrbitWarmingUp(CVRDX4Control* device, int32_t warmingUp) { return SetWarmingUp(device, warmingUp); }

int32_t GetColorSensorJiguMode(CVRDX4Control* device, int32_t* jigMode) {
    return GetFlag(device, kPageColourData, kCodeJigMode, jigMode);
}

int32_t SetColorSensorJiguMode(CVRDX4Control* device, int32_t jigMode) { return SetJigMode(device, jigMode); }

}  // namespace vrdx4

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorSerialNumber(int32_t handle, char* serial) {
    return vrdx4::OnDevice(
        handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetColorSensorSerialNumber(device, serial); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFirmVersion(int32_t handle, char* version) {
    return vrdx4::OnDevice(
        handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetColorSensorFirmVersion(device, version); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorStatus(int32_t handle, int32_t* status) {
    return vrdx4::OnDevice(handle,
                           [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetColorSensorStatus(device, status); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorStatus(int32_t handle, int32_t status) {
    return vrdx4::OnDevice(handle,
                           [&](vrdx4::CVRDX4Control* device) { return vrdx4::SetColorSensorStatus(device, status); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetArmMoveCounter(int32_t handle, uint32_t* count) {
    return vrdx4::OnDevice(handle,
                           [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetArmMoveCounter(device, count); });
}

// The full 32-bit range is accepted, so no count gives a parameter error.
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetArmMoveCounter(int32_t handle, uint32_t count) {
    return vrdx4::OnDevice(handle,
                           [&](vrdx4::CVRDX4Control* device) { return vrdx4::SetArmMoveCounter(device, count); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetOrbitWarmingUp(int32_t handle, int32_t* warmingUp) {
    return vrdx4::OnDevice(handle,
                           [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetOrbitWarmingUp(device, warmingUp); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetOrbitWarmingUp(int32_t handle, int32_t warmingUp) {
    return vrdx4::OnDevice(handle,
                           [&](vrdx4::CVRDX4Control* device) { return vrdx4::SetOrbitWarmingUp(device, warmingUp); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorJiguMode(int32_t handle, int32_t* jigMode) {
    return vrdx4::OnDevice(
        handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetColorSensorJiguMode(device, jigMode); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorJiguMode(int32_t handle, int32_t jigMode) {
    return vrdx4::OnDevice(
        handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::SetColorSensorJiguMode(device, jigMode); });
}
}
