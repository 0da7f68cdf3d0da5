#include "VRDX4.h"
#include "api/call_frame.h"
#include "api/word_measurement.h"

namespace vrdx4 {
namespace {

constexpr uint32_t kLargestFirstCorrection = 0xFFFF;
constexpr uint32_t kLargestSecondCorrection = 1023;
constexpr int32_t kCorrectionShort = 0;
constexpr int32_t kCorrectionLong = 1;

using ControlRead = int32_t(VRDX4_CALL*)(int32_t handle, int32_t* value);

int32_t GetControl(DeviceHandle handle, int32_t* value, ControlRead read) {
    return value ? read(handle, value) : VRDX4_ERR_FAIL;
}

using CorrectionWrite = int32_t(VRDX4_CALL*)(int32_t handle, uint16_t first, uint16_t second);
using CorrectionRead = int32_t(VRDX4_CALL*)(int32_t handle, uint16_t* first, uint16_t* second);

CorrectionWrite CorrectionWriteOf(int32_t kind) {
    return kind == kCorrectionShort  ? VRDX4C_SetHumanDetectCorrectionShort
           : kind == kCorrectionLong ? VRDX4C_SetHumanDetectCorrectionLong
                                     : nullptr;
}

CorrectionRead CorrectionReadOf(int32_t kind) {
    return kind == kCorrectionShort  ? VRDX4C_GetHumanDetectCorrectionShort
           : kind == kCorrectionLong ? VRDX4C_GetHumanDetectCorrectionLong
                                     : nullptr;
}

// The values are checked before the kind; an unknown kind is VRDX4_ERR_FAIL here.
int32_t SetCorrection(DeviceHandle handle, int32_t kind, uint32_t first, uint32_t second) {
    if (first > kLargestFirstCorrection || second > kLargestSecondCorrection) {
        return VRDX4_ERR_PARAM;
    }
    const CorrectionWrite write = CorrectionWriteOf(kind);
    if (!write) {
        return VRDX4_ERR_FAIL;
    }
    return write(handle, static_cast<uint16_t>(first), static_cast<uint16_t>(second));
}

// An unknown kind is VRDX4_ERR_PARAM here; outputs are written only when the read succeeded.
int32_t GetCorrection(DeviceHandle handle, int32_t kind, uint32_t* first, uint32_t* second) {
    const CorrectionRead read = CorrectionReadOf(kind);
    if (!read) {
        return VRDX4_ERR_PARAM;
    }
    uint16_t firstWord = 0;
    uint16_t secondWord = 0;
    const int32_t result = read(handle, &firstWord, &secondWord);
    if (result == VRDX4_OK) {
        if (first) *first = firstWord;
        if (second) *second = secondWord;
    }
    return result;
}

}  // namespace
}  // namespace vrdx4

using vrdx4::WithBusyFlag;

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4_SetHumanDetectOnOff(int32_t handle, int32_t flag) {
    return WithBusyFlag(handle, [&] { return VRDX4C_SetHumanDetectOnOff(handle, flag); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_GetHumanDetectOnOff(int32_t handle, int32_t* flag) {
    return WithBusyFlag(handle, [&] { return vrdx4::GetControl(handle, flag, VRDX4C_GetHumanDetectOnOff); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_SetHumanDetectMode(int32_t handle, int32_t mode) {
    return WithBusyFlag(handle, [&] { return VRDX4C_SetHumanDetectMode(handle, mode); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_GetHumanDetectMode(int32_t handle, int32_t* mode) {
    return WithBusyFlag(handle, [&] { return vrdx4::GetControl(handle, mode, VRDX4C_GetHumanDetectMode); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_GetHumanDetectStatus(int32_t handle, int32_t* status) {
    return WithBusyFlag(handle, [&] { return vrdx4::GetControl(handle, status, VRDX4C_GetHumanDetectStatus); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureHumanDetectVolt(int32_t handle, uint32_t* volt) {
    return WithBusyFlag(handle, [&] {
        return vrdx4::MeasureWord(handle, volt, VRDX4C_StartHumanDetectMeasureVolt, VRDX4C_GetHumanDetectResultVolt);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureHumanDetectDistance(int32_t handle, uint32_t* distance) {
    return WithBusyFlag(handle, [&] {
        return vrdx4::MeasureWord(handle, distance, VRDX4C_StartHumanDetectMeasureDistance,
                                  VRDX4C_GetHumanDetectResultDistance);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_SetHumanDetectCorrectionData(int32_t handle, int32_t kind, uint32_t first,
                                                                uint32_t second) {
    return WithBusyFlag(handle, [&] { return vrdx4::SetCorrection(handle, kind, first, second); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_GetHumanDetectCorrectionData(int32_t handle, int32_t kind, uint32_t* first,
                                                                uint32_t* second) {
    return WithBusyFlag(handle, [&] { return vrdx4::GetCorrection(handle, kind, first, second); });
}

}
