/*
 * Queries a unit through the VRDX4_ calls and collects the answers in one JSON object. UnitInfo
 * starts from Identity's object and adds its own keys to it. The status of a call decides only the
 * values read by that call, so one failed reading leaves the others in the result.
 */
#include "unit_info.h"

#include <array>
#include <string>

#include <fmt/format.h>

#include "VRDX4.h"

namespace vrdx4ctl {
namespace {

// Cuts trailing spaces: "AB12    " gives "AB12", and a field of spaces only gives an empty string.
// The field must end in a null character.
std::string Text(const char* field) {
    std::string text(field);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

const char* TransportName(int32_t path) {
    return path == VRDX4_PATH_MONITOR ? "monitor" : path == VRDX4_PATH_SERIAL ? "serial" : "none";
}

// A value read with one call, or null when the call failed.
template <class Read>
nlohmann::json ReadOr(Read read) {
    int32_t value = 0;
    return read(&value) == VRDX4_OK ? nlohmann::json(value) : nlohmann::json(nullptr);
}

}  // namespace

nlohmann::json Identity(int32_t handle) {
    std::array<char, 9> serial{};
    std::array<char, 33> model{};
    // The starting -1 is not reported when the mode cannot be read; moded is then false and the
    // value becomes null.
    int32_t major = 0, minor = 0, mode = -1;
    const bool named = VRDX4_GetSerialModel(handle, serial.data(), model.data()) == VRDX4_OK;
    const bool versioned = VRDX4_GetFirmVersion(handle, &major, &minor) == VRDX4_OK;
    const bool moded = VRDX4_GetSensorMode(handle, &mode) == VRDX4_OK;
    // The two firmware numbers are printed in hexadecimal, padded to four digits: major 1 and
    // minor 26 give "0001.001A".
    return {{"handle", handle},
            {"transport", TransportName(VRDX4_GetCommunicationPath(handle))},
            {"model", named ? Text(model.data()) : ""},
            {"serial", named ? Text(serial.data()) : ""},
            {"firmware", versioned ? fmt::format("{:04X}.{:04X}", major, minor) : ""},
            {"sensorMode", moded ? nlohmann::json(mode) : nlohmann::json(nullptr)}};
}

nlohmann::json UnitInfo(int32_t handle) {
    nlohmann::json info = Identity(handle);
    std::array<char, 9> sensorSerial{};
    std::array<char, 11> sensorFirmware{};
    // The lengths 8 and 10 leave out the last byte of each buffer, so the copy is bounded and
    // terminated even if the call fills the buffer to its end; Text then stops at an earlier null.
    info["colourSensor"] = {{"serial", VRDX4_GetColorSensorSerial(handle, sensorSerial.data()) == VRDX4_OK
                                           ? Text(std::string(sensorSerial.data(), 8).c_str())
                                           : ""},
                            {"firmware", VRDX4_GetColorSensorFirmVersion(handle, sensorFirmware.data()) == VRDX4_OK
                                             ? Text(std::string(sensorFirmware.data(), 10).c_str())
                                             : ""}};
    info["arm"] = ReadOr([&](int32_t* v) { return VRDX4_ColorSensorStatus(handle, v); });
    // Read without ReadOr, which passes an int32_t pointer, while this counter is unsigned.
    uint32_t moves = 0;
    info["moveCounter"] =
        VRDX4_GetColorSensorNumMove(handle, &moves) == VRDX4_OK ? nlohmann::json(moves) : nlohmann::json(nullptr);
    info["warmingUp"] = ReadOr([&](int32_t* v) { return VRDX4_GetColorSensorWarmingUp(handle, v); });
    int32_t gainMode = 0, gain1 = 0, gain2 = 0, gain3 = 0;
    // One call yields all four numbers, so gain is either complete or null as a whole.
    info["gain"] = VRDX4_GetColorSensorGainSetting(handle, &gainMode, &gain1, &gain2, &gain3) == VRDX4_OK
                       ? nlohmann::json{{"mode", gainMode}, {"setting", {gain1, gain2, gain3}}}
                       : nlohmann::json(nullptr);
    info["frontRange"] = ReadOr([&](int32_t* v) { return VRDX4_GetFrontIlluminanceSensorRange(handle, v); });
    // presence stays an object even when both readings fail; on and mode become null separately.
    info["presence"] = {{"on", ReadOr([&](int32_t* v) { return VRDX4_GetHumanDetectOnOff(handle, v); })},
                        {"mode", ReadOr([&](int32_t* v) { return VRDX4_GetHumanDetectMode(handle, v); })}};
    return info;
}

}  // namespace vrdx4ctl
