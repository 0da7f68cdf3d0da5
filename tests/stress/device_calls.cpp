/*
 * Supplies the calls that the stress threads pick from at random. Each wrapper calls one library
 * function, returns its result code unchanged and, where the data can be judged, fills `problem`
 * when a success came with impossible data. An error code alone is no problem here, since the
 * caller counts the codes. The wrappers share no changing state of their own, so several threads
 * can use them at once, each with its own generator and string.
 */
#include "device_calls.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "VRDX4.h"

namespace vrdx4::stress {
namespace {

// Serial number, model name and firmware version of a simulated unit and of a TQ580 device.
struct Identity {
    const char* serial;
    const char* model;
    int32_t firmware[2];
};
// Serial number and model must match within one entry, so an answer mixed from two devices is
// caught.
constexpr std::array<Identity, 2> kIdentities{
    {{"VRD00001", "Vardo Orbit Probe Mk-II", {1, 9}}, {"TQ000001", "TQ580", {2, 5}}}};

// Rejects NaN and infinity as well as negatives, so the -1.0 that the callers preset fails if a
// success leaves it in place.
bool Plausible(double value) { return std::isfinite(value) && value >= 0.0; }

int32_t GetSerialModel(int32_t handle, std::mt19937&, std::string& problem) {
    // The buffers hold 8 and 32 characters plus the terminating NUL, and start zeroed so that the
    // comparison has text to read even if the call wrote nothing.
    std::array<char, 9> serial{};
    std::array<char, 33> model{};
    const int32_t result = VRDX4_GetSerialModel(handle, serial.data(), model.data());
    const bool known = std::any_of(kIdentities.begin(), kIdentities.end(), [&](const Identity& identity) {
        return std::strcmp(identity.serial, serial.data()) == 0 && std::strcmp(identity.model, model.data()) == 0;
    });
    if (result == VRDX4_OK && !known) problem = std::string("identity ") + serial.data() + " / " + model.data();
    return result;
}

int32_t GetFirmVersion(int32_t handle, std::mt19937&, std::string& problem) {
    // Preset to -1, which matches no known version, so a success that wrote nothing is reported.
    int32_t first = -1;
    int32_t second = -1;
    const int32_t result = VRDX4_GetFirmVersion(handle, &first, &second);
    const bool known = std::any_of(kIdentities.begin(), kIdentities.end(), [&](const Identity& identity) {
        return identity.firmware[0] == first && identity.firmware[1] == second;
    });
    if (result == VRDX4_OK && !known) problem = "firmware " + std::to_string(first) + "." + std::to_string(second);
    return result;
}

int32_t GetSensorMode(int32_t handle, std::mt19937&, std::string& problem) {
    int32_t mode = -1;
    const int32_t result = VRDX4_GetSensorMode(handle, &mode);
    if (result == VRDX4_OK && mode != 0 && mode != 1) problem = "sensor mode " + std::to_string(mode);
    return result;
}

int32_t GetControl(int32_t handle, std::mt19937&, std::string& problem) {
    int32_t pin = 0;
    const int32_t result = VRDX4_GetControl(handle, &pin);
    // The PIN is checked when control was already held too, since that result also has to deliver
    // it.
    if ((result == VRDX4_OK || result == VRDX4_ERR_ALREADY) && pin == 0) problem = "control without a PIN";
    return result;
}

int32_t ReleaseControl(int32_t handle, std::mt19937&, std::string&) { return VRDX4_ReleaseControl(handle); }

int32_t SetRange(int32_t handle, std::mt19937& random, std::string&) {
    return VRDX4_SetFrontIlluminanceSensorRange(handle, static_cast<int32_t>(random() % 2));
}

int32_t GetRange(int32_t handle, std::mt19937&, std::string& problem) {
    int32_t range = -1;
    const int32_t result = VRDX4_GetFrontIlluminanceSensorRange(handle, &range);
    // SetRange writes either value at random from other threads, so a reader can only check for 0
    // or 1, not for one expected value.
    if (result == VRDX4_OK && range != 0 && range != 1) problem = "range " + std::to_string(range);
    return result;
}

int32_t MeasureLux(int32_t handle, std::mt19937&, std::string& problem) {
    double lux = -1.0;
    const int32_t result = VRDX4_MeasureFrontIlluminanceByLux(handle, &lux);
    if (result == VRDX4_OK && !Plausible(lux)) problem = "lux " + std::to_string(lux);
    return result;
}

int32_t MeasureXyz(int32_t handle, std::mt19937&, std::string& problem) {
    double x = -1.0;
    double y = -1.0;
    double z = -1.0;
    const int32_t result = VRDX4_MeasureXYZ(handle, &x, &y, &z);
    if (result == VRDX4_OK && !(Plausible(x) && Plausible(y) && Plausible(z))) problem = "XYZ out of range";
    return result;
}

int32_t ColourSensorStatus(int32_t handle, std::mt19937&, std::string&) {
    int32_t status = -1;
    return VRDX4_ColorSensorStatus(handle, &status);
}

int32_t GetDateDesc(int32_t handle, std::mt19937&, std::string&) {
    // Sixteen characters and the NUL. The values are only received, not judged.
    std::array<char, 17> description{};
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    return VRDX4_GetColorSensorDateDesc(handle, description.data(), &year, &month, &day);
}

// The table is constant and static, so the span handed out stays valid for the whole program.
constexpr std::array kCases{
    DeviceCallCase{"GetSerialModel", GetSerialModel},
    DeviceCallCase{"GetFirmVersion", GetFirmVersion},
    DeviceCallCase{"GetSensorMode", GetSensorMode},
    DeviceCallCase{"GetControl", GetControl},
    DeviceCallCase{"ReleaseControl", ReleaseControl},
    DeviceCallCase{"SetFrontIlluminanceSensorRange", SetRange},
    DeviceCallCase{"GetFrontIlluminanceSensorRange", GetRange},
    DeviceCallCase{"MeasureFrontIlluminanceByLux", MeasureLux},
    DeviceCallCase{"MeasureXYZ", MeasureXyz},
    DeviceCallCase{"ColorSensorStatus", ColourSensorStatus},
    DeviceCallCase{"GetColorSensorDateDesc", GetDateDesc},
};

}  // namespace

std::span<const DeviceCallCase> DeviceCallCases() { return kCases; }

}  // namespace vrdx4::stress
