// dataset show, export, import and diff: the unit's two colour data sets, and backups of them.
#include <string>
#include <vector>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "VRDX4.h"
#include "context.h"
#include "dataset_compare.h"
#include "dataset_file.h"
#include "dataset_import.h"
#include "dataset_io.h"
#include "dataset_text.h"
#include "file_io.h"
#include "run_end.h"

namespace vrdx4ctl {
namespace {

using namespace dataset;

// Filled in by the parser through references, and read only when the callback runs.
struct ExportCommand {
    std::string file;
    bool force = false;
};

// The flags go straight into ImportOptions, which RunImport hands on unchanged.
struct ImportCommand {
    std::string file;
    ImportOptions options;
};

// The function returned holds a reference to the context, so it must not outlive it.
ItemProgress ProgressOf(const Context& context) {
    return [&context](const std::string& line) { context.Progress(line); };
}

std::vector<SetKind> BothSets() { return {SetKind::kFactory, SetKind::kUser}; }

// An empty name, when SET is left out, keeps both sets. The parser has already refused names other
// than "factory" and "user".
void RunShow(Context& context, const std::string& which) {
    const int32_t handle = context.SelectUnit();
    std::vector<SetKind> kinds = BothSets();
    if (which == "factory") kinds = {SetKind::kFactory};
    if (which == "user") kinds = {SetKind::kUser};
    nlohmann::json value = nlohmann::json::object();
    std::string text;
    // Each set goes under its own name in the JSON; in the text a blank line separates the second
    // from the first.
    for (const SetKind kind : kinds) {
        const DataSet set = ReadDataSet(handle, kind, ProgressOf(context));
        value[SetName(kind)] = ToJson(set);
        text += (text.empty() ? "" : "\n") + DataSetText(kind, set);
    }
    context.EndProgress();
    context.Print(value, text);
}

// Reads both sets as one backup, then clears the progress line so that it does not mix with the
// result.
DatasetFile ReadUnit(Context& context, int32_t handle) {
    DatasetFile snapshot = ReadBackup(handle, ProgressOf(context));
    context.EndProgress();
    return snapshot;
}

// The file is made ready before the unit is read, so that a file that cannot be written costs no
// reading; standard output carries the file itself and nothing else.
void RunExport(Context& context, const ExportCommand& command) {
    const std::string& path = command.file;
    // Without --force this is where an existing file is refused, before any unit is searched for.
    OutputFile output(path, command.force);
    DatasetFile snapshot;
    try {
        // The selection is inside the try as well, so a stop during the search also reports that
        // the file was not written.
        snapshot = ReadUnit(context, context.SelectUnit());
    } catch (const run_end::Interrupted&) {
        if (!output.IsStandardOutput()) run_end::Report(fmt::format("{} was not written.", path));
        throw;
    }
    // The content is handed over only once the whole backup has been read, so an interrupted or
    // failed reading never gets here.
    output.Commit(DatasetFileText(snapshot));
    if (output.IsStandardOutput()) return;
    // nlohmann::json makes an object of a list whose elements are all pairs starting with a
    // string. The two plain strings in "sets" are not pairs, so they become an array.
    context.Print({{"ok", true},
                   {"file", path},
                   {"serialNumber", snapshot.unit.serial},
                   {"takenAt", snapshot.takenAt},
                   {"sets", {"factory", "user"}}},
                  fmt::format("Wrote the factory and user data sets of unit {} to {}.\n", snapshot.unit.serial, path));
}

// Prints the comparison and ends with kExitDifferent when anything differs.
void Report(Context& context, const ComparisonReport& report, const std::string& differentWhat) {
    // Works on a copy, because the count below still needs the differences as the report holds
    // them. The report's value must contain "differences": looking up a missing key in a constant
    // JSON value is undefined.
    nlohmann::json value = report.value;
    value["differences"] = DifferencesValuesJson(report.differences);
    // Renames the keys for the output, for example "fileSerial" to "fileSerialNumber". Which of
    // them are present depends on the report, so absent ones are skipped.
    for (const char* key : {"serial", "fileSerial", "unitSerial"}) {
        if (!value.contains(key)) continue;
        value[std::string(key) + "Number"] = value[key];
        value.erase(key);
    }
    context.Print(value, report.text);
    // The result is printed before this throws, so the user sees the comparison as well as the
    // exit status. One difference ends in "in 1 value", three in "in 3 values".
    const size_t count = report.value["differences"].size();
    if (count > 0)
        throw CommandError(kExitDifferent,
                           fmt::format("{} in {} value{}", differentWhat, count, count == 1 ? "" : "s"));
}

// The file is read before a unit is looked for, so a file that cannot be read fails without
// touching the unit. Control is never taken here, since nothing is written.
void RunDiff(Context& context, const std::string& argument) {
    const std::string path = InputName(argument);
    const DatasetFile file = ReadDatasetFile(argument);
    const int32_t handle = context.SelectUnit();
    const DatasetFile unit = ReadUnit(context, handle);
    Report(context, CompareUnitWithFile(unit, file, path), fmt::format("the unit differs from {}", path));
}

// Reads and selects in the same order as RunDiff, then hands the writing and reading back to
// ImportDatasets.
void RunImport(Context& context, const ImportCommand& command) {
    const DatasetFile file = ReadDatasetFile(command.file);
    const int32_t handle = context.SelectUnit();
    // Control is passed as a function, so it is taken only when ImportDatasets asks for it.
    // Problems it finds before that point leave the unit's control as it was.
    const ComparisonReport report = ImportDatasets(
        handle, file, InputName(command.file), command.options, [&] { context.TakeControl(handle); },
        ProgressOf(context));
    context.EndProgress();
    // The report's keys are merged over this start value, so a key of the same name in the report
    // would win. What differs after reading back then ends the command through Report, as it does
    // for diff.
    nlohmann::json value = {{"ok", true}};
    value.update(report.value);
    Report(context, {value, report.text, report.differences}, kReadBackDifferentWhat);
}

}  // namespace

// The commands are only defined here; their callbacks run later, during parsing. CLI11 keeps
// references to the option variables, which is why they are static: locals would be gone by then.
// The context is captured by reference too and must outlive the app's parsing.
void RegisterDataset(CLI::App& app, Context& context) {
    auto* dataset = app.add_subcommand("dataset",
                                       "The colour sensor's factory and user data sets: show them, back "
                                       "them up to a file, write them back, compare");
    // Exactly one subcommand must follow; "dataset" alone is a usage error.
    dataset->require_subcommand(1);

    auto* show = dataset->add_subcommand("show", "Every item of the factory or user data set (default: both)");
    static std::string which;
    // The check makes any other word a usage error before RunShow is called.
    show->add_option("SET", which, "factory or user")->check(CLI::IsMember({"factory", "user"}));
    show->callback([&context] { RunShow(context, which); });

    auto* exportFile = dataset->add_subcommand(
        "export", "Write every item of both data sets, with the unit's identity and the time, to a JSON file");
    static ExportCommand exportCommand;
    exportFile->add_option("FILE", exportCommand.file, "The file to write (through a symlink), - for standard output")
        ->required();
    exportFile->add_flag("--force", exportCommand.force, "Replace the file if it exists");
    exportFile->callback([&context] { RunExport(context, exportCommand); });

    auto* importFile = dataset->add_subcommand(
        "import",
        "Write the user data set (and with --factory the factory set) of a file to the unit, read every "
        "item back and report what differs. The whole file is checked first; a file with any problem "
        "writes nothing");
    // Holds the file name and the four flags together. The flags start from the defaults in
    // ImportOptions and change only when given.
    static ImportCommand importCommand;
    importFile->add_option("FILE", importCommand.file, "A file written by 'dataset export', - for standard input")
        ->required();
    importFile->add_flag("--factory", importCommand.options.factory,
                         "Write the factory data set too (needs sensor mode 1, see --switch-mode)");
    importFile->add_flag("--any-unit", importCommand.options.anyUnit,
                         "Write a file taken from another unit (serial number)");
    importFile->add_flag("--switch-mode", importCommand.options.switchMode,
                         "With --factory: switch the unit to sensor mode 1 for the import and back afterwards");
    importFile->add_flag("--skip-unwritable", importCommand.options.skipUnwritable,
                         "Leave calibration data of type 2 (an unknown stored type, which the unit cannot take back) "
                         "as the unit holds it and write everything else");
    importFile->callback([&context] { RunImport(context, importCommand); });

    auto* diff = dataset->add_subcommand(
        "diff", "Compare both data sets of the unit with a file, item by item, writing nothing (exit 8 if different)");
    static std::string diffPath;
    diff->add_option("FILE", diffPath, "A file written by 'dataset export', - for standard input")->required();
    // A difference leaves RunDiff as an exception, so it passes through CLI11's parsing to the
    // code that called it.
    diff->callback([&context] { RunDiff(context, diffPath); });
}

}  // namespace vrdx4ctl
