/*
 * Reshapes the values read from a unit into the JSON that the command line prints. At fetches each
 * field and gives null for a missing one, and Boolean and Word let that null through, so a failed
 * read stays null in the result. The rename functions give the failed items the paths of these
 * same fields, so a key changed in a shape must be changed there too.
 */
#include "json_shapes.h"

#include <cmath>
#include <map>

namespace vrdx4ctl::json_shapes {
namespace {

// The value at key, or null when the object lacks it.
nlohmann::json At(const nlohmann::json& object, const char* key) {
    // The object test lets lookups be chained: if "gain" is missing, At gives null for it and then
    // null for its "mode", instead of throwing.
    return object.is_object() && object.contains(key) ? object.at(key) : nlohmann::json(nullptr);
}

nlohmann::json Boolean(const nlohmann::json& value) {
    // Only numbers are converted, 0 to false and others to true; null and values that are already
    // boolean pass unchanged.
    return value.is_number() ? nlohmann::json(value.get<int64_t>() != 0) : value;
}

nlohmann::json Word(const nlohmann::json& value, const char* zero, const char* one) {
    if (!value.is_number()) return value;
    // A number other than 0 and 1 gives "unknown" instead of being forced into one of the two
    // words.
    return value.get<int64_t>() == 0 ? zero : value.get<int64_t>() == 1 ? one : "unknown";
}

}  // namespace

nlohmann::json ArmState(const nlohmann::json& status) { return Word(status, "closed", "open"); }

nlohmann::json Identity(const nlohmann::json& identity) {
    return {{"handle", At(identity, "handle")},     {"transport", At(identity, "transport")},
            {"modelName", At(identity, "model")},   {"serialNumber", At(identity, "serial")},
            {"firmware", At(identity, "firmware")}, {"sensorMode", At(identity, "sensorMode")}};
}

nlohmann::json Info(const nlohmann::json& info) {
    nlohmann::json out = Identity(info);
    const nlohmann::json colourSensor = At(info, "colourSensor");
    out["colourSensor"] = {{"serialNumber", At(colourSensor, "serial")}, {"firmware", At(colourSensor, "firmware")}};
    out["arm"] = ArmState(At(info, "arm"));
    out["armMoves"] = At(info, "moveCounter");
    out["warmingUp"] = Boolean(At(info, "warmingUp"));
    const nlohmann::json gain = At(info, "gain");
    out["gain"] = {{"mode", At(gain, "mode")}, {"flags", At(gain, "setting")}};
    out["frontRange"] = Word(At(info, "frontRange"), "low", "full");
    const nlohmann::json presence = At(info, "presence");
    out["presence"] = {{"on", Boolean(At(presence, "on"))}, {"mode", At(presence, "mode")}};
    return out;
}

void RenameItems(ItemReads& reads) {
    // None of the new names is also an old one, so a second call on the same reads changes
    // nothing.
    reads.Rename({{"model", "modelName"},
                  {"serial", "serialNumber"},
                  {"colourSensor.serial", "colourSensor.serialNumber"},
                  {"moveCounter", "armMoves"},
                  {"gain.setting", "gain.flags"}});
}

nlohmann::json Setting(const std::string& command, const nlohmann::json& value, bool changed) {
    nlohmann::json out = nlohmann::json::object();
    if (changed) out["ok"] = true;
    if (command == "arm") {
        out["arm"] = At(value, "arm");
        out["armMoves"] = At(value, "moves");
    } else if (command == "zero-calib") {
        out["zeroCalibration"] = "done";
    } else if (command == "gain") {
        out["gain"] = {{"mode", At(value, "mode")}, {"flags", At(value, "flags")}};
    } else if (command == "presence") {
        out["presence"] = {
            {"on", At(value, "on")}, {"mode", At(value, "mode")}, {"someoneThere", At(value, "someoneThere")}};
    } else {
        // Other commands' values are merged in under their own keys, which requires value to be an
        // object: update throws for anything else.
        out.update(value);
    }
    return out;
}

void RenameSettingItems(const std::string& command, ItemReads& reads) {
    // The items are read under short names but printed inside a group, so a failed "mode" of the
    // gain command is reported as "gain.mode". The command is needed because presence has a "mode"
    // too.
    if (command == "arm") reads.Rename({{"moves", "armMoves"}});
    if (command == "gain") reads.Rename({{"mode", "gain.mode"}, {"flags", "gain.flags"}});
    if (command == "presence")
        reads.Rename({{"on", "presence.on"}, {"mode", "presence.mode"}, {"someoneThere", "presence.someoneThere"}});
}

nlohmann::json Count(double value) {
    // The limit lies just under 2^53, about 9.007e15, up to which a double holds every whole
    // number exactly, and it keeps the cast within int64_t. So 3.0 becomes 3, while 2.5 and 1e16
    // stay doubles. NaN and infinity become null, as JSON has no number for them.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9.0e15)
        return static_cast<int64_t>(value);
    return std::isfinite(value) ? nlohmann::json(value) : nlohmann::json(nullptr);
}

}  // namespace vrdx4ctl::json_shapes
