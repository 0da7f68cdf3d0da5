/*
 * Reads and writes single points of the illuminance sensor correction, each a pair of lux and
 * volt. The front sensor's points are chosen by range and level, the upper sensor's by level
 * alone. A selector is first turned into an optional command code, and SetPoint or GetPoint then
 * uses that code inside WithBusyFlag. An unknown selector gives an empty code, so it never reaches
 * the device.
 */
#include <optional>

#include "VRDX4.h"
#include "commands/command_table.h"
#include "commands/illuminance_correction.h"
#include "registry/call_frame.h"

namespace vrdx4 {
namespace {

// Both limits are inclusive: 4000.0 lux with 1023 volt is accepted, while 1024 volt is refused.
constexpr double kLargestPointLux = 4000.0;
constexpr uint32_t kLargestPointVolt = 1023;

// Levels count from 0, so kCorrectionLevels itself is already out of range.
bool IsLevel(int32_t level) { return level >= 0 && level < kCorrectionLevels; }

// The range is checked here because FrontCorrectionPointCode is to be asked for known points
// alone; range 2 gives no code whatever the level.
std::optional<uint8_t> FrontPointCode(int32_t range, int32_t level) {
    if ((range != 0 && range != 1) || !IsLevel(level)) {
        return std::nullopt;
    }
    return FrontCorrectionPointCode(range, level);
}

std::optional<uint8_t> UpperPointCode(int32_t level) {
    if (!IsLevel(level)) {
        return std::nullopt;
    }
    return UpperCorrectionPointCode(level);
}

// The setters check the values before the point is chosen; an unknown point is VRDX4_ERR_FAIL.
int32_t SetPoint(CVRDX4Control* device, std::optional<uint8_t> code, double lux, uint32_t volt) {
    if (lux < 0.0 || lux > kLargestPointLux || volt > kLargestPointVolt) {
        return VRDX4_ERR_PARAM;
    }
    // Reached with valid values only, so lux -1.0 at an unknown level gives VRDX4_ERR_PARAM, not
    // VRDX4_ERR_FAIL.
    if (!code) {
        return VRDX4_ERR_FAIL;
    }
    return WriteIlluminanceCorrectionPoint(*code, device, lux, volt);
}

// Outputs are written only when the read succeeded.
int32_t GetPoint(CVRDX4Control* device, uint8_t code, double* lux, uint32_t* volt) {
    // Locals take the reading so that a failed read leaves the caller's values untouched.
    double pointLux = 0.0;
    uint16_t pointVolt = 0;
    const int32_t result = ReadIlluminanceCorrectionPoint(code, device, &pointLux, &pointVolt);
    if (result == VRDX4_OK) {
        // Either output may be null, which lets a caller ask for one half of the point.
        if (lux) *lux = pointLux;
        if (volt) *volt = pointVolt;
    }
    return result;
}

}  // namespace
}  // namespace vrdx4

using vrdx4::WithBusyFlag;

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4_SetFrontIlluminanceSensorCorrection(int32_t handle, int32_t range, int32_t level,
                                                                       double lux, uint32_t volt) {
    return WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::SetPoint(device, vrdx4::FrontPointCode(range, level), lux, volt);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_GetFrontIlluminanceSensorCorrection(int32_t handle, int32_t range, int32_t level,
                                                                       double* lux, uint32_t* volt) {
    return WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) {
        const auto code = vrdx4::FrontPointCode(range, level);
        // The getter tests the code itself because GetPoint takes a plain code; an unknown front
        // point is VRDX4_ERR_FAIL, as in the setter.
        return code ? vrdx4::GetPoint(device, *code, lux, volt) : VRDX4_ERR_FAIL;
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_SetUpperIlluminanceSensorCorrection(int32_t handle, int32_t level, double lux,
                                                                       uint32_t volt) {
    return WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::SetPoint(device, vrdx4::UpperPointCode(level), lux, volt);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_GetUpperIlluminanceSensorCorrection(int32_t handle, int32_t level, double* lux,
                                                                       uint32_t* volt) {
    return WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) {
        const auto code = vrdx4::UpperPointCode(level);
        // An unknown level is VRDX4_ERR_PARAM here, unlike the upper setter and both front
        // functions, which return VRDX4_ERR_FAIL.
        return code ? vrdx4::GetPoint(device, *code, lux, volt) : VRDX4_ERR_PARAM;
    });
}
}
