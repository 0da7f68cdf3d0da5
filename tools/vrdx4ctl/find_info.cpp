// find and info: which units there are, and what one of them is and how it is set.
#include <string>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "context.h"
#include "output.h"
#include "unit_info.h"

namespace vrdx4ctl {
namespace {

// Handles are taken as the numbers 0 to found - 1, so a count of 3 asks Identity about 0, 1 and 2.
// Each unit goes into the JSON array and the table rows in the same pass, which keeps both outputs
// in one order.
void RunFind(Context& context) {
    const int32_t found = context.Find();
    nlohmann::json units = nlohmann::json::array();
    std::vector<std::vector<std::string>> rows;
    for (int32_t handle = 0; handle < found; ++handle) {
        const auto unit = Identity(handle);
        units.push_back(unit);
        // These four fields convert implicitly to std::string, so Identity has to deliver strings
        // here; a null would throw. The sensor mode is tested first because it may be null, and
        // then shows as "?".
        rows.push_back({std::to_string(handle), unit["transport"], unit["model"], unit["serial"], unit["firmware"],
                        unit["sensorMode"].is_null() ? "?" : std::to_string(unit["sensorMode"].get<int>())});
    }
    // With no units the text is a sentence rather than a table of bare headings, while the JSON
    // still carries an empty "units" array for scripts.
    const std::string text = found == 0 ? std::string("No unit found.\n")
                                        : Table({"handle", "transport", "model", "serial", "firmware", "mode"}, rows);
    context.Print({{"units", units}}, text);
}

// Null and string are settled first because get<int64_t>() throws on both. A number goes through
// name when one is given: 1 becomes "open" with arm, and "1" without a function.
std::string Shown(const nlohmann::json& value, const char* (*name)(int32_t) = nullptr) {
    if (value.is_null()) return "(could not be read)";
    if (value.is_string()) return value.get<std::string>();
    const auto number = value.get<int64_t>();
    return name ? name(static_cast<int32_t>(number)) : std::to_string(number);
}

void RunInfo(Context& context) {
    const int32_t handle = context.SelectUnit();
    const nlohmann::json info = UnitInfo(handle);
    const auto arm = [](int32_t open) { return open ? "open" : "closed"; };
    const auto yesNo = [](int32_t yes) { return yes ? "yes" : "no"; };
    const auto range = [](int32_t full) { return full ? "full" : "low"; };
    // info is const, and operator[] on a const json does not create missing keys. UnitInfo
    // therefore has to supply each key used below, with null as the value for what could not be
    // read; "colourSensor" and "presence" have to be objects.
    const nlohmann::json& gainInfo = info["gain"];
    const std::string gain =
        gainInfo.is_null()
            ? "(could not be read)"
            : fmt::format("mode {}, setting {} {} {}", gainInfo["mode"].get<int>(), gainInfo["setting"][0].get<int>(),
                          gainInfo["setting"][1].get<int>(), gainInfo["setting"][2].get<int>());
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
    // Static because the flag callbacks run during parsing, after this function has returned. Each
    // flag replaces the whole value, and empty means that none was given, which leaves the
    // --transport choice in force.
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
