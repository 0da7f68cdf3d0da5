/*
 * Lays a data set out as readable text: a heading, the single items as fields, then four tables
 * cut from the flat arrays. Each table is gathered as rows of strings, formatted by Table and
 * pushed in by Indented, with an empty line before it. The loops use fixed sizes, so they must
 * change together with the arrays in DataSet.
 */
#include "dataset_text.h"

#include <vector>

#include <fmt/format.h>

#include "output.h"

namespace vrdx4ctl::dataset {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Gives the shortest decimal text that reads back as the same double, so 0.1 shows as "0.1" and no
// stored digit is hidden.
std::string N(double value) { return fmt::format("{}", value); }

// Rows of three values from first on: "6-8  v  v  v".
template <size_t Size>
Rows Triples(const std::array<double, Size>& values, size_t first, size_t count) {
    // Needs first + 3 * count to be at most Size, as the indexing is unchecked. With first 0 and
    // count 8 the labels run from "0-2" to "21-23".
    Rows rows;
    for (size_t i = first; i < first + 3 * count; i += 3) {
        rows.push_back({fmt::format("{}-{}", i, i + 2), N(values[i]), N(values[i + 1]), N(values[i + 2])});
    }
    return rows;
}

std::string Indented(const std::string& text) {
    std::string out;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        // On a last line without a newline, end is npos and the length becomes huge; substr then
        // stops at the end of the text.
        std::string line = "  " + text.substr(start, end - start);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

}  // namespace

std::string DataSetText(SetKind kind, const DataSet& set) {
    const auto& d = set.correctionDay;
    std::vector<std::pair<std::string, std::string>> fields;
    // Left out when there is no index, as for a user set read from the unit.
    if (set.dataIndex) fields.push_back({"data index", std::to_string(*set.dataIndex)});
    fields.push_back({"correction data index", std::to_string(set.correctionDataIndex)});
    fields.push_back({"description", DescriptionShown(set.description)});
    fields.push_back({"correction day", fmt::format("{}-{:02}-{:02}", d.year, d.month, d.day)});
    fields.push_back({"target brightness", N(set.targetBrightness)});
    fields.push_back({"target temperature", N(set.targetTemperature)});
    fields.push_back({"calibration type",
                      set.calibType == kUnknownCalibType ? "2 (unknown stored type)" : std::to_string(set.calibType)});
    fields.push_back({"gamma", N(set.gamma)});
    fields.push_back({"threshold", N(set.threshold)});

    std::string text = fmt::format("{} data set\n", kind == SetKind::kFactory ? "Factory" : "User");
    text += Indented(Fields(fields));

    text += "\n" + Indented(Table({"calibration values", "", "", ""}, Triples(set.calibValues, 0, 8)));

    Rows reference;
    for (size_t i = 0; i < 5; ++i) {
        // Row i takes elements 3i to 3i + 2 of both arrays, so row 4 shows elements 12 to 14.
        reference.push_back({std::to_string(i), N(set.refXyzForCalib[3 * i]), N(set.refXyzForCalib[3 * i + 1]),
                             N(set.refXyzForCalib[3 * i + 2]), N(set.xyzCountForCalib[3 * i]),
                             N(set.xyzCountForCalib[3 * i + 1]), N(set.xyzCountForCalib[3 * i + 2])});
    }
    text += "\n" + Indented(Table({"calibration", "reference X", "Y", "Z", "count X", "Y", "Z"}, reference));

    Rows correction;
    for (size_t t = 0; t < 9; ++t) {
        const auto& v = set.correctionValues;
        // The 54 values are two blocks of 27, shown side by side: row 2 takes elements 6 to 8 and
        // 33 to 35.
        correction.push_back({std::to_string(t), N(v[3 * t]), N(v[3 * t + 1]), N(v[3 * t + 2]), N(v[27 + 3 * t]),
                              N(v[27 + 3 * t + 1]), N(v[27 + 3 * t + 2])});
    }
    text += "\n" + Indented(Table({"correction triple", "block 1", "", "", "block 2", "", ""}, correction));

    // An exact comparison. The flag decides on the extra column in the rows and in the header
    // alike, which keeps their widths equal.
    const bool twoPointSets = set.pointValuesWithXyz != set.pointValuesWithRgb;
    Rows points;
    for (size_t k = 0; k < 9; ++k) {
        const auto& x = set.refXyzForCorrection;
        const auto& c = set.rgbForCorrection;
        std::vector<std::string> row{std::to_string(k), N(set.pointValuesWithRgb[k])};
        if (twoPointSets) row.push_back(N(set.pointValuesWithXyz[k]));
        for (const double value : {x[3 * k], x[3 * k + 1], x[3 * k + 2], c[3 * k], c[3 * k + 1], c[3 * k + 2]}) {
            row.push_back(N(value));
        }
        points.push_back(row);
    }
    std::vector<std::string> header{"correction point", twoPointSets ? "value (RGB)" : "value"};
    if (twoPointSets) header.push_back("value (XYZ)");
    for (const char* name : {"reference X", "Y", "Z", "R", "G", "B"}) header.push_back(name);
    text += "\n" + Indented(Table(header, points));
    return text;
}

}  // namespace vrdx4ctl::dataset
