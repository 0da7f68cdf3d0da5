// dataset show, export, import and diff: the unit's two colour data sets, and backups of them.
#include <string>
#include <vector>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "VRDX4.h"
#include "context.h"
#include "dataset_compare.h"
#include "dataset_file.h"
#include "dataset_io.h"
#include "dataset_text.h"

namespace vrdx4ctl {
namespace {

using namespace dataset;

struct ImportOptions {
    std::string file;
    bool factory = false;
    bool anyUnit = false;
    bool switchMode = false;
};

ItemProgress ProgressOf(const Context& context) {
    return [&context](const std::string& line) { context.Progress(line); };
}

std::vector<SetKind> BothSets() { return {SetKind::kFactory, SetKind::kUser}; }

void RunShow(Context& context, const std::string& which) {
    const int32_t handle = context.SelectUnit();
    std::vector<SetKind> kinds = BothSets();
    if (which == "factory") kinds = {SetKind::kFactory};
    if (which == "user") kinds = {SetKind::kUser};
    nlohmann::json value = nlohmann::json::object();
    std::string text;
    for (const SetKind kind : kinds) {
        const DataSet set = ReadDataSet(handle, kind, ProgressOf(context));
        value[SetName(kind)] = ToJson(set);
        text += (text.empty() ? "" : "\n") + DataSetText(kind, set);
    }
    context.EndProgress();
    context.Print(value, text);
}

DatasetFile ReadUnit(Context& context, int32_t handle) {
    DatasetFile snapshot;
    snapshot.unit = ReadIdentity(handle);
    snapshot.takenAt = UtcNow();
    snapshot.factory = ReadDataSet(handle, SetKind::kFactory, ProgressOf(context));
    snapshot.user = ReadDataSet(handle, SetKind::kUser, ProgressOf(context));
    context.EndProgress();
    return snapshot;
}

void RunExport(Context& context, const std::string& path) {
    const int32_t handle = context.SelectUnit();
    const DatasetFile snapshot = ReadUnit(context, handle);
    WriteDatasetFile(path, snapshot);
    context.Print({{"file", path},
                   {"serial", snapshot.unit.serial},
                   {"takenAt", snapshot.takenAt},
                   {"sets", {"factory", "user"}}},
                  fmt::format("Wrote the factory and user data sets of unit {} to {}.\n", snapshot.unit.serial, path));
}

// Prints the comparison and ends with kExitDifferent when anything differs.
void Report(Context& context, const std::vector<Difference>& differences, nlohmann::json value, std::string text,
            const std::string& equalText, const std::string& differentWhat) {
    value["equal"] = differences.empty();
    value["differences"] = DifferencesJson(differences);
    text += differences.empty() ? equalText : DifferencesText(differences);
    context.Print(value, text);
    if (!differences.empty()) {
        throw CommandError(kExitDifferent, fmt::format("{} in {} value{}", differentWhat, differences.size(),
                                                       differences.size() == 1 ? "" : "s"));
    }
}

std::string OtherUnitNote(const DatasetFile& file, const UnitIdentity& unit) {
    return file.unit.serial == unit.serial ? std::string()
                                           : fmt::format("Note: the file was taken from unit {}, this is unit {}.\n",
                                                         file.unit.serial, unit.serial);
}

void RunDiff(Context& context, const std::string& path) {
    const DatasetFile file = ReadDatasetFile(path);
    const int32_t handle = context.SelectUnit();
    const DatasetFile unit = ReadUnit(context, handle);
    std::vector<Difference> differences = Compare(SetKind::kFactory, unit.factory, file.factory);
    const auto user = Compare(SetKind::kUser, unit.user, file.user);
    differences.insert(differences.end(), user.begin(), user.end());
    Report(context, differences, {{"file", path}, {"fileSerial", file.unit.serial}, {"unitSerial", unit.unit.serial}},
           OtherUnitNote(file, unit.unit), fmt::format("The unit's factory and user data sets equal {}.\n", path),
           fmt::format("the unit differs from {}", path));
}

// Sensor mode 1 for the factory writes, given back to the earlier mode at the end.
class FactoryWriteMode {
public:
    FactoryWriteMode(int32_t handle, bool switchMode) : handle_(handle) {
        int32_t mode = -1;
        Check(VRDX4_GetSensorMode(handle, &mode), "reading the sensor mode");
        if (mode == 1) return;
        if (!switchMode) {
            throw CommandError(kExitNotAvailable,
                               fmt::format("writing the factory data set needs sensor mode 1 and the unit is in mode "
                                           "{}; nothing was written. Run 'vrdx4ctl mode 1' first, or add "
                                           "--switch-mode to switch for the import and back afterwards",
                                           mode));
        }
        previous_ = mode;
    }
    FactoryWriteMode(const FactoryWriteMode&) = delete;
    FactoryWriteMode& operator=(const FactoryWriteMode&) = delete;
    ~FactoryWriteMode() {
        if (switched_) VRDX4_SetSensorMode(handle_, previous_);  // best effort on a failure path
    }

    // Called under control.
    void Enter() {
        if (previous_ < 0) return;
        Check(VRDX4_SetSensorMode(handle_, 1), "switching to sensor mode 1");
        switched_ = true;
    }
    void Leave() {
        if (!switched_) return;
        switched_ = false;
        Check(VRDX4_SetSensorMode(handle_, previous_), fmt::format("switching back to sensor mode {}", previous_));
    }

private:
    int32_t handle_;
    int32_t previous_ = -1;
    bool switched_ = false;
};

void RunImport(Context& context, const ImportOptions& options) {
    const DatasetFile file = ReadDatasetFile(options.file);
    const int32_t handle = context.SelectUnit();
    const UnitIdentity unit = ReadIdentity(handle);
    if (file.unit.serial != unit.serial && !options.anyUnit) {
        throw CommandError(kExitUsage, fmt::format("{} was taken from unit {}, this is unit {}; nothing was written. "
                                                   "Add --any-unit to write it to this unit",
                                                   options.file, file.unit.serial, unit.serial));
    }
    std::vector<std::pair<SetKind, const DataSet*>> sets;
    if (options.factory) sets.push_back({SetKind::kFactory, &file.factory});
    sets.push_back({SetKind::kUser, &file.user});

    std::optional<FactoryWriteMode> mode;
    if (options.factory) mode.emplace(handle, options.switchMode);
    context.TakeControl(handle);
    if (mode) mode->Enter();
    for (const auto& [kind, set] : sets) WriteDataSet(handle, kind, *set, ProgressOf(context));
    std::vector<Difference> differences;
    for (const auto& [kind, set] : sets) {
        const auto found = Compare(kind, ReadDataSet(handle, kind, ProgressOf(context)), *set);
        differences.insert(differences.end(), found.begin(), found.end());
    }
    if (mode) mode->Leave();
    context.EndProgress();

    const std::string written = options.factory ? "factory and user data sets" : "user data set";
    std::string text = OtherUnitNote(file, unit);
    text += fmt::format("Wrote the {} of {} to unit {}", written, options.file, unit.serial);
    text += options.factory ? ".\n" : " (the file's factory set is left out; --factory writes it).\n";
    for (const auto& [kind, set] : sets) {
        if (set->calibType == kUnknownCalibType) {
            text += fmt::format(
                "The {} calibration data was left as the unit holds it: the file's calibration type "
                "2 stands for an unknown stored type, which cannot be written.\n",
                SetName(kind));
        }
    }
    nlohmann::json value = {{"file", options.file}, {"serial", unit.serial}, {"sets", nlohmann::json::array()}};
    value["calibrationLeftAsIs"] = nlohmann::json::array();
    for (const auto& [kind, set] : sets) {
        value["sets"].push_back(SetName(kind));
        if (set->calibType == kUnknownCalibType) value["calibrationLeftAsIs"].push_back(SetName(kind));
    }
    Report(context, differences, value, text, "Read back: every item equals the file.\n",
           "read back, the unit differs from the file");
}

}  // namespace

void RegisterDataset(CLI::App& app, Context& context) {
    auto* dataset = app.add_subcommand("dataset",
                                       "The colour sensor's factory and user data sets: show them, back "
                                       "them up to a file, write them back, compare");
    dataset->require_subcommand(1);

    auto* show = dataset->add_subcommand("show", "Every item of the factory or user data set (default: both)");
    static std::string which;
    show->add_option("SET", which, "factory or user")->check(CLI::IsMember({"factory", "user"}));
    show->callback([&context] { RunShow(context, which); });

    auto* exportFile = dataset->add_subcommand(
        "export", "Write every item of both data sets, with the unit's identity and the time, to a JSON file");
    static std::string exportPath;
    exportFile->add_option("FILE", exportPath, "The file to write")->required();
    exportFile->callback([&context] { RunExport(context, exportPath); });

    auto* import = dataset->add_subcommand(
        "import",
        "Write the user data set (and with --factory the factory set) of a file to the unit, read every "
        "item back and report what differs. The whole file is checked first; a file with any problem "
        "writes nothing");
    static ImportOptions importOptions;
    import->add_option("FILE", importOptions.file, "A file written by 'dataset export'")->required();
    import->add_flag("--factory", importOptions.factory,
                     "Write the factory data set too (needs sensor mode 1, see --switch-mode)");
    import->add_flag("--any-unit", importOptions.anyUnit, "Write a file taken from another unit (serial number)");
    import->add_flag("--switch-mode", importOptions.switchMode,
                     "With --factory: switch the unit to sensor mode 1 for the import and back afterwards");
    import->callback([&context] { RunImport(context, importOptions);
});

auto* diff = dataset->add_subcommand(
    "diff", "Compare both data sets of the unit with a file, item by item, writing nothing (exit 8 if different)");
static std::string diffPath;
diff->add_option("FILE", diffPath, "A file written by 'dataset export'")->required();
diff->callback([&context] { RunDiff(context, diffPath); });
}  // namespace vrdx4ctl

}  // namespace vrdx4ctl
