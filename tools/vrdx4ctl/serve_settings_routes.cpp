/*
 * Turns the bodies of the settings requests into calls of the settings functions. Each handler
 * that changes a setting checks its fields first and only then passes a callback to
 * Console::Setting, which supplies the unit's handle and the means to take control. A field left
 * out becomes an empty value, which stands for reading instead of writing. SettingsRoutes holds
 * the table of paths and handlers, and AddSettingsRoutes wraps each entry in Api and puts it on
 * the router.
 */
#include "serve_settings_routes.h"

#include <optional>
#include <set>

#include "serve_console.h"
#include "serve_fields.h"
#include "serve_router.h"
#include "serve_routes.h"
#include "unit_settings.h"

namespace vrdx4ctl::serve {
namespace {

using nlohmann::json;

std::set<std::string> Allowed(const std::vector<std::string>& values) { return {values.begin(), values.end()}; }

// Keeps a missing field apart from zero: {"mode": 0} gives 0, while {} gives nullopt. The highest
// value is itself allowed.
std::optional<int> OptionalInteger(const Fields& fields, const char* key, int highest) {
    return fields.Has(key) ? std::optional<int>(fields.Integer(key, 0, highest)) : std::nullopt;
}

// Here the empty string stands for a missing field, so the allowed values must not contain an
// empty one.
std::string OptionalText(const Fields& fields, const char* key, const std::vector<std::string>& allowed) {
    return fields.Has(key) ? fields.Text(key, Allowed(allowed)) : std::string();
}

// {"action": "open" | "close" | "status"}
json Arm(Console& console, const std::string& body) {
    const Fields fields(body, {"action"});
    const std::string action = fields.Text("action", Allowed(settings::kArmActions));
    // The callback holds references to this function's locals, here and in the handlers below, so
    // it must have run by the time Setting returns.
    return console.Setting(
        [&](int32_t handle, const settings::TakeControl& take) { return settings::Arm(handle, action, take); });
}

json ZeroCalibration(Console& console, const std::string& body) {
    // Takes no fields; the object is built only so that the body is checked before the calibration
    // starts.
    const Fields fields(body, {});
    return console.Setting(settings::ZeroCalibration);
}

// {"mode": 0 | 1}, or {} to read it.
json SensorMode(Console& console, const std::string& body) {
    const Fields fields(body, {"mode"});
    const auto mode = OptionalInteger(fields, "mode", settings::kHighestSensorMode);
    return console.Setting(
        [&](int32_t handle, const settings::TakeControl& take) { return settings::SensorMode(handle, mode, take); });
}

// {"mode": 0 | 1, "flags": [three of 0 | 1]}, or {} to read it.
json Gain(Console& console, const std::string& body) {
    const Fields fields(body, {"mode", "flags"});
    // Mode first, then the flags in their order: {"mode": 1, "flags": [0, 1, 0]} gives 1, 0, 1, 0.
    // It stays empty for {}, which asks for a read.
    std::vector<int> setting;
    // One of the two fields is enough to make this a write, and both are then taken from the body.
    if (fields.Has("mode") || fields.Has("flags")) {
        setting.push_back(fields.Integer("mode", 0, settings::kHighestGainValue));
        const json& flags = fields.Value("flags");
        if (!flags.is_array()) throw Fields::Problem("flags", "must be a list of whole numbers 0 or 1");
        for (const json& flag : flags) {
            // The type is tested first because get would throw its own error on a string; 1.0 and
            // true are refused too. The range is tested at 64 bits, since 4294967296 cut down to
            // an int could become 0 and pass.
            if (!flag.is_number_integer() || flag.get<int64_t>() < 0 ||
                flag.get<int64_t>() > settings::kHighestGainValue)
                throw Fields::Problem("flags", "must be a list of whole numbers 0 or 1");
            setting.push_back(flag.get<int>());
        }
    }
    return console.Setting(
        [&](int32_t handle, const settings::TakeControl& take) { return settings::Gain(handle, setting, take); });
}

// {"range": "low" | "full"}, or {} to read it.
json FrontRange(Console& console, const std::string& body) {
    const Fields fields(body, {"range"});
    const std::string range = OptionalText(fields, "range", settings::kFrontRanges);
    return console.Setting(
        [&](int32_t handle, const settings::TakeControl& take) { return settings::FrontRange(handle, range, take); });
}

// {"state": "on" | "off", "mode": 0 to 3}, either or neither.
json Presence(Console& console, const std::string& body) {
    const Fields fields(body, {"state", "mode"});
    const std::string state = OptionalText(fields, "state", settings::kPresenceStates);
    const auto mode = OptionalInteger(fields, "mode", settings::kHighestPresenceMode);
    // The two values are independent: {"mode": 2} arrives as an empty state with mode 2, and {} as
    // an empty state with no mode.
    return console.Setting([&](int32_t handle, const settings::TakeControl& take) {
        return settings::Presence(handle, state, mode, take);
    });
}

// As /api/restore takes it; nothing is written.
json RestorePreview(Console& console, const std::string& body) {
    // Read by the same function as the body of /api/restore, so that both take the same input.
    const RestoreRequest request = ReadRestoreRequest(body);
    return console.PreviewRestore(request.backup, request.source, request.options);
}

}  // namespace

// The table is built on the first call and lives to the end of the program, so references to its
// entries stay valid.
const std::vector<SettingsRoute>& SettingsRoutes() {
    static const std::vector<SettingsRoute> routes = {
        {"GET", "/api/settings", [](Console& console, const std::string&) { return console.Settings(); }},
        {"POST", "/api/settings/arm", Arm},
        {"POST", "/api/settings/zero-calibration", ZeroCalibration},
        {"POST", "/api/settings/sensor-mode", SensorMode},
        {"POST", "/api/settings/gain", Gain},
        {"POST", "/api/settings/front-range", FrontRange},
        {"POST", "/api/settings/presence", Presence},
        {"POST", "/api/restore/preview", RestorePreview},
    };
    return routes;
}

void AddSettingsRoutes(Router& router, Console& console) {
    for (const SettingsRoute& route : SettingsRoutes()) {
        // Capturing route by reference is sound only because it names an entry of the static
        // table, not a copy local to the loop. The console is held by reference too and must
        // outlive the router.
        auto handler = Api([&console, &route](const Request& request) { return route.run(console, request.body); });
        // Made a std::string so that the characters are compared and not the two pointers. Any
        // method other than GET is registered as POST.
        if (std::string(route.method) == "GET") {
            router.Get(route.path, std::move(handler));
        } else {
            router.Post(route.path, std::move(handler));
        }
    }
}

}  // namespace vrdx4ctl::serve
