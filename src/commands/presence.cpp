/*
 * Drives the human-presence sensor in three layers: exports resolve a handle with OnDevice, the
 * named functions in vrdx4 pass the call on, and helpers in the unnamed namespace check the sensor
 * mode and do the exchange. The commands fall into two groups with opposite conditions: switch,
 * status and mode are refused in sensor mode 1, corrections and measurements in sensor mode 0. A
 * caller who needs both must change the sensor mode in between. A measurement takes two calls, a
 * start and a later read under the same code, and nothing here waits between them.
 */
#include "commands/presence.h"

#include <array>

#include "VRDX4.h"
#include "commands/codecs.h"
#include "commands/command_rules.h"
#include "commands/command_table.h"
#include "commands/word_exchange.h"
#include "registry/call_frame.h"
#include "transport/gateway.h"

namespace vrdx4 {
namespace {

// The everyday controls, on the unit's page, are refused in sensor mode 1.
constexpr int32_t kControlsRefusedMode = 1;

// Measurements and correction records, on the sensor-mode page, are refused in sensor mode 0.
constexpr int32_t kMeasurementsRefusedMode = 0;
constexpr size_t kStartBytes = 2;

// Serves both status and mode: it caps what the two getters accept from the unit and is the upper
// limit in SetMode, so changing it moves all three.
constexpr uint8_t kLargestReportedValue = 3;
// Equals 65535 in an int32_t, not -1, and lies outside the range of a byte, so it cannot collide
// with a decoded value.
constexpr int32_t kUnknownStatus = 0xFFFF;

bool ControlsRefused(CVRDX4Control* device) { return RefusedInSensorMode(device, kControlsRefusedMode); }
bool MeasurementsRefused(CVRDX4Control* device) { return RefusedInSensorMode(device, kMeasurementsRefusedMode); }

// Reads the control's low byte into the output: `preset` until a read succeeds, then the byte
// through `decode`.
template <class Decode>
int32_t ReadControl(CVRDX4Control* device, uint8_t code, int32_t* value, int32_t preset, Decode decode) {
    // The mode check comes before the null check and the preset, so a refused call returns
    // VRDX4_ERR_NOT_AVAILABLE even for a null output and leaves a valid one unchanged.
    if (ControlsRefused(device)) {
        return VRDX4_ERR_NOT_AVAILABLE;
    }
    if (!value) {
        return VRDX4_ERR_FAIL;
    }
    *value = preset;
    // Two bytes are requested, but only the first, the low one, reaches decode: a reply of 02 01
    // is decoded as 2.
    std::array<uint8_t, 2> reply{};
    const int32_t result = ReadCommand(device, kPageUnit, code, reply);
    if (result == VRDX4_OK) {
        *value = decode(reply[0]);
    }
    return result;
}

// Any non-zero low byte becomes 1, so a reply of 05 00 gives 1 while 00 01 gives 0.
int32_t GetOnOff(CVRDX4Control* device, int32_t* flag) {
    return ReadControl(device, kCodePresenceOnOff, flag, 0, [](uint8_t low) { return low != 0 ? 1 : 0; });
}

// Values 0 to 3 pass through and 4 to 255 become 0xFFFF. The preset is the same number, so only
// the result code tells a failed read from an unexpected status.
int32_t GetStatus(CVRDX4Control* device, int32_t* status) {
    return ReadControl(device, kCodePresenceStatus, status, kUnknownStatus,
                       [](uint8_t low) { return low <= kLargestReportedValue ? int32_t{low} : kUnknownStatus; });
}

// Here an unexpected value falls back to 0, the same as after a failed read: a low byte of 3 gives
// 3, a low byte of 4 gives 0.
int32_t GetMode(CVRDX4Control* device, int32_t* mode) {
    return ReadControl(device, kCodePresenceMode, mode, 0,
                       [](uint8_t low) { return low <= kLargestReportedValue ? int32_t{low} : 0; });
}

// Stricter than SetMode: a flag of 2 is rejected with VRDX4_ERR_PARAM, and nothing is written.
int32_t SetOnOff(CVRDX4Control* device, int32_t flag) {
    if (ControlsRefused(device)) {
        return VRDX4_ERR_NOT_AVAILABLE;
    }
    if (flag != 0 && flag != 1) {
        return VRDX4_ERR_PARAM;
    }
    return WriteWord(device, kPageUnit, kCodePresenceOnOff, static_cast<uint16_t>(flag));
}

// Any mode other than 1 to 3 is sent as 0.
int32_t SetMode(CVRDX4Control* device, int32_t mode) {
    if (ControlsRefused(device)) {
        return VRDX4_ERR_NOT_AVAILABLE;
    }
    // The range is tested on the full 32-bit value before the cast; otherwise 65537 would be cut
    // to 1 and pass for a known mode. With this test it is sent as 0.
    const bool known = mode >= 1 && mode <= kLargestReportedValue;
    return WriteWord(device, kPageUnit, kCodePresenceMode, known ? static_cast<uint16_t>(mode) : uint16_t{0});
}

// One record carries both words, the first at byte 0 and the second at byte 2, low byte first: 34
// 12 78 56 gives 0x1234 and 0x5678. Either output may be null.
int32_t GetCorrection(CVRDX4Control* device, uint8_t code, uint16_t* first, uint16_t* second) {
    if (MeasurementsRefused(device)) {
        return VRDX4_ERR_NOT_AVAILABLE;
    }
    std::array<uint8_t, 4> record{};
    const int32_t result = ReadCommand(device, kPageUnitMode, code, record);
    if (result == VRDX4_OK) {
        if (first) *first = GetWord(record, 0);
        if (second) *second = GetWord(record, 2);
    }
    return result;
}

// Both words are replaced together. To change only one, read the record first and pass the other
// value back.
int32_t SetCorrection(CVRDX4Control* device, uint8_t code, uint16_t first, uint16_t second) {
    if (MeasurementsRefused(device)) {
        return VRDX4_ERR_NOT_AVAILABLE;
    }
    std::array<uint8_t, 4> record{};
    PutWord(record, 0, first);
    PutWord(record, 2, second);
    return WriteCommand(device, kPageUnitMode, code, record);
}

// Returns the result of the start command without fetching a value; that takes a separate
// GetMeasurement call with the same code.
int32_t StartMeasurement(CVRDX4Control* device, uint8_t code) {
    if (MeasurementsRefused(device)) {
        return VRDX4_ERR_NOT_AVAILABLE;
    }
    return WriteStart(device, kPageUnitMode, code, kStartBytes);
}

// Past the mode check, ReadWordInto rejects a null output and sets the value to 0 before reading,
// so a failed read leaves 0 and not an older number.
int32_t GetMeasurement(CVRDX4Control* device, uint8_t code, uint16_t* value) {
    if (MeasurementsRefused(device)) {
        return VRDX4_ERR_NOT_AVAILABLE;
    }
    return ReadWordInto(device, kPageUnitMode, code, value);
}

}  // namespace
}  // namespace vrdx4

namespace vrdx4 {

int32_t GetHumanDetectOnOff(CVRDX4Control* device, int32_t* flag) { return GetOnOff(device, flag); }

int32_t SetHumanDetectOnOff(CVRDX4Control* device, int32_t flag) { return SetOnOff(device, flag); }

int32_t GetHumanDetectStatus(CVRDX4Control* device, int32_t* status) { return GetStatus(device, status); }

int32_t GetHumanDetectMode(CVRDX4Control* device, int32_t* mode) { return GetMode(device, mode); }

int32_t SetHumanDetectMode(CVRDX4Control* device, int32_t mode) { return SetMode(device, mode); }

// Short and long corrections differ only in the command code; getter and setter of a pair must
// name the same one.
int32_t GetHumanDetectCorrectionShort(CVRDX4Control* device, uint16_t* first, uint16_t* second) {
    return GetCorrection(device, kCodePresenceCorrectionShort, first, second);
}

int32_t SetHumanDetectCorrectionShort(CVRDX4Control* device, uint16_t first, uint16_t second) {
    return SetCorrection(device, kCodePresenceCorrectionShort, first, second);
}

int32_t GetHumanDetectCorrectionLong(CVRDX4Control* device, uint16_t* first, uint16_t* second) {
    return GetCorrection(device, kCodePresenceCorrectionLong, first, second);
}

int32_t SetHumanDetectCorrectionLong(CVRDX4Control* device, uint16_t first, uint16_t second) {
    return SetCorrection(device, kCodePresenceCorrectionLong, first, second);
}

int32_t StartHumanDetectMeasureVolt(CVRDX4Control* device) { return StartMeasurement(device, kCodePresenceVolt); }

int32_t GetHumanDetectResultVolt(CVRDX4Control* device, uint16_t* volt) {
    return GetMeasurement(device, kCodePresenceVolt, volt);
}

int32_t StartHumanDetectMeasureDistance(CVRDX4Control* device) {
    return StartMeasurement(device, kCodePresenceDistance);
}

int32_t GetHumanDetectResultDistance(CVRDX4Control* device, uint16_t* distance) {
    return GetMeasurement(device, kCodePresenceDistance, distance);
}

}  // namespace vrdx4

extern "C" {

// The exports add only the handle lookup: checks on arguments and sensor mode sit in the helpers,
// so C++ callers of the vrdx4 functions get the same treatment.
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectOnOff(int32_t handle, int32_t* flag) {
    return vrdx4::OnDevice(handle,
                           [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetHumanDetectOnOff(device, flag); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetHumanDetectOnOff(int32_t handle, int32_t flag) {
    return vrdx4::OnDevice(handle,
                           [&](vrdx4::CVRDX4Control* device) { return vrdx4::SetHumanDetectOnOff(device, flag); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectStatus(int32_t handle, int32_t* status) {
    return vrdx4::OnDevice(handle,
                           [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetHumanDetectStatus(device, status); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectMode(int32_t handle, int32_t* mode) {
    return vrdx4::OnDevice(handle,
                           [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetHumanDetectMode(device, mode); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetHumanDetectMode(int32_t handle, int32_t mode) {
    return vrdx4::OnDevice(handle,
                           [&](vrdx4::CVRDX4Control* device) { return vrdx4::SetHumanDetectMode(device, mode); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectCorrectionShort(int32_t handle, uint16_t* first, uint16_t* second) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetHumanDetectCorrectionShort(device, first, second);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetHumanDetectCorrectionShort(int32_t handle, uint16_t first, uint16_t second) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::SetHumanDetectCorrectionShort(device, first, second);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectCorrectionLong(int32_t handle, uint16_t* first, uint16_t* second) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetHumanDetectCorrectionLong(device, first, second);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetHumanDetectCorrectionLong(int32_t handle, uint16_t first, uint16_t second) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::SetHumanDetectCorrectionLong(device, first, second);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_StartHumanDetectMeasureVolt(int32_t handle) {
    return vrdx4::OnDevice(handle,
                           [&](vrdx4::CVRDX4Control* device) { return vrdx4::StartHumanDetectMeasureVolt(device); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectResultVolt(int32_t handle, uint16_t* volt) {
    return vrdx4::OnDevice(handle,
                           [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetHumanDetectResultVolt(device, volt); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_StartHumanDetectMeasureDistance(int32_t handle) {
    return vrdx4::OnDevice(
        handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::StartHumanDetectMeasureDistance(device); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectResultDistance(int32_t handle, uint16_t* distance) {
    return vrdx4::OnDevice(
        handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetHumanDetectResultDistance(device, distance); });
}
}
