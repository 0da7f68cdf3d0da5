/*
 * Controls human detection: switching it, choosing its mode, reading its status, measuring its
 * volt and distance values and keeping its two kinds of correction data. Each call runs inside
 * WithBusyFlag. The control getters share GetControl for their null check, and the measurements
 * share MeasureWord. Correction calls first map the kind to a command function, then pass two
 * words to or from it.
 */
#include "VRDX4.h"
#include "api/word_measurement.h"
#include "commands/presence.h"
#include "registry/call_frame.h"

namespace vrdx4 {
namespace {

// The first value may fill a whole 16-bit word, while the second stops at 1023; both limits are
// inclusive.
constexpr uint32_t kLargestFirstCorrection = 0xFFFF;
constexpr uint32_t kLargestSecondCorrection = 1023;
// These are the kinds callers pass in; any other number selects no command.
constexpr int32_t kCorrectionShort = 0;
constexpr int32_t kCorrectionLong = 1;

using ControlRead = int32_t (*)(CVRDX4Control* device, int32_t* value);

// A null output gives VRDX4_ERR_FAIL without running the read, so the read functions passed in
// receive a usable pointer.
int32_t GetControl(CVRDX4Control* device, int32_t* value, ControlRead read) {
    return value ? read(device, value) : VRDX4_ERR_FAIL;
}

using CorrectionWrite = int32_t (*)(CVRDX4Control* device, uint16_t first, uint16_t second);
using CorrectionRead = int32_t (*)(CVRDX4Control* device, uint16_t* first, uint16_t* second);

// Kind 0 gives the short command and kind 1 the long one; kind 2 or -1 gives null, which the
// caller must test before calling through the pointer.
CorrectionWrite CorrectionWriteOf(int32_t kind) {
    return kind == kCorrectionShort  ? SetHumanDetectCorrectionShort
           : kind == kCorrectionLong ? SetHumanDetectCorrectionLong
                                     : nullptr;
}

// The kinds must stay in step with CorrectionWriteOf, or data written under one kind would be read
// back under another.
CorrectionRead CorrectionReadOf(int32_t kind) {
    return kind == kCorrectionShort  ? GetHumanDetectCorrectionShort
           : kind == kCorrectionLong ? GetHumanDetectCorrectionLong
                                     : nullptr;
}

// The values are checked before the kind; an unknown kind is VRDX4_ERR_FAIL here.
int32_t SetCorrection(CVRDX4Control* device, int32_t kind, uint32_t first, uint32_t second) {
    // This check must come before the narrowing casts below: 65536 cast to 16 bits would become 0
    // and be stored as a valid value. With first 70000 and kind 5 the answer is VRDX4_ERR_PARAM,
    // since the kind has not been looked at yet.
    if (first > kLargestFirstCorrection || second > kLargestSecondCorrection) {
        return VRDX4_ERR_PARAM;
    }
    const CorrectionWrite write = CorrectionWriteOf(kind);
    if (!write) {
        return VRDX4_ERR_FAIL;
    }
    // Both casts keep the full value, because neither number can exceed 0xFFFF at this point.
    return write(device, static_cast<uint16_t>(first), static_cast<uint16_t>(second));
}

// An unknown kind is VRDX4_ERR_PARAM here; outputs are written only when the read succeeded.
int32_t GetCorrection(CVRDX4Control* device, int32_t kind, uint32_t* first, uint32_t* second) {
    const CorrectionRead read = CorrectionReadOf(kind);
    if (!read) {
        return VRDX4_ERR_PARAM;
    }
    // The command fills 16-bit words while the caller's outputs are 32 bits wide, so the words are
    // read into locals and widened afterwards.
    uint16_t firstWord = 0;
    uint16_t secondWord = 0;
    const int32_t result = read(device, &firstWord, &secondWord);
    if (result == VRDX4_OK) {
        // Each output is optional; a null one is skipped and the other is still filled.
        if (first) *first = firstWord;
        if (second) *second = secondWord;
    }
    return result;
}

}  // namespace
}  // namespace vrdx4

using vrdx4::WithBusyFlag;

extern "C" {

// The flag goes to the command as given, and the command's result is the answer.
VRDX4_API int32_t VRDX4_CALL VRDX4_SetHumanDetectOnOff(int32_t handle, int32_t flag) {
    return WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::SetHumanDetectOnOff(device, flag); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_GetHumanDetectOnOff(int32_t handle, int32_t* flag) {
    return WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetControl(device, flag, vrdx4::GetHumanDetectOnOff);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_SetHumanDetectMode(int32_t handle, int32_t mode) {
    return WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::SetHumanDetectMode(device, mode); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_GetHumanDetectMode(int32_t handle, int32_t* mode) {
    return WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetControl(device, mode, vrdx4::GetHumanDetectMode);
    });
}

// Status has a getter and no setter here; it shares the null rule of the on/off and mode getters.
VRDX4_API int32_t VRDX4_CALL VRDX4_GetHumanDetectStatus(int32_t handle, int32_t* status) {
    return WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetControl(device, status, vrdx4::GetHumanDetectStatus);
    });
}

// Runs a start and then a read under one WithBusyFlag call, so both steps belong to the same claim
// on the device. A zero output is not proof of a reading; the result code has to be checked.
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureHumanDetectVolt(int32_t handle, uint32_t* volt) {
    return WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::MeasureWord(device, volt, vrdx4::StartHumanDetectMeasureVolt, vrdx4::GetHumanDetectResultVolt);
    });
}

// Same sequence as the volt measurement with its own pair of commands; start and read must be
// passed as a matching pair.
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureHumanDetectDistance(int32_t handle, uint32_t* distance) {
    return WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::MeasureWord(device, distance, vrdx4::StartHumanDetectMeasureDistance,
                                  vrdx4::GetHumanDetectResultDistance);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_SetHumanDetectCorrectionData(int32_t handle, int32_t kind, uint32_t first,
                                                                uint32_t second) {
    return WithBusyFlag(
        handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::SetCorrection(device, kind, first, second); });
}

// A call with both outputs null still reads the device, so it reports whether the kind is known
// and the read works.
VRDX4_API int32_t VRDX4_CALL VRDX4_GetHumanDetectCorrectionData(int32_t handle, int32_t kind, uint32_t* first,
                                                                uint32_t* second) {
    return WithBusyFlag(
        handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetCorrection(device, kind, first, second); });
}
}
