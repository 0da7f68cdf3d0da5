#pragma once

// Item-by-item comparison of a data set read from the unit with one from a file.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dataset_file.h"

namespace vrdx4ctl::dataset {

struct Difference {
    std::string item;     // "user gamma", "factory correction values[12]"
    nlohmann::json unit;  // as the backup file holds it
    nlohmann::json file;
    std::string unitShown;  // as the text and the web console show it; empty: from the value
    std::string fileShown;
};

// The values that their records do not keep alike (dataset_limits.h): nothing differs only when
// every item equals.
std::vector<Difference> Compare(SetKind kind, const DataSet& unit, const DataSet& file);
// The same for the calibration data item alone: target brightness and temperature, type, values.
std::vector<Difference> CompareCalibrationData(SetKind kind, const DataSet& unit, const DataSet& file);

// One line a difference: "ITEM: unit VALUE, file VALUE".
std::string DifferencesText(const std::vector<Difference>& differences);
// [{"item", "unit", "file"}]: the values as shown (the web console's form), or with values as
// the backup file holds them (the command line's --json).
nlohmann::json DifferencesJson(const std::vector<Difference>& differences);
nlohmann::json DifferencesValuesJson(const std::vector<Difference>& differences);

// A result with its comparison: value gains "equal" and "differences", text the list of
// differences or equalText.
struct ComparisonReport {
    nlohmann::json value;
    std::string text;
    std::vector<Difference> differences;
};
ComparisonReport WithComparison(const std::vector<Difference>& differences, nlohmann::json value, std::string text,
                                const std::string& equalText);

}  // namespace vrdx4ctl::dataset
