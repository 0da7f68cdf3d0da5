#include <array>

#include "VRDX4.h"
#include "api/call_frame.h"
#include "commands/codecs.h"
#include "commands/command_rules.h"
#include "commands/word_exchange.h"
#include "transport/gateway.h"

namespace vrdx4 {
namespace {

constexpr uint8_t kCodeFrontRange = 0x20;
constexpr uint8_t kCodeFrontLux = 0x21;
constexpr uint8_t kCodeUpperLux = 0x22;
constexpr uint8_t kCodeFrontVolt = 0x23;
constexpr uint8_t kCodeUpperVolt = 0x24;

// Zero bytes a start carries on the monitor channel.
constexpr size_t kLuxStartBytes = 4;
constexpr size_t kVoltStartBytes = 2;

int32_t GetFrontRange(DeviceHandle handle, int32_t* range) {
    std::array<uint8_t, 2> reply{};
    const int32_t result = ReadCommand(handle, kPageUnit, kCodeFrontRange, reply);
    if (result == VRDX4_OK && range) {
        *range = reply[0] != 0 ? 1 : 0;
    }
    return result;
}

int32_t SetFrontRange(DeviceHandle handle, int32_t range) {
    if (range != 0 && range != 1) {
        return VRDX4_ERR_PARAM;
    }
    return WriteWord(handle, kPageUnit, kCodeFrontRange, static_cast<uint16_t>(range));
}

int32_t GetLuxResult(DeviceHandle handle, uint8_t code, double* lux) {
    if (!lux) {
        return VRDX4_ERR_FAIL;
    }
    *lux = 0.0;
    std::array<uint8_t, 4> reply{};
    const int32_t result = ReadCommand(handle, kPageUnit, code, reply);
    if (result == VRDX4_OK) {
        *lux = GetIntegerHundredths(reply, 0);
    }
    return result;
}

}  // namespace
}  // namespace vrdx4

using vrdx4::kPageUnit;
using vrdx4::NoThrow;

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceSensorRange(int32_t handle, int32_t* range) {
    return NoThrow([&] { return vrdx4::GetFrontRange(handle, range); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetFrontIlluminanceSensorRange(int32_t handle, int32_t range) {
    return NoThrow([&] { return vrdx4::SetFrontRange(handle, range); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_StartFrontIlluminanceMeasureLux(int32_t handle) {
    return NoThrow([&] { return vrdx4::WriteStart(handle, kPageUnit, vrdx4::kCodeFrontLux, vrdx4::kLuxStartBytes); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceResultLux(int32_t handle, double* lux) {
    return NoThrow([&] { return vrdx4::GetLuxResult(handle, vrdx4::kCodeFrontLux, lux); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_StartUpperIlluminanceMeasureLux(int32_t handle) {
    return NoThrow([&] { return vrdx4::WriteStart(handle, kPageUnit, vrdx4::kCodeUpperLux, vrdx4::kLuxStartBytes); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetUpperIlluminanceResultLux(int32_t handle, double* lux) {
    return NoThrow([&] { return vrdx4::GetLuxResult(handle, vrdx4::kCodeUpperLux, lux); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_StartFrontIlluminanceMeasureVolt(int32_t handle) {
    return NoThrow([&] { return vrdx4::WriteStart(handle, kPageUnit, vrdx4::kCodeFrontVolt, vrdx4::kVoltStartBytes); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceResultVolt(int32_t handle, uint16_t* volt) {
    return NoThrow([&] { return vrdx4::ReadWordInto(handle, kPageUnit, vrdx4::kCodeFrontVolt, volt); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_StartUpperIlluminanceMeasureVolt(int32_t handle) {
    return NoThrow([&] { return vrdx4::WriteStart(handle, kPageUnit, vrdx4::kCodeUpperVolt, vrdx4::kVoltStartBytes); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetUpperIlluminanceResultVolt(int32_t handle, uint16_t* volt) {
    return NoThrow([&] { return vrdx4::ReadWordInto(handle, kPageUnit, vrdx4::kCodeUpperVolt, volt); });
}

}
