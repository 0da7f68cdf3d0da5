/*
 * Writes the data sets of a file to the unit, reads them back and reports how the two compare.
 * ImportDatasets first runs the checks that can refuse the import (serial number, sensor mode,
 * calibration type), then takes control, writes and reads back. Two parallel lists run through the
 * code: the sets to write, and the sets expected afterwards, which differ where calibration data
 * is left alone. When a write ends early, WriteSets reports what the unit now holds, and after a
 * stop ReadBackWritten can check the written items one by one. These report lines are gathered
 * again by StoppedReport.
 */
#include "dataset_import.h"

#include <list>
#include <optional>

#include <fmt/format.h>

#include "VRDX4.h"
#include "context.h"
#include "run_end.h"

namespace vrdx4ctl::dataset {
namespace {

// Sensor mode 1 for the factory writes, given back to the earlier mode at the end.
class FactoryWriteMode {
public:
    // Reads the mode and may refuse, but switches nothing, so it can run before control is taken.
    // When the unit is already in mode 1, previous_ stays -1 and Enter and Leave do nothing.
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
    // On a failure or a stop, the mode is switched back and the report says so.
    ~FactoryWriteMode() {
        // After Leave switched_ is false and nothing happens here. The outcome goes into a report,
        // not an exception, because an exception leaving a destructor ends the program.
        if (!switched_) return;
        run_end::Report(VRDX4_SetSensorMode(handle_, previous_) == VRDX4_OK
                            ? fmt::format("The sensor mode was switched back to {}.", previous_)
                            : fmt::format("The unit stays in sensor mode 1: 'vrdx4ctl mode {}' switches it back.",
                                          previous_));
    }

    // Called under control.
    void Enter() {
        if (previous_ < 0) return;
        Check(VRDX4_SetSensorMode(handle_, 1), "switching to sensor mode 1");
        // Set after the switch has worked, so a failed switch is not undone. The note below exists
        // while the unit is in the switched mode; Leave drops it.
        switched_ = true;
        atOnce_.emplace(
            fmt::format("The unit stays in sensor mode 1: 'vrdx4ctl mode {}' switches it back.", previous_));
    }
    void Leave() {
        if (!switched_) return;
        // Cleared before the call, so when switching back fails the destructor does not try it a
        // second time.
        switched_ = false;
        atOnce_.reset();
        Check(VRDX4_SetSensorMode(handle_, previous_), fmt::format("switching back to sensor mode {}", previous_));
    }

private:
    int32_t handle_;
    int32_t previous_ = -1;
    bool switched_ = false;
    std::optional<run_end::AtOnceNote> atOnce_;
};

// The calibration data of one set as the unit holds it now.
DataSet UnitCalibrationData(int32_t handle, SetKind kind) {
    // Only the calibration fields are filled in; the rest keeps its defaults, so the result is fit
    // for CompareCalibrationData but not for Compare.
    DataSet held;
    const auto read =
        kind == SetKind::kFactory ? VRDX4C_GetColorSensorFactoryCalibData : VRDX4C_GetColorSensorUserCalibData;
    Check(read(handle, &held.targetBrightness, &held.targetTemperature, &held.calibType, held.calibValues.data()),
          fmt::format("reading the {} calibration data", SetName(kind)));
    return held;
}

// A set whose calibration type cannot be written, checked against the unit before anything is
// written: already equal, left as the unit holds it (--skip-unwritable), or the import refused.
struct UnwritableCalibration {
    std::vector<SetKind> alreadyEqual;
    std::vector<SetKind> leftAsIs;
    // A list, because SetsToWrite holds pointers to these elements: a vector could move them as it
    // grows, a list does not. Its owner must outlive the use of those pointers.
    std::list<DataSet> expected;  // what the read-back compares with, for the sets left as is
};

// sets is changed: an entry left as is comes back pointing to its data set in the result, so the
// caller passes a copy of the list and keeps the one to write.
UnwritableCalibration CheckUnwritableCalibration(int32_t handle, SetsToWrite& sets, const std::string& source,
                                                 bool skipUnwritable) {
    UnwritableCalibration found;
    for (auto& [kind, set] : sets) {
        if (set->calibType != kUnknownCalibType) continue;
        const DataSet held = UnitCalibrationData(handle, kind);
        // Equal data needs no writing, so neither the option nor a refusal comes into play.
        if (CompareCalibrationData(kind, held, *set).empty()) {
            found.alreadyEqual.push_back(kind);
            continue;
        }
        if (!skipUnwritable) {
            throw CommandError(
                kExitUsage,
                fmt::format("the {} calibration data of {} has calibration type 2 (an unknown stored type), which "
                            "the unit cannot take back, and the unit holds other calibration data; nothing was "
                            "written. Add --skip-unwritable to write everything else and leave the calibration "
                            "data as the unit holds it",
                            SetName(kind), source));
        }
        // A copy of the file's set in which the four calibration fields take the unit's values, so
        // the read-back finds no difference in what was left alone on purpose.
        DataSet& expected = found.expected.emplace_back(*set);
        expected.targetBrightness = held.targetBrightness;
        expected.targetTemperature = held.targetTemperature;
        expected.calibType = held.calibType;
        expected.calibValues = held.calibValues;
        found.leftAsIs.push_back(kind);
        // set refers to the pointer inside the list entry, so this redirects the entry itself.
        set = &expected;
    }
    return found;
}

std::string CalibrationEqualText(SetKind kind) {
    return fmt::format("The {} calibration data already equals the file's, so it was not written.\n", SetName(kind));
}

}  // namespace

// Writes the sets in list order and stops at the first exception. soFar may be null and is filled
// in on failure alone.
void WriteSets(int32_t handle, const SetsToWrite& sets, const ItemProgress& progress, WrittenSoFar* soFar) {
    for (size_t done = 0; done < sets.size(); ++done) {
        // Declared outside the try block so that the handler still sees how many items
        // WriteDataSet got through.
        size_t written = 0;
        try {
            WriteDataSet(handle, sets[done].first, *sets[done].second, progress, written);
        } catch (...) {
            // With two sets and a failure after three items of the second, this is {1, 3}: one
            // whole set, three items of the next.
            if (soFar) *soFar = {done, written};
            // What the unit now holds, set by set: the file's items, then the unit's own.
            for (size_t whole = 0; whole < done; ++whole) {
                run_end::Report(fmt::format("Written from the file: the whole {} data set.", SetName(sets[whole].first)));
            }
            const SetKind kind = sets[done].first;
            // ItemNames takes a range whose end is not included: 3 written items are 0 to 2 here,
            // and the report on what was left starts at 3.
            if (written > 0) run_end::Report("Written from the file: " + ItemNames(kind, 0, written) + ".");
            if (written > 0 && sets[done].second->calibType == kUnknownCalibType) run_end::Report(CalibrationLeftText(kind));
            run_end::Report("Left as the unit had them: " + ItemNames(kind, written, ItemCount(kind)) + ".");
            for (size_t left = done + 1; left < sets.size(); ++left) {
                run_end::Report(
                    fmt::format("The {} data set was left as the unit had it.", SetName(sets[left].first)));
            }
            // The same exception goes on, so callers can still tell a stop from a failure.
            throw;
        }
    }
}

std::vector<Difference> ReadBack(int32_t handle, const SetsToWrite& sets, const ItemProgress& progress) {
    std::vector<Difference> differences;
    try {
        for (const auto& [kind, set] : sets) {
            const auto found = Compare(kind, ReadDataSet(handle, kind, progress), *set);
            differences.insert(differences.end(), found.begin(), found.end());
        }
    } catch (const run_end::Interrupted&) {
        run_end::Report("Every item was written; the read-back was not finished ('vrdx4ctl dataset diff FILE' "
                        "compares the unit with the file).");
        throw;
    }
    return differences;
}

namespace {

// Reads back the items that a stopped write wrote, one by one, and reports how they compare.
StoppedWrite ReadBackWritten(int32_t handle, const SetsToWrite& expected, const WrittenSoFar& soFar, int signal,
                             size_t firstReportLine, const ItemProgress& progress) {
    StoppedWrite stopped{signal, nlohmann::json::array(), {}, firstReportLine};
    // Holds the first failed read. Later items are still listed, but no longer read.
    std::optional<std::string> failure;
    for (size_t done = 0; done < expected.size(); ++done) {
        const auto& [kind, set] = expected[done];
        const size_t count = ItemCount(kind);
        // Sets before soFar.wholeSets count in full, the one at that index by soFar.items, later
        // ones not at all: {1, 3} with two sets gives all items of the first and 3 of the second.
        const size_t written = done < soFar.wholeSets ? count : done == soFar.wholeSets ? soFar.items : 0;
        for (size_t item = 0; item < count; ++item) {
            const std::string name = ItemNames(kind, item, item + 1);
            // "equal" stays null for an item that was not written or not read back, which keeps it
            // apart from a false.
            nlohmann::json result = {{"item", name}, {"written", item < written}, {"equal", nullptr}};
            if (item < written && !failure) {
                try {
                    if (progress) progress(fmt::format("reading back {}", name));
                    const auto found = Compare(kind, ReadItem(handle, kind, *set, item), *set);
                    result["equal"] = found.empty();
                    stopped.differences.insert(stopped.differences.end(), found.begin(), found.end());
                } catch (const CommandError& error) {
                    failure = error.what();
                }
            }
            stopped.items.push_back(std::move(result));
        }
    }
    if (failure) {
        run_end::Report(fmt::format("The read-back was not finished: {} ('vrdx4ctl dataset diff FILE' compares "
                                    "the unit with the file).",
                                    *failure));
    } else if (stopped.differences.empty()) {
        run_end::Report("Read back: every item written equals the file.");
    }
    // Separate from the branches above, because a read-back that failed midway may have found
    // differences before that.
    if (!stopped.differences.empty()) {
        run_end::Report(fmt::format("Read back, {} in {} value{}:", kReadBackDifferentWhat, stopped.differences.size(),
                                    stopped.differences.size() == 1 ? "" : "s"));
        std::string lines = DifferencesText(stopped.differences);
        // Drops the last newline, since StoppedReport adds one after each report line. The list is
        // not empty here, so there is one to drop.
        lines.pop_back();
        run_end::Report(std::move(lines));
    }
    return stopped;
}

}  // namespace

WriteOutcome WriteAndReadBack(int32_t handle, const SetsToWrite& sets, const SetsToWrite& expected,
                              const ItemProgress& progress) {
    // Taken before the write, so that StoppedReport can skip lines which earlier steps reported.
    const size_t firstReportLine = run_end::ReportLines().size();
    WrittenSoFar soFar;
    try {
        WriteSets(handle, sets, progress, &soFar);
    } catch (const run_end::Interrupted& stop) {
        // Only a stop is handled here; a failed write passes on to the caller, and so does a stop
        // when no read-back is wanted.
        if (!run_end::ReadBackAfterStop()) throw;
        return {{}, ReadBackWritten(handle, expected, soFar, stop.signal(), firstReportLine, progress)};
    }
    return {ReadBack(handle, expected, progress), std::nullopt};
}

ComparisonReport StoppedReport(const StoppedWrite& stopped, nlohmann::json value, std::string text) {
    value["stopped"] = true;
    value["signal"] = run_end::SignalName(stopped.signal);
    value["items"] = stopped.items;
    // False even when the items read back are equal, because the write was cut short.
    value["equal"] = false;
    value["differences"] = DifferencesJson(stopped.differences);
    text += fmt::format("Interrupted: {}.\n", run_end::SignalName(stopped.signal));
    const auto lines = run_end::ReportLines();
    for (size_t line = stopped.firstReportLine; line < lines.size(); ++line) text += lines[line] + "\n";
    return {std::move(value), std::move(text), stopped.differences};
}

std::string CalibrationLeftText(SetKind kind) {
    return fmt::format(
        "The {} calibration data was left as the unit holds it: the file's calibration type "
        "2 stands for an unknown stored type, which cannot be written.\n",
        SetName(kind));
}

std::string OtherUnitNote(const DatasetFile& file, const UnitIdentity& unit) {
    return file.unit.serial == unit.serial ? std::string()
                                           : fmt::format("Note: the file was taken from unit {}, this is unit {}.\n",
                                                         file.unit.serial, unit.serial);
}

void CheckFileUnit(const DatasetFile& file, const UnitIdentity& unit, const std::string& source, bool anyUnit) {
    // With anyUnit the other serial is let through here, and OtherUnitNote still mentions it in
    // the result.
    if (file.unit.serial != unit.serial && !anyUnit) {
        throw CommandError(kExitUsage, fmt::format("{} was taken from unit {}, this is unit {}; nothing was written. "
                                                   "Add --any-unit to write it to this unit",
                                                   source, file.unit.serial, unit.serial));
    }
}

ComparisonReport CompareUnitWithFile(const DatasetFile& unit, const DatasetFile& file, const std::string& source) {
    std::vector<Difference> differences = Compare(SetKind::kFactory, unit.factory, file.factory);
    const auto user = Compare(SetKind::kUser, unit.user, file.user);
    differences.insert(differences.end(), user.begin(), user.end());
    return WithComparison(differences,
                          {{"file", source}, {"fileSerial", file.unit.serial}, {"unitSerial", unit.unit.serial}},
                          OtherUnitNote(file, unit.unit),
                          fmt::format("The unit's factory and user data sets equal {}.\n", source));
}

ComparisonReport ImportDatasets(int32_t handle, const DatasetFile& file, const std::string& source,
                                const ImportOptions& options, const std::function<void()>& takeControl,
                                const ItemProgress& progress) {
    const UnitIdentity unit = ReadIdentity(handle);
    CheckFileUnit(file, unit, source, options.anyUnit);
    // The entries point into file, so it must live until the import ends. The user set is part of
    // every import; the factory set is added on request and goes first.
    SetsToWrite sets;
    if (options.factory) sets.push_back({SetKind::kFactory, &file.factory});
    sets.push_back({SetKind::kUser, &file.user});

    std::optional<FactoryWriteMode> mode;
    if (options.factory) mode.emplace(handle, options.switchMode);
    // What the read-back expects: the file, but calibration data left as the unit holds it.
    SetsToWrite expected = sets;
    // Must stay alive until the read-back is over, because entries of expected may point into its
    // list.
    const UnwritableCalibration unwritable =
        CheckUnwritableCalibration(handle, expected, source, options.skipUnwritable);

    // The checks above come before this line, so their "nothing was written" holds. Enter needs
    // control and therefore follows it.
    takeControl();
    if (mode) mode->Enter();
    const WriteOutcome outcome = WriteAndReadBack(handle, sets, expected, progress);
    // After a stop the mode goes back as after a failure, and the report says so.
    if (outcome.stopped) mode.reset();
    // After a stop the reset has emptied mode, so Leave is skipped. The reset must come before
    // StoppedReport, which gathers the report lines and with them the one on the mode.
    if (mode) mode->Leave();
    const std::vector<Difference>& differences = outcome.differences;

    const std::string written = options.factory ? "factory and user data sets" : "user data set";
    std::string text = OtherUnitNote(file, unit);
    nlohmann::json value = {{"file", source}, {"serial", unit.serial}, {"sets", nlohmann::json::array()}};
    for (const auto& [kind, set] : sets) value["sets"].push_back(SetName(kind));
    if (outcome.stopped) {
        text += fmt::format("The write of the {} of {} to unit {} was stopped.\n", written, source, unit.serial);
        return StoppedReport(*outcome.stopped, std::move(value), std::move(text));
    }
    text += fmt::format("Wrote the {} of {} to unit {}", written, source, unit.serial);
    text += options.factory ? ".\n" : " (the file's factory set is left out; --factory writes it).\n";
    for (const SetKind kind : unwritable.alreadyEqual) text += CalibrationEqualText(kind);
    for (const SetKind kind : unwritable.leftAsIs) text += CalibrationLeftText(kind);
    value["calibrationLeftAsIs"] = nlohmann::json::array();
    value["calibrationAlreadyEqual"] = nlohmann::json::array();
    for (const SetKind kind : unwritable.leftAsIs) value["calibrationLeftAsIs"].push_back(SetName(kind));
    for (const SetKind kind : unwritable.alreadyEqual) value["calibrationAlreadyEqual"].push_back(SetName(kind));
    const bool whole = unwritable.leftAsIs.empty();
    ComparisonReport report = WithComparison(differences, std::move(value), std::move(text),
                                             whole ? kReadBackEqualText : kReadBackEqualButLeftText);
    // Overrides what WithComparison set: it was given the differences from expected, where
    // calibration data left alone counts as equal, so an empty list alone does not show that the
    // unit equals the file.
    report.value["equal"] = differences.empty() && whole;
    return report;
}

}  // namespace vrdx4ctl::dataset
