/*
 * Reads and writes the correction points of the front and upper illuminance sensors, each a
 * six-byte record under a command code of its own. An exported function turns its range and
 * position into that code and passes it to ReadPoint or WritePoint, which resolve the handle
 * through OnDevice. The two shared functions in vrdx4 then check the sensor mode, convert between
 * record and numbers, and exchange the record on the sensor-mode page. No point is kept here, so a
 * getter called after its setter issues a fresh read command.
 */
#include "commands/illuminance_correction.h"

#include <array>

#include "VRDX4.h"
#include "commands/codecs.h"
#include "commands/command_rules.h"
#include "commands/command_table.h"
#include "registry/call_frame.h"
#include "transport/gateway.h"

namespace vrdx4 {
namespace {

// The illuminance starts at byte 0 and the voltage word fills bytes 4 and 5, which makes six; size
// and offset must change together.
constexpr size_t kPointSize = 6;
constexpr size_t kVoltOffset = 4;
constexpr int32_t kRefusedMode = 0;

}  // namespace

// The order is mode check, exchange, decoding. A refused call issues no read command for the
// point, and a failed one returns the result of ReadCommand with both outputs as the caller left
// them.
int32_t ReadIlluminanceCorrectionPoint(uint8_t code, CVRDX4Control* device, double* lux, uint16_t* volt) {
    if (RefusedInSensorMode(device, kRefusedMode)) {
        return VRDX4_ERR_NOT_AVAILABLE;
    }
    std::array<uint8_t, kPointSize> record{};
    const int32_t result = ReadCommand(device, kPageUnitMode, code, record);
    if (result == VRDX4_OK) {
        // Each output is tested by itself, so a caller who wants only the voltage can pass null
        // for lux.
        if (lux) *lux = GetIntegerHundredths(record, 0);
        if (volt) *volt = GetWord(record, kVoltOffset);
    }
    return result;
}

int32_t WriteIlluminanceCorrectionPoint(uint8_t code, CVRDX4Control* device, double lux, uint32_t volt) {
    // The mode is checked before the value, so in sensor mode 0 even an illuminance that cannot be
    // encoded yields VRDX4_ERR_NOT_AVAILABLE.
    if (RefusedInSensorMode(device, kRefusedMode)) {
        return VRDX4_ERR_NOT_AVAILABLE;
    }
    // Encoding comes before the record is built, so a rejected value returns without any write
    // command going out.
    const auto encoded = EncodeIntegerHundredths(lux);
    if (!encoded) {
        return VRDX4_ERR_PARAM;
    }
    std::array<uint8_t, kPointSize> record{};
    PutIntegerHundredths(record, 0, *encoded);
    // The mask keeps the lower half of the 32-bit argument without reporting an error: 0x12345 is
    // written as 0x2345, and 65536 as 0.
    PutWord(record, kVoltOffset, static_cast<uint16_t>(volt & 0xFFFF));
    return WriteCommand(device, kPageUnitMode, code, record);
}

}  // namespace vrdx4

namespace {

// Range and position indices for the code functions; front points need both, upper points only the
// position.
constexpr int32_t kLowRange = 0;
constexpr int32_t kFullRange = 1;
constexpr int32_t kLow = 0;
constexpr int32_t kMiddle = 1;
constexpr int32_t kHigh = 2;

// Lifts the device-level read to a handle: OnDevice supplies the device, and what it returns goes
// back to the caller.
int32_t ReadPoint(uint8_t code, int32_t handle, double* lux, uint16_t* volt) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::ReadIlluminanceCorrectionPoint(code, device, lux, volt);
    });
}

// The counterpart for writing; volt stays 32 bits wide down to the device-level write, which cuts
// it to 16.
int32_t WritePoint(uint8_t code, int32_t handle, double lux, uint32_t volt) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::WriteIlluminanceCorrectionPoint(code, device, lux, volt);
    });
}

}  // namespace

extern "C" {

// The front sensor has two ranges with three positions each. Here range 0 and position 0 select
// the code, and the matching setter must build the same one, or a written point could not be read
// back through its getter.
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceSensorCorrectionLowLow(int32_t handle, double* lux,
                                                                              uint16_t* volt) {
    return ReadPoint(vrdx4::FrontCorrectionPointCode(kLowRange, kLow), handle, lux, volt);
}
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetFrontIlluminanceSensorCorrectionLowLow(int32_t handle, double lux,
                                                                              uint32_t volt) {
    return WritePoint(vrdx4::FrontCorrectionPointCode(kLowRange, kLow), handle, lux, volt);
}
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceSensorCorrectionLowMiddle(int32_t handle, double* lux,
                                                                                 uint16_t* volt) {
    return ReadPoint(vrdx4::FrontCorrectionPointCode(kLowRange, kMiddle), handle, lux, volt);
}
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetFrontIlluminanceSensorCorrectionLowMiddle(int32_t handle, double lux,
                                                                                 uint32_t volt) {
    return WritePoint(vrdx4::FrontCorrectionPointCode(kLowRange, kMiddle), handle, lux, volt);
}
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceSensorCorrectionLowHigh(int32_t handle, double* lux,
                                                                               uint16_t* volt) {
    return ReadPoint(vrdx4::FrontCorrectionPointCode(kLowRange, kHigh), handle, lux, volt);
}
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetFrontIlluminanceSensorCorrectionLowHigh(int32_t handle, double lux,
                                                                               uint32_t volt) {
    return WritePoint(vrdx4::FrontCorrectionPointCode(kLowRange, kHigh), handle, lux, volt);
}
// From here on the front range index is 1; the positions run 0, 1, 2 as in the low range.
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceSensorCorrectionFullLow(int32_t handle, double* lux,
                                                                               uint16_t* volt) {
    return ReadPoint(vrdx4::FrontCorrectionPointCode(kFullRange, kLow), handle, lux, volt);
}
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetFrontIlluminanceSensorCorrectionFullLow(int32_t handle, double lux,
                                                                               uint32_t volt) {
    return WritePoint(vrdx4::FrontCorrectionPointCode(kFullRange, kLow), handle, lux, volt);
}
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceSensorCorrectionFullMiddle(int32_t handle, double* lux,
                                                                                  uint16_t* volt) {
    return ReadPoint(vrdx4::FrontCorrectionPointCode(kFullRange, kMiddle), handle, lux, volt);
}
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetFrontIlluminanceSensorCorrectionFullMiddle(int32_t handle, double lux,
                                                                                  uint32_t volt) {
    return WritePoint(vrdx4::FrontCorrectionPointCode(kFullRange, kMiddle), handle, lux, volt);
}
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceSensorCorrectionFullHigh(int32_t handle, double* lux,
                                                                                uint16_t* volt) {
    return ReadPoint(vrdx4::FrontCorrectionPointCode(kFullRange, kHigh), handle, lux, volt);
}
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetFrontIlluminanceSensorCorrectionFullHigh(int32_t handle, double lux,
                                                                                uint32_t volt) {
    return WritePoint(vrdx4::FrontCorrectionPointCode(kFullRange, kHigh), handle, lux, volt);
}
// The upper sensor has a single set of three positions, so its code depends on the position alone.
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetUpperIlluminanceSensorCorrectionLow(int32_t handle, double* lux,
                                                                           uint16_t* volt) {
    return ReadPoint(vrdx4::UpperCorrectionPointCode(kLow), handle, lux, volt);
}
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetUpperIlluminanceSensorCorrectionLow(int32_t handle, double lux, uint32_t volt) {
    return WritePoint(vrdx4::UpperCorrectionPointCode(kLow), handle, lux, volt);
}
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetUpperIlluminanceSensorCorrectionMiddle(int32_t handle, double* lux,
                                                                              uint16_t* volt) {
    return ReadPoint(vrdx4::UpperCorrectionPointCode(kMiddle), handle, lux, volt);
}
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetUpperIlluminanceSensorCorrectionMiddle(int32_t handle, double lux,
                                                                              uint32_t volt) {
    return WritePoint(vrdx4::UpperCorrectionPointCode(kMiddle), handle, lux, volt);
}
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetUpperIlluminanceSensorCorrectionHigh(int32_t handle, double* lux,
                                                                            uint16_t* volt) {
    return ReadPoint(vrdx4::UpperCorrectionPointCode(kHigh), handle, lux, volt);
}
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetUpperIlluminanceSensorCorrectionHigh(int32_t handle, double lux, uint32_t volt) {
    return WritePoint(vrdx4::UpperCorrectionPointCode(kHigh), handle, lux, volt);
}
}
