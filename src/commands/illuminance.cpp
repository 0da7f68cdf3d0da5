/*
 * Starts illuminance measurements, reads their results and sets the range of the front sensor, all
 * on the unit page. A measurement takes two calls: a start, which writes zero bytes to a command
 * code, and later a result call, which reads from that same code. Front and upper sensors, and lux
 * and volt values, differ in their codes and payload sizes but share the helpers here. The result
 * calls do not start a measurement themselves, so the caller must do so first.
 */
#include "commands/illuminance.h"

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

// Zero bytes a start carries on the monitor channel.
constexpr size_t kLuxStartBytes = 4;
// Half of what a lux start carries; the result sizes differ the same way, one word for volts and
// four bytes for lux.
constexpr size_t kVoltStartBytes = 2;

// A null range still performs the read and returns its result. On failure the output is left as it
// was.
int32_t GetFrontRange(CVRDX4Control* device, int32_t* range) {
    std::array<uint8_t, 2> reply{};
    const int32_t result = ReadCommand(device, kPageUnit, kCodeFrontRange, reply);
    // Any non-zero low byte is reported as 1, so a reply of 1 or 5 gives the same range. The
    // second byte is ignored.
    if (result == VRDX4_OK && range) {
        *range = reply[0] != 0 ? 1 : 0;
    }
    return result;
}

// Strict where the read is lenient: anything but 0 or 1 is rejected before a command is sent.
int32_t SetFrontRange(CVRDX4Control* device, int32_t range) {
    if (range != 0 && range != 1) {
        return VRDX4_ERR_PARAM;
    }
    return WriteWord(device, kPageUnit, kCodeFrontRange, static_cast<uint16_t>(range));
}

// Shared by the front and upper sensors, told apart by the code. A null pointer fails without a
// command; otherwise the output is cleared first, so a failed read leaves 0.0 and not an older
// result.
int32_t GetLuxResult(CVRDX4Control* device, uint8_t code, double* lux) {
    if (!lux) {
        return VRDX4_ERR_FAIL;
    }
    *lux = 0.0;
    std::array<uint8_t, 4> reply{};
    const int32_t result = ReadCommand(device, kPageUnit, code, reply);
    // Decoding waits for success because the zeroed buffer would otherwise pass for a real
    // reading. All four reply bytes are available to the decoder, starting at offset 0.
    if (result == VRDX4_OK) {
        *lux = GetIntegerHundredths(reply, 0);
    }
    return result;
}

}  // namespace
}  // namespace vrdx4

namespace vrdx4 {

int32_t GetFrontIlluminanceSensorRange(CVRDX4Control* device, int32_t* range) { return GetFrontRange(device, range); }

int32_t SetFrontIlluminanceSensorRange(CVRDX4Control* device, int32_t range) { return SetFrontRange(device, range); }

// Returns the result of the start command only, not of the measurement; the value is fetched with
// GetFrontIlluminanceResultLux.
int32_t StartFrontIlluminanceMeasureLux(CVRDX4Control* device) {
    return WriteStart(device, kPageUnit, kCodeFrontLux, kLuxStartBytes);
}

int32_t GetFrontIlluminanceResultLux(CVRDX4Control* device, double* lux) {
    return GetLuxResult(device, kCodeFrontLux, lux);
}

// Uses its own code, so the result must be read with the upper lux call and not the front one.
int32_t StartUpperIlluminanceMeasureLux(CVRDX4Control* device) {
    return WriteStart(device, kPageUnit, kCodeUpperLux, kLuxStartBytes);
}

int32_t GetUpperIlluminanceResultLux(CVRDX4Control* device, double* lux) {
    return GetLuxResult(device, kCodeUpperLux, lux);
}

// Volt and lux have separate codes for the same sensor, so a volt start is paired with the volt
// result call.
int32_t StartFrontIlluminanceMeasureVolt(CVRDX4Control* device) {
    return WriteStart(device, kPageUnit, kCodeFrontVolt, kVoltStartBytes);
}

// The reply word is passed on as a raw integer, without the scaling that lux results get. The
// output pointer goes to ReadWordInto unchecked.
int32_t GetFrontIlluminanceResultVolt(CVRDX4Control* device, uint16_t* volt) {
    return ReadWordInto(device, kPageUnit, kCodeFrontVolt, volt);
}

int32_t StartUpperIlluminanceMeasureVolt(CVRDX4Control* device) {
    return WriteStart(device, kPageUnit, kCodeUpperVolt, kVoltStartBytes);
}

// Reads the code that StartUpperIlluminanceMeasureVolt writes, as a single word.
int32_t GetUpperIlluminanceResultVolt(CVRDX4Control* device, uint16_t* volt) {
    return ReadWordInto(device, kPageUnit, kCodeUpperVolt, volt);
}

}  // namespace vrdx4

extern "C" {

// The exports add no checks of their own: OnDevice resolves the handle, and range limits and null
// outputs are dealt with further in.
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceSensorRange(int32_t handle, int32_t* range) {
    return vrdx4::OnDevice(
        handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetFrontIlluminanceSensorRange(device, range); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetFrontIlluminanceSensorRange(int32_t handle, int32_t range) {
    return vrdx4::OnDevice(
        handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::SetFrontIlluminanceSensorRange(device, range); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_StartFrontIlluminanceMeasureLux(int32_t handle) {
    return vrdx4::OnDevice(
        handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::StartFrontIlluminanceMeasureLux(device); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceResultLux(int32_t handle, double* lux) {
    return vrdx4::OnDevice(
        handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetFrontIlluminanceResultLux(device, lux); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_StartUpperIlluminanceMeasureLux(int32_t handle) {
    return vrdx4::OnDevice(
        handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::StartUpperIlluminanceMeasureLux(device); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetUpperIlluminanceResultLux(int32_t handle, double* lux) {
    return vrdx4::OnDevice(
        handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetUpperIlluminanceResultLux(device, lux); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_StartFrontIlluminanceMeasureVolt(int32_t handle) {
    return vrdx4::OnDevice(
        handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::StartFrontIlluminanceMeasureVolt(device); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceResultVolt(int32_t handle, uint16_t* volt) {
    return vrdx4::OnDevice(
        handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetFrontIlluminanceResultVolt(device, volt); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_StartUpperIlluminanceMeasureVolt(int32_t handle) {
    return vrdx4::OnDevice(
        handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::StartUpperIlluminanceMeasureVolt(device); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetUpperIlluminanceResultVolt(int32_t handle, uint16_t* volt) {
    return vrdx4::OnDevice(
        handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetUpperIlluminanceResultVolt(device, volt); });
}
}
