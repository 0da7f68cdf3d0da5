#include <array>

#include "VRDX4.h"
#include "api/call_frame.h"
#include "commands/codecs.h"
#include "commands/command_rules.h"
#include "commands/word_exchange.h"
#include "transport/gateway.h"

namespace vrdx4 {
namespace {

// Everyday controls on the unit's page, refused in sensor mode 1.
constexpr uint8_t kCodeOnOff = 0x40;
constexpr uint8_t kCodeStatus = 0x41;
constexpr uint8_t kCodeMode = 0x42;
constexpr int32_t kControlsRefusedMode = 1;

// Measurements and correction records on the sensor-mode page, refused in sensor mode 0.
constexpr uint8_t kCodeCorrectionShort = 0x41;
constexpr uint8_t kCodeCorrectionLong = 0x42;
constexpr uint8_t kCodeVolt = 0x43;
constexpr uint8_t kCodeDistance = 0x44;
constexpr int32_t kMeasurementsRefusedMode = 0;
constexpr size_t kStartBytes = 2;

constexpr uint8_t kLargestReportedValue = 3;
constexpr int32_t kUnknownStatus = 0xFFFF;

bool ControlsRefused(DeviceHandle handle) { return RefusedInSensorMode(handle, kControlsRefusedMode); }
bool MeasurementsRefused(DeviceHandle handle) { return RefusedInSensorMode(handle, kMeasurementsRefusedMode); }

// Reads the control's low byte into the output: `preset` until a read succeeds, then the byte
// through `decode`.
template <class Decode>
int32_t ReadControl(DeviceHandle handle, uint8_t code, int32_t* value, int32_t preset, Decode decode) {
    if (ControlsRefused(handle)) {
        return VRDX4_ERR_NOT_AVAILABLE;
    }
    if (!value) {
        return VRDX4_ERR_FAIL;
    }
    *value = preset;
    std::array<uint8_t, 2> reply{};
    const int32_t result = ReadCommand(handle, kPageUnit, code, reply);
    if (result == VRDX4_OK) {
        *value = decode(reply[0]);
    }
    return result;
}

int32_t GetOnOff(DeviceHandle handle, int32_t* flag) {
    return ReadControl(handle, kCodeOnOff, flag, 0, [](uint8_t low) { return low != 0 ? 1 : 0; });
}

int32_t GetStatus(DeviceHandle handle, int32_t* status) {
    return ReadControl(handle, kCodeStatus, status, kUnknownStatus,
                       [](uint8_t low) { return low <= kLargestReportedValue ? int32_t{low} : kUnknownStatus; });
}

int32_t GetMode(DeviceHandle handle, int32_t* mode) {
    return ReadControl(handle, kCodeMode, mode, 0,
                       [](uint8_t low) { return low <= kLargestReportedValue ? int32_t{low} : 0; });
}

int32_t SetOnOff(DeviceHandle handle, int32_t flag) {
    if (ControlsRefused(handle)) {
        return VRDX4_ERR_NOT_AVAILABLE;
    }
    if (flag != 0 && flag != 1) {
        return VRDX4_ERR_PARAM;
    }
    return WriteWord(handle, kPageUnit, kCodeOnOff, static_cast<uint16_t>(flag));
}

// Any mode other than 1 to 3 is sent as 0.
int32_t SetMode(DeviceHandle handle, int32_t mode) {
    if (ControlsRefused(handle)) {
        return VRDX4_ERR_NOT_AVAILABLE;
    }
    const bool known = mode >= 1 && mode <= kLargestReportedValue;
    return WriteWord(handle, kPageUnit, kCodeMode, known ? static_cast<uint16_t>(mode) : uint16_t{0});
}

int32_t GetCorrection(DeviceHandle handle, uint8_t code, uint16_t* first, uint16_t* second) {
    if (MeasurementsRefused(handle)) {
        return VRDX4_ERR_NOT_AVAILABLE;
    }
    std::array<uint8_t, 4> record{};
    const int32_t result = ReadCommand(handle, kPageUnitMode, code, record);
    if (result == VRDX4_OK) {
        if (first) *first = GetWord(record, 0);
        if (second) *second = GetWord(record, 2);
    }
    return result;
}

int32_t SetCorrection(DeviceHandle handle, uint8_t code, uint16_t first, uint16_t second) {
    if (MeasurementsRefused(handle)) {
        return VRDX4_ERR_NOT_AVAILABLE;
    }
    std::array<uint8_t, 4> record{};
    PutWord(record, 0, first);
    PutWord(record, 2, second);
    return WriteCommand(handle, kPageUnitMode, code, record);
}

int32_t StartMeasurement(DeviceHandle handle, uint8_t code) {
    if (MeasurementsRefused(handle)) {
        return VRDX4_ERR_NOT_AVAILABLE;
    }
    return WriteStart(handle, kPageUnitMode, code, kStartBytes);
}

int32_t GetMeasurement(DeviceHandle handle, uint8_t code, uint16_t* value) {
    if (MeasurementsRefused(handle)) {
        return VRDX4_ERR_NOT_AVAILABLE;
    }
    return ReadWordInto(handle, kPageUnitMode, code, value);
}

}  // namespace
}  // namespace vrdx4

using vrdx4::NoThrow;

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectOnOff(int32_t handle, int32_t* flag) {
    return NoThrow([&] { return vrdx4::GetOnOff(handle, flag); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetHumanDetectOnOff(int32_t handle, int32_t flag) {
    return NoThrow([&] { return vrdx4::SetOnOff(handle, flag); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectStatus(int32_t handle, int32_t* status) {
    return NoThrow([&] { return vrdx4::GetStatus(handle, status); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectMode(int32_t handle, int32_t* mode) {
    return NoThrow([&] { return vrdx4::GetMode(handle, mode); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetHumanDetectMode(int32_t handle, int32_t mode) {
    return NoThrow([&] { return vrdx4::SetMode(handle, mode); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectCorrectionShort(int32_t handle, uint16_t* first, uint16_t* second) {
    return NoThrow([&] { return vrdx4::GetCorrection(handle, vrdx4::kCodeCorrectionShort, first, second); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetHumanDetectCorrectionShort(int32_t handle, uint16_t first, uint16_t second) {
    return NoThrow([&] { return vrdx4::SetCorrection(handle, vrdx4::kCodeCorrectionShort, first, second); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectCorrectionLong(int32_t handle, uint16_t* first, uint16_t* second) {
    return NoThrow([&] { return vrdx4::GetCorrection(handle, vrdx4::kCodeCorrectionLong, first, second); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetHumanDetectCorrectionLong(int32_t handle, uint16_t first, uint16_t second) {
    return NoThrow([&] { return vrdx4::SetCorrection(handle, vrdx4::kCodeCorrectionLong, first, second); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_StartHumanDetectMeasureVolt(int32_t handle) {
    return NoThrow([&] { return vrdx4::StartMeasurement(handle, vrdx4::kCodeVolt); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectResultVolt(int32_t handle, uint16_t* volt) {
    return NoThrow([&] { return vrdx4::GetMeasurement(handle, vrdx4::kCodeVolt, volt); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_StartHumanDetectMeasureDistance(int32_t handle) {
    return NoThrow([&] { return vrdx4::StartMeasurement(handle, vrdx4::kCodeDistance); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectResultDistance(int32_t handle, uint16_t* distance) {
    return NoThrow([&] { return vrdx4::GetMeasurement(handle, vrdx4::kCodeDistance, distance); });
}

}
