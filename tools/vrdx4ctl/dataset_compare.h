#pragma once

// Item-by-item comparison of a data set read from the unit with one from a file.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dataset_file.h"

namespace vrdx4ctl::dataset {

struct Difference {
    std::string item;  // "user gamma", "factory correction values[12]"
    nlohmann::json unit;
    nlohmann::json file;
};

// The values that differ beyond what their records keep (dataset_limits.h).
std::vector<Difference> Compare(SetKind kind, const DataSet& unit, const DataSet& file);

// One line a difference: "ITEM: unit VALUE, file VALUE".
std::string DifferencesText(const std::vector<Difference>& differences);
nlohmann::json DifferencesJson(const std::vector<Difference>& differences);

// A result with its comparison: value gains "equal" and "differences", text the list of
// differences or equalText.
struct ComparisonReport {
    nlohmann::json value;
    std::string text;
};
ComparisonReport WithComparison(const std::vector<Difference>& differences, nlohmann::json value, std::string text,
                                const std::string& equalText);

}  // namespace vrdx4ctl::dataset
