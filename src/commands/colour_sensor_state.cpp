#include <algorithm>
#include <array>
#include <span>

#include "VRDX4.h"
#include "api/call_frame.h"
#include "commands/codecs.h"
#include "commands/command_rules.h"
#include "commands/word_exchange.h"

namespace vrdx4 {
namespace {

constexpr uint8_t kCodeSensorSerial = 0x61;
constexpr uint8_t kCodeSensorFirmware = 0x62;
constexpr uint8_t kCodeArmStatus = 0x63;
constexpr uint8_t kCodeArmMoveCounter = 0x64;
constexpr uint8_t kCodeWarmingUp = 0x68;
constexpr uint8_t kCodeJigMode = 0x68;  // on the colour data page

constexpr size_t kSensorSerialSize = 8;
constexpr size_t kSensorFirmwareSize = 10;
constexpr size_t kCounterSize = 4;

constexpr int32_t kUnknownValue = 0xFFFF;
constexpr uint8_t kArmOpen = 1;
constexpr uint8_t kArmClosed = 0;
constexpr uint8_t kJigWordOn = 1;
constexpr uint8_t kJigWordOff = 2;

// Bytes passed through as the unit sends them, without a terminator; the buffer is written only
// after a successful read.
template <size_t Size>
int32_t ReadBytes(DeviceHandle handle, uint8_t code, char* buffer) {
    if (!buffer) {
        return VRDX4_ERR_FAIL;
    }
    std::array<uint8_t, Size> reply{};
    const int32_t result = ReadCommand(handle, kPageUnit, code, reply);
    if (result == 0) {
        std::copy(reply.begin(), reply.end(), reinterpret_cast<uint8_t*>(buffer));
    }
    return result;
}

int32_t GetArmStatus(DeviceHandle handle, int32_t* status) {
    if (!status) {
        return VRDX4_ERR_FAIL;
    }
    *status = kUnknownValue;
    uint8_t value = 0;
    const int32_t result = ReadFlagWord(handle, kPageUnit, kCodeArmStatus, value);
    if (result == 0) {
        *status = value == kArmOpen || value == kArmClosed ? value : kUnknownValue;
    }
    return result;
}

int32_t GetArmMoveCounter(DeviceHandle handle, uint32_t* count) {
    if (!count) {
        return VRDX4_ERR_FAIL;
    }
    std::array<uint8_t, kCounterSize> reply{};
    const int32_t result = ReadCommand(handle, kPageUnit, kCodeArmMoveCounter, reply);
    if (result == 0) {
        *count = static_cast<uint32_t>(GetWord(reply, 0)) | static_cast<uint32_t>(GetWord(reply, 2)) << 16;
    }
    return result;
}

int32_t SetArmMoveCounter(DeviceHandle handle, uint32_t count) {
    if (RefusedInSensorMode(handle, 0)) {
        return VRDX4_ERR_NOT_AVAILABLE;
    }
    std::array<uint8_t, kCounterSize> payload{};
    PutWord(payload, 0, static_cast<uint16_t>(count & 0xFFFF));
    PutWord(payload, 2, static_cast<uint16_t>(count >> 16));
    return WriteCommand(handle, kPageUnit, kCodeArmMoveCounter, payload);
}

// A flag reply: 0 before the exchange, 1 when the low byte is non-zero.
int32_t GetFlag(DeviceHandle handle, uint16_t page, uint8_t code, int32_t* flag) {
    if (!flag) {
        return VRDX4_ERR_FAIL;
    }
    *flag = 0;
    uint8_t value = 0;
    const int32_t result = ReadFlagWord(handle, page, code, value);
    if (result == 0) {
        *flag = value != 0 ? 1 : 0;
    }
    return result;
}

int32_t SetWarmingUp(DeviceHandle handle, int32_t flag) {
    if (flag != 0 && flag != 1) {
        return VRDX4_ERR_PARAM;
    }
    return WriteWord(handle, kPageUnit, kCodeWarmingUp, static_cast<uint8_t>(flag));
}

int32_t SetJigMode(DeviceHandle handle, int32_t flag) {
    if (flag != 0 && flag != 1) {
        return VRDX4_ERR_PARAM;
    }
    return WriteWord(handle, kPageColourData, kCodeJigMode, flag == 1 ? kJigWordOn : kJigWordOff);
}

}  // namespace
}  // namespace vrdx4

using vrdx4::NoThrow;

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorSerialNumber(int32_t handle, char* serial) {
    return NoThrow([&] { return vrdx4::ReadBytes<vrdx4::kSensorSerialSize>(handle, vrdx4::kCodeSensorSerial, serial); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFirmVersion(int32_t handle, char* version) {
    return NoThrow(
        [&] { return vrdx4::ReadBytes<vrdx4::kSensorFirmwareSize>(handle, vrdx4::kCodeSensorFirmware, version); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorStatus(int32_t handle, int32_t* status) {
    return NoThrow([&] { return vrdx4::GetArmStatus(handle, status); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorStatus(int32_t handle, int32_t status) {
    return NoThrow([&] {
        return vrdx4::WriteWord(handle, vrdx4::kPageUnit, vrdx4::kCodeArmStatus,
                                    status == 1 ? vrdx4::kArmOpen : vrdx4::kArmClosed);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetArmMoveCounter(int32_t handle, uint32_t* count) {
    return NoThrow([&] { return vrdx4::GetArmMoveCounter(handle, count); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetArmMoveCounter(int32_t handle, uint32_t count) {
    return NoThrow([&] { return vrdx4::SetArmMoveCounter(handle, count); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetOrbitWarmingUp(int32_t handle, int32_t* warmingUp) {
    return NoThrow([&] { return vrdx4::GetFlag(handle, vrdx4::kPageUnit, vrdx4::kCodeWarmingUp, warmingUp); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetOrbitWarmingUp(int32_t handle, int32_t warmingUp) {
    return NoThrow([&] { return vrdx4::SetWarmingUp(handle, warmingUp); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorJiguMode(int32_t handle, int32_t* jigMode) {
    return NoThrow([&] { return vrdx4::GetFlag(handle, vrdx4::kPageColourData, vrdx4::kCodeJigMode, jigMode); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorJiguMode(int32_t handle, int32_t jigMode) {
    return NoThrow([&] { return vrdx4::SetJigMode(handle, jigMode); });
}

}
