#pragma once

// Writing a backup's data sets to a unit, then reading every item back and comparing: for
// 'dataset import' and the web console's restore.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dataset_compare.h"
#include "dataset_file.h"
#include "dataset_io.h"

namespace vrdx4ctl::dataset {

struct ImportOptions {
    bool factory = false;         // write the factory set too (sensor mode 1)
    bool anyUnit = false;         // write a file taken from another unit
    bool switchMode = false;      // with factory: switch to sensor mode 1 and back
    bool skipUnwritable = false;  // leave calibration data of type 2 as the unit holds it
};

inline constexpr const char* kReadBackEqualText = "Read back: every item equals the file.\n";
inline constexpr const char* kReadBackEqualButLeftText =
    "Read back: every item equals the file but the calibration data left as the unit holds it.\n";
inline constexpr const char* kReadBackDifferentWhat = "read back, the unit differs from the file";

// The sets to write, in order, and what each should hold.
using SetsToWrite = std::vector<std::pair<SetKind, const DataSet*>>;

// How far WriteSets came: the sets written whole, then the items of the next one.
struct WrittenSoFar {
    size_t wholeSets = 0;
    size_t items = 0;
};

// Writes every set in order. On a failure or a stop, the report says which items now hold the
// file's values and which the unit's own.
void WriteSets(int32_t handle, const SetsToWrite& sets, const ItemProgress& progress, WrittenSoFar* soFar = nullptr);
// Reads each set back: what the unit holds that differs from what each should hold.
std::vector<Difference> ReadBack(int32_t handle, const SetsToWrite& sets, const ItemProgress& progress);

// A write that a stop ended between items, inside a run_end::StoppableWrite: the items written
// are read back one by one.
struct StoppedWrite {
    int signal = 0;
    nlohmann::json items = nlohmann::json::array();  // {"item", "written", "equal" (null if not read back)}
    std::vector<Difference> differences;             // of the items written
    size_t firstReportLine = 0;                      // the run's report lines from here on are this write's
};
struct WriteOutcome {
    std::vector<Difference> differences;
    std::optional<StoppedWrite> stopped;
};
// Writes every set, then reads each back against what it should hold (expected, in the order of
// sets). A stop elsewhere than in a StoppableWrite ends the run, as WriteSets and ReadBack report.
WriteOutcome WriteAndReadBack(int32_t handle, const SetsToWrite& sets, const SetsToWrite& expected,
                              const ItemProgress& progress);
// A stopped write's report: value gains "stopped" true, "signal", "items", "equal" false and the
// differences of the items written; text the lines reported for the write, as on standard error.
ComparisonReport StoppedReport(const StoppedWrite& stopped, nlohmann::json value, std::string text);

// The note for a set whose calibration type (2, unknown) cannot be written.
std::string CalibrationLeftText(SetKind kind);

// "Note: the file was taken from unit A, this is unit B.\n", or "" for the same unit.
std::string OtherUnitNote(const DatasetFile& file, const UnitIdentity& unit);

// Refuses a file taken from another unit, unless anyUnit: nothing is written.
void CheckFileUnit(const DatasetFile& file, const UnitIdentity& unit, const std::string& source, bool anyUnit);

// Both data sets of the unit compared with a file's, item by item ('dataset diff').
ComparisonReport CompareUnitWithFile(const DatasetFile& unit, const DatasetFile& file, const std::string& source);

// The whole import of a validated file (source names it). Before anything is written: the unit's
// serial number, with factory its sensor mode, and for a set of calibration type 2 (unwritable) the
// unit's calibration data, which must equal the file's unless skipUnwritable (CommandError
// otherwise). Then takeControl runs, the sets are written and read back. The report is that of
// 'dataset import'.
ComparisonReport ImportDatasets(int32_t handle, const DatasetFile& file, const std::string& source,
                                const ImportOptions& options, const std::function<void()>& takeControl,
                                const ItemProgress& progress);

}  // namespace vrdx4ctl::dataset
