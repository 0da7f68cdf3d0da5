#include <array>

#include "VRDX4.h"
#include "api/call_frame.h"
#include "commands/codecs.h"
#include "commands/command_rules.h"
#include "commands/word_exchange.h"

namespace vrdx4 {
namespace {

constexpr uint8_t kCodeMeasureStart = 0x65;  // write: start; read: the unit's measurement mode
constexpr uint8_t kCodeMeasureResult = 0x66;
constexpr uint8_t kCodeZeroCalib = 0x67;     // write: start; read: the calibration result
constexpr uint8_t kCodeJigCountStart = 0x69;  // write: start; read: whether a result is present
constexpr uint8_t kCodeJigCountResult = 0x6a;

constexpr int32_t kUnknownValue = 0xFFFF;
constexpr int32_t kLastMeasureMode = 2;
constexpr size_t kZeroCalibMonitorPayload = 2;

// Three 11-character decimal texts at fixed offsets; the bytes between them are not examined.
constexpr size_t kMeasureReplySize = 35;
constexpr std::array<size_t, 3> kFieldOffsets = {0, 12, 24};

int32_t ReadMeasureResult(DeviceHandle handle, uint16_t page, uint8_t code, double* first, double* second,
                          double* third) {
    std::array<uint8_t, kMeasureReplySize> reply{};
    const int32_t result = ReadCommand(handle, page, code, reply);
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

int32_t StartMeasure(DeviceHandle handle, int32_t mode) {
    if (mode < 0 || mode > kLastMeasureMode) {
        return VRDX4_ERR_PARAM;
    }
    return WriteWord(handle, kPageUnit, kCodeMeasureStart, static_cast<uint8_t>(mode));
}

int32_t StartJigCount(DeviceHandle handle) {
    constexpr std::array<uint8_t, kWordSize> kZeros{};
    return WriteCommand(handle, kPageColourData, kCodeJigCountStart, kZeros);
}

// 0xFFFF before the exchange; after a read the low byte if it is one of 0..lastKnown, else 0xFFFF.
int32_t GetEnumeration(DeviceHandle handle, uint8_t code, int32_t lastKnown, int32_t* output) {
    if (!output) {
        return VRDX4_ERR_FAIL;
    }
    *output = kUnknownValue;
    uint8_t value = 0;
    const int32_t result = ReadFlagWord(handle, kPageUnit, code, value);
    if (result == 0) {
        *output = value <= lastKnown ? value : kUnknownValue;
    }
    return result;
}

int32_t ExistJigCountResult(DeviceHandle handle, int32_t* exists) {
    if (!exists) {
        return VRDX4_ERR_FAIL;
    }
    *exists = 0;
    uint8_t value = 0;
    const int32_t result = ReadFlagWord(handle, kPageColourData, kCodeJigCountStart, value);
    if (result == 0) {
        *exists = value != 0 ? 1 : 0;
    }
    return result;
}

}  // namespace
}  // namespace vrdx4

using vrdx4::NoThrow;

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4C_StartColorMeasure(int32_t handle, int32_t mode) {
    return NoThrow([&] { return vrdx4::StartMeasure(handle, mode); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorMeasureMode(int32_t handle, int32_t* mode) {
    return NoThrow([&] {
        return vrdx4::GetEnumeration(handle, vrdx4::kCodeMeasureStart, vrdx4::kLastMeasureMode, mode);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorMeasureResult(int32_t handle, double* first, double* second,
                                                          double* third) {
    return NoThrow([&] {
        return vrdx4::ReadMeasureResult(handle, vrdx4::kPageUnit, vrdx4::kCodeMeasureResult, first, second, third);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_StartColorSensorZeroCalib(int32_t handle) {
    return NoThrow([&] {
        return vrdx4::WriteStart(handle, vrdx4::kPageUnit, vrdx4::kCodeZeroCalib, vrdx4::kZeroCalibMonitorPayload);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorZeroCalibResult(int32_t handle, int32_t* calibResult) {
    return NoThrow([&] { return vrdx4::GetEnumeration(handle, vrdx4::kCodeZeroCalib, 1, calibResult); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_StartColorMeasureXYZCount(int32_t handle) {
    return NoThrow([&] { return vrdx4::StartJigCount(handle); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_ExistColorXYZCountResult(int32_t handle, int32_t* exists) {
    return NoThrow([&] { return vrdx4::ExistJigCountResult(handle, exists); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorXYZCountResult(int32_t handle, double* x, double* y, double* z) {
    return NoThrow([&] {
        return vrdx4::ReadMeasureResult(handle, vrdx4::kPageColourData, vrdx4::kCodeJigCountResult, x, y, z);
    });
}

}
