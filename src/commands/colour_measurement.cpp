/*
 * Starts colour measurements, the zero calibration and the jig count, and reads back their state
 * and results. Starting and reading are separate calls, and nothing here waits for a measurement
 * to finish or enforces an order. For each of the three, one command code serves both ways: a
 * write starts it, a read returns its mode, result or presence flag. Measured values come back as
 * three decimal texts in one reply, which both result calls decode through ReadMeasureResult.
 */
#include "commands/colour_measurement.h"

#include <array>

#include "VRDX4.h"
#include "commands/codecs.h"
#include "commands/command_rules.h"
#include "commands/command_table.h"
#include "commands/word_exchange.h"
#include "registry/call_frame.h"

namespace vrdx4 {
namespace {

// Lies outside the range of a byte, so it cannot be mistaken for a value the unit sent.
constexpr int32_t kUnknownValue = 0xFFFF;
// Bounds both the modes that can be started and those reported as known.
constexpr int32_t kLastMeasureMode = 2;
// Zero bytes that WriteStart sends on the monitor channel; the serial line gets no payload.
constexpr size_t kZeroCalibMonitorPayload = 2;

// Three 11-character decimal texts at fixed offsets; the bytes between them are not examined.
constexpr size_t kMeasureReplySize = 35;
// Each text is 11 bytes with one byte between, hence steps of 12. The last one covers bytes 24 to
// 34 and ends the 35-byte reply exactly.
constexpr std::array<size_t, 3> kFieldOffsets = {0, 12, 24};

// Any output may be null and is then skipped. On a failed read none is written; after a good one,
// a field without digits gives 0.0.
int32_t ReadMeasureResult(CVRDX4Control* device, uint16_t page, uint8_t code, double* first, double* second,
                          double* third) {
    std::array<uint8_t, kMeasureReplySize> reply{};
    const int32_t result = ReadCommand(device, page, code, reply);
    if (result != 0) {
        return result;
    }
    const std::array<double*, 3> outputs = {first, second, third};
    for (size_t field = 0; field < outputs.size(); ++field) {
        if (outputs[field]) {
            *outputs[field] = ParseDecimalText(reply, kFieldOffsets[field]);
        }
    }
    return result;
}

// The range check also keeps the cast to a byte lossless.
int32_t StartMeasure(CVRDX4Control* device, int32_t mode) {
    if (mode < 0 || mode > kLastMeasureMode) {
        return VRDX4_ERR_PARAM;
    }
    return WriteWord(device, kPageUnit, kCodeMeasureStart, static_cast<uint8_t>(mode));
}

// Passes one zero word whatever the communication path, unlike the zero calibration, whose payload
// depends on it.
int32_t StartJigCount(CVRDX4Control* device) {
    constexpr std::array<uint8_t, kWordSize> kZeros{};
    return WriteCommand(device, kPageColourData, kCodeJigCountStart, kZeros);
}

// 0xFFFF before the exchange; after a read the low byte if it is one of 0..lastKnown, else 0xFFFF.
int32_t GetEnumeration(CVRDX4Control* device, uint8_t code, int32_t lastKnown, int32_t* output) {
    if (!output) {
        return VRDX4_ERR_FAIL;
    }
    *output = kUnknownValue;
    uint8_t value = 0;
    // With lastKnown 2, a reply of 2 is passed on and a reply of 3 becomes 0xFFFF. A failed read
    // leaves 0xFFFF as well, so callers need the result to tell an unknown value from a failure.
    const int32_t result = ReadFlagWord(device, kPageUnit, code, value);
    if (result == 0) {
        *output = value <= lastKnown ? value : kUnknownValue;
    }
    return result;
}

// Reads the code that StartJigCount writes. The output is 0 both when no result is present and
// when the read failed, so the result must be checked first.
int32_t ExistJigCountResult(CVRDX4Control* device, int32_t* exists) {
    if (!exists) {
        return VRDX4_ERR_FAIL;
    }
    *exists = 0;
    uint8_t value = 0;
    const int32_t result = ReadFlagWord(device, kPageColourData, kCodeJigCountStart, value);
    if (result == 0) {
        *exists = value != 0 ? 1 : 0;
    }
    return result;
}

}  // namespace
}  // namespace vrdx4

namespace vrdx4 {

int32_t StartColorMeasure(CVRDX4Control* device, int32_t mode) { return StartMeasure(device, mode); }

int32_t GetColorMeasureMode(CVRDX4Control* device, int32_t* mode) {
    return GetEnumeration(device, kCodeMeasureStart, kLastMeasureMode, mode);
}

int32_t GetColorMeasureResult(CVRDX4Control* device, double* first, double* second, double* third) {
    return ReadMeasureResult(device, kPageUnit, kCodeMeasureResult, first, second, third);
}

// A device on neither the monitor nor the serial path gets VRDX4_ERR_FAIL and nothing is sent.
int32_t StartColorSensorZeroCalib(CVRDX4Control* device) {
    return WriteStart(device, kPageUnit, kCodeZeroCalib, kZeroCalibMonitorPayload);
}

// Only 0 and 1 are passed on as calibration results; any other reply gives 0xFFFF.
int32_t GetColorSensorZeroCalibResult(CVRDX4Control* device, int32_t* calibResult) {
    return GetEnumeration(device, kCodeZeroCalib, 1, calibResult);
}

int32_t StartColorMeasureXYZCount(CVRDX4Control* device) { return StartJigCount(device); }

int32_t ExistColorXYZCountResult(CVRDX4Control* device, int32_t* exists) { return ExistJigCountResult(device, exists); }

// The reply has the same layout as that of GetColorMeasureResult, but comes from the colour data
// page.
int32_t GetColorXYZCountResult(CVRDX4Control* device, double* x, double* y, double* z) {
    return ReadMeasureResult(device, kPageColourData, kCodeJigCountResult, x, y, z);
}

}  // namespace vrdx4

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4C_StartColorMeasure(int32_t handle, int32_t mode) {
    return vrdx4::OnDevice(handle,
                           [&](vrdx4::CVRDX4Control* device) { return vrdx4::StartColorMeasure(device, mode); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorMeasureMode(int32_t handle, int32_t* mode) {
    return vrdx4::OnDevice(handle,
                           [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetColorMeasureMode(device, mode); });
}

// Null is allowed for each value the caller does not want.
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorMeasureResult(int32_t handle, double* first, double* second,
                                                          double* third) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetColorMeasureResult(device, first, second, third);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_StartColorSensorZeroCalib(int32_t handle) {
    return vrdx4::OnDevice(handle,
                           [&](vrdx4::CVRDX4Control* device) { return vrdx4::StartColorSensorZeroCalib(device); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorZeroCalibResult(int32_t handle, int32_t* calibResult) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetColorSensorZeroCalibResult(device, calibResult);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_StartColorMeasureXYZCount(int32_t handle) {
    return vrdx4::OnDevice(handle,
                           [&](vrdx4::CVRDX4Control* device) { return vrdx4::StartColorMeasureXYZCount(device); });
}

// Unlike the value outputs of the result calls, exists is required: null gives VRDX4_ERR_FAIL.
VRDX4_API int32_t VRDX4_CALL VRDX4C_ExistColorXYZCountResult(int32_t handle, int32_t* exists) {
    return vrdx4::OnDevice(
        handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::ExistColorXYZCountResult(device, exists); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorXYZCountResult(int32_t handle, double* x, double* y, double* z) {
    return vrdx4::OnDevice(
        handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetColorXYZCountResult(device, x, y, z); });
}
}
