// find and info: which units there are, and what one of them is and how it is set.
#include <array>
#include <string>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "VRDX4.h"
#include "context.h"
#include "output.h"

namespace vrdx4ctl {
namespace {

std::string Text(const char* field) {
    std::string text(field);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

const char* TransportName(int32_t path) {
    return path == VRDX4_PATH_MONITOR ? "monitor" : path == VRDX4_PATH_SERIAL ? "serial" : "none";
}

// Identity of one unit; empty texts for what could not be read.
nlohmann::json Identity(int32_t handle) {
    std::array<char, 9> serial{};
    std::array<char, 33> model{};
    int32_t major = 0, minor = 0, mode = -1;
    const bool named = VRDX4_GetSerialModel(handle, serial.data(), model.data()) == VRDX4_OK;
    const bool versioned = VRDX4_GetFirmVersion(handle, &major, &minor) == VRDX4_OK;
    const bool moded = VRDX4_GetSensorMode(handle, &mode) == VRDX4_OK;
    return {{"handle", handle},
            {"transport", TransportName(VRDX4_GetCommunicationPath(handle))},
            {"model", named ? Text(model.data()) : ""},
            {"serial", named ? Text(serial.data()) : ""},
            {"firmware", versioned ? fmt::format("{:04X}.{:04X}", major, minor) : ""},
            {"sensorMode", moded ? nlohmann::json(mode) : nlohmann::json(nullptr)}};
}

void RunFind(Context& context) {
    const int32_t found = context.Find();
    nlohmann::json units = nlohmann::json::array();
    std::vector<std::vector<std::string>> rows;
    for (int32_t handle = 0; handle < found; ++handle) {
        const auto unit = Identity(handle);
        units.push_back(unit);
        rows.push_back({std::to_string(handle), unit["transport"], unit["model"], unit["serial"], unit["firmware"],
                        unit["sensorMode"].is_null() ? "?" : std::to_string(unit["sensorMode"].get<int>())});
    }
    const std::string text = found == 0 ? std::string("No unit found.\n")
                                        : Table({"handle", "transport", "model", "serial", "firmware", "mode"}, rows);
    context.Print({{"units", units}}, text);
}

// A value read with one call, or null when the call failed.
template <class Read>
nlohmann::json ReadOr(Read read) {
    int32_t value = 0;
    return read(&value) == VRDX4_OK ? nlohmann::json(value) : nlohmann::json(nullptr);
}

std::string Shown(const nlohmann::json& value, const char* (*name)(int32_t) = nullptr) {
    if (value.is_null()) return "(could not be read)";
    if (value.is_string()) return value.get<std::string>();
    const auto number = value.get<int64_t>();
    return name ? name(static_cast<int32_t>(number)) : std::to_string(number);
}

void RunInfo(Context& context) {
    const int32_t handle = context.SelectUnit();
    nlohmann::json info = Identity(handle);
    std::array<char, 9> sensorSerial{};
    std::array<char, 11> sensorFirmware{};
    info["colourSensor"] = {{"serial", VRDX4_GetColorSensorSerial(handle, sensorSerial.data()) == VRDX4_OK
                                           ? Text(std::string(sensorSerial.data(), 8).c_str())
                                           : ""},
                            {"firmware", VRDX4_GetColorSensorFirmVersion(handle, sensorFirmware.data()) == VRDX4_OK
                                             ? Text(std::string(sensorFirmware.data(), 10).c_str())
                                             : ""}};
    info["arm"] = ReadOr([&](int32_t* v) { return VRDX4_ColorSensorStatus(handle, v); });
    uint32_t moves = 0;
    info["moveCounter"] =
        VRDX4_GetColorSensorNumMove(handle, &moves) == VRDX4_OK ? nlohmann::json(moves) : nlohmann::json(nullptr);
    info["warmingUp"] = ReadOr([&](int32_t* v) { return VRDX4_GetColorSensorWarmingUp(handle, v); });
    int32_t gainMode = 0, gain1 = 0, gain2 = 0, gain3 = 0;
    info["gain"] = VRDX4_GetColorSensorGainSetting(handle, &gainMode, &gain1, &gain2, &gain3) == VRDX4_OK
                       ? nlohmann::json{{"mode", gainMode}, {"setting", {gain1, gain2, gain3}}}
                       : nlohmann::json(nullptr);
    info["frontRange"] = ReadOr([&](int32_t* v) { return VRDX4_GetFrontIlluminanceSensorRange(handle, v); });
    info["presence"] = {{"on", ReadOr([&](int32_t* v) { return VRDX4_GetHumanDetectOnOff(handle, v); })},
                        {"mode", ReadOr([&](int32_t* v) { return VRDX4_GetHumanDetectMode(handle, v); })}};

    const auto arm = [](int32_t open) { return open ? "open" : "closed"; };
    const auto yesNo = [](int32_t yes) { return yes ? "yes" : "no"; };
    const auto range = [](int32_t full) { return full ? "full" : "low"; };
    const std::string gain = info["gain"].is_null()
                                 ? "(could not be read)"
                                 : fmt::format("mode {}, setting {} {} {}", gainMode, gain1, gain2, gain3);
    const std::string text = Fields({
        {"handle", std::to_string(handle)},
        {"transport", info["transport"]},
        {"model", Shown(info["model"])},
        {"serial number", Shown(info["serial"])},
        {"firmware", Shown(info["firmware"])},
        {"sensor mode", Shown(info["sensorMode"])},
        {"colour sensor serial", Shown(info["colourSensor"]["serial"])},
        {"colour sensor firmware", Shown(info["colourSensor"]["firmware"])},
        {"arm", Shown(info["arm"], arm)},
        {"arm moves", Shown(info["moveCounter"])},
        {"warming up", Shown(info["warmingUp"], yesNo)},
        {"gain", gain},
        {"front range", Shown(info["frontRange"], range)},
        {"presence sensor", Shown(info["presence"]["on"], [](int32_t on) { return on ? "on" : "off"; })},
        {"presence mode", Shown(info["presence"]["mode"])},
    });
    context.Print(info, text);
}

}  // namespace

void RegisterFindAndInfo(CLI::App& app, Context& context) {
    auto* find = app.add_subcommand("find",
                                    "List the units found: handle, transport, model, serial number, "
                                    "firmware and sensor mode (--transport chooses where to look)");
    static std::string where;
    find->add_flag_function(
        "--monitor", [](int64_t) { where = "monitor"; }, "Look on the monitor channel only");
    find->add_flag_function(
        "--serial", [](int64_t) { where = "serial"; }, "Look on the serial ports only");
    find->add_flag_function(
        "--all", [](int64_t) { where = "all"; }, "Look on both (the default)");
    find->callback([&context] {
        if (!where.empty()) context.SetTransport(where);
        RunFind(context);
    });
    auto* info = app.add_subcommand("info", "Identity and settings of the unit and of its colour sensor");
    info->callback([&context] { RunInfo(context); });
}

}  // namespace vrdx4ctl
