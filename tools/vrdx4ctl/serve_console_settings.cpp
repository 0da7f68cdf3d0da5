// The console's side of the unit's settings and of a restore's preview: the tool's own calls,
// under the console's lock and control.
#include "serve_console.h"

#include "dataset_io.h"
#include "serve_failure.h"

namespace vrdx4ctl::serve {
namespace {

// A read that failed does not lose the rest: AddErrorsTo and the text go in first, then
// ThrowIfFailed is called only to turn a failure into a CommandError, which is caught and sent as
// "failure" beside the values. The key is absent when nothing failed.
nlohmann::json SettingJson(const settings::Report& report) {
    nlohmann::json value = report.value;
    report.reads.AddErrorsTo(value);
    value["text"] = report.text;
    try {
        report.reads.ThrowIfFailed();
    } catch (const CommandError& error) {
        value["failure"] = FailureJson(error);
    }
    return value;
}

}  // namespace

nlohmann::json Console::Setting(const SettingChange& change) {
    return UnderControl([&](int32_t handle, const std::function<void()>& takeControl) {
        // The change gets takeControl as a callback, so control is asked for at the point where
        // the change calls it.
        return SettingJson(change(handle, takeControl));
    });
}

nlohmann::json Console::Settings() {
    // Held until the return, so the five reports are read under one lock. A CommandError thrown by
    // a settings call itself is not caught by SettingJson and ends the whole answer.
    const auto lock = Lock();
    const int32_t handle = Chosen();
    // Only reads: nothing here takes control.
    const settings::TakeControl none = [] {};
    return {{"arm", SettingJson(settings::Arm(handle, "status", none))},
            {"sensorMode", SettingJson(settings::SensorMode(handle, std::nullopt, none))},
            {"gain", SettingJson(settings::Gain(handle, {}, none))},
            {"frontRange", SettingJson(settings::FrontRange(handle, "", none))},
            {"presence", SettingJson(settings::Presence(handle, "", std::nullopt, none))}};
}

nlohmann::json Console::PreviewRestore(const std::string& text, const std::string& source,
                                       const dataset::ImportOptions& options) {
    using namespace dataset;
    const auto lock = Lock();
    const int32_t handle = Chosen();
    // Parsed before the unit is read, so a malformed backup fails without a full read of the unit.
    const DatasetFile file = ParseDatasetFile(text, source);
    const DatasetFile unit = ReadBackup(handle, {});
    ComparisonReport report = CompareUnitWithFile(unit, file, source);
    nlohmann::json& preview = report.value;
    // A file that does not fit the unit still gets its comparison: the CommandError becomes
    // "refusal", and null there means that CheckFileUnit raised none.
    try {
        CheckFileUnit(file, unit.unit, source, options.anyUnit);
        preview["refusal"] = nullptr;
    } catch (const CommandError& error) {
        preview["refusal"] = FailureJson(error);
    }
    preview["takenAt"] = file.takenAt;
    preview["fileUnit"] = {{"model", file.unit.model}, {"serial", file.unit.serial}, {"firmware", file.unit.firmware}};
    nlohmann::json sets = nlohmann::json::array();
    for (const SetKind kind : {SetKind::kUser, SetKind::kFactory}) {
        const DataSet& held = kind == SetKind::kUser ? file.user : file.factory;
        // The user set is marked as restored in each case, the factory set only with
        // options.factory, though both are listed.
        sets.push_back({{"set", SetName(kind)},
                        {"items", ItemCount(kind)},
                        {"description", DescriptionShown(held.description)},
                        {"restored", kind == SetKind::kUser || options.factory}});
    }
    preview["sets"] = sets;
    preview["text"] = report.text;
    return preview;
}

}  // namespace vrdx4ctl::serve
