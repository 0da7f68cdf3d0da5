/*
 * Compares two data sets item by item, the unit's against the file's, and renders what differs as
 * text or JSON. A Comparer appends one Difference for an item that differs to a vector its caller
 * owns, so an empty vector means that the items compared agree. A Difference holds both values as
 * JSON and, for descriptions and days, a second form for people. The renderers at the end pick
 * between these forms, and WithComparison joins the outcome to a larger result.
 */
#include "dataset_compare.h"

#include <fmt/format.h>

#include "dataset_limits.h"

namespace vrdx4ctl::dataset {
namespace {

class Comparer {
public:
    // Keeps a reference to out, so the vector must outlive the Comparer. The prefix ends in a
    // space, which gives item names such as "user threshold".
    Comparer(SetKind kind, std::vector<Difference>& out) : prefix_(std::string(SetName(kind)) + " "), out_(out) {}

    template <class T>
    void Exact(const char* item, const T& unit, const T& file) {
        if (unit != file) Add(prefix_ + item, unit, file);
    }

    // RecordEqual judges the two doubles by the record's encoding, so values that the record keeps
    // alike do not count as different.
    void Number(const std::string& item, double unit, double file, RecordEncoding encoding) {
        if (!RecordEqual(encoding, unit, file)) Add(prefix_ + item, unit, file);
    }

    template <size_t N>
    void Numbers(const char* item, const std::array<double, N>& unit, const std::array<double, N>& file) {
        // Elements are compared one by one, so two changed elements in a list give two
        // differences, each with its index counted from 0.
        for (size_t i = 0; i < N; ++i)
            Number(fmt::format("{}[{}]", item, i), unit[i], file[i], RecordEncoding::kDecimalText);
    }

    void Description(const std::array<uint8_t, 16>& unit, const std::array<uint8_t, 16>& file) {
        const auto value = [](const std::array<uint8_t, 16>& description) {
            // For bytes that are not text, DescriptionShown starts with "hex ", and substr(4) cuts
            // off those four characters.
            const auto text = DescriptionText(description);
            // Not text: the 32 hexadecimal digits, as the file's "descriptionHex" holds them.
            return text ? nlohmann::json(*text) : nlohmann::json{{"hex", DescriptionShown(description).substr(4)}};
        };
        if (unit != file)
            out_.push_back(
                {prefix_ + "description", value(unit), value(file), DescriptionShown(unit), DescriptionShown(file)});
    }

    void Day(const CorrectionDay& unit, const CorrectionDay& file) {
        // Month and day are padded to two digits: 2024, 3 and 7 become 2024-03-07. A change in one
        // part still gives a single difference for the whole day.
        const auto shown = [](const CorrectionDay& d) { return fmt::format("{}-{:02}-{:02}", d.year, d.month, d.day); };
        const auto value = [](const CorrectionDay& d) {
            return nlohmann::json{{"year", d.year}, {"month", d.month}, {"day", d.day}};
        };
        if (unit.year != file.year || unit.month != file.month || unit.day != file.day)
            out_.push_back({prefix_ + "correction day", value(unit), value(file), shown(unit), shown(file)});
    }

private:
    // Empty shown texts tell the renderers to derive the text from the values.
    void Add(const std::string& item, const nlohmann::json& unit, const nlohmann::json& file) {
        out_.push_back({item, unit, file, "", ""});
    }

    std::string prefix_;
    std::vector<Difference>& out_;
};

std::string Shown(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_float()) return fmt::format("{}", value.get<double>());
    return value.dump();
}

// The calibration data item: what one record (codes 0x84, 0x94) holds.
void CompareCalibrationData(Comparer& compare, const DataSet& unit, const DataSet& file) {
    compare.Number("target brightness", unit.targetBrightness, file.targetBrightness, RecordEncoding::kHundredths);
    compare.Number("target temperature", unit.targetTemperature, file.targetTemperature, RecordEncoding::kHundredths);
    compare.Exact("calibration type", unit.calibType, file.calibType);
    compare.Numbers("calibration values", unit.calibValues, file.calibValues);
}

}  // namespace

std::vector<Difference> CompareCalibrationData(SetKind kind, const DataSet& unit, const DataSet& file) {
    std::vector<Difference> differences;
    Comparer compare(kind, differences);
    // Picks the helper above, not this function again, because the first argument is a Comparer.
    CompareCalibrationData(compare, unit, file);
    return differences;
}

std::vector<Difference> Compare(SetKind kind, const DataSet& unit, const DataSet& file) {
    std::vector<Difference> differences;
    Comparer compare(kind, differences);
    // A missing index counts as -1, outside the 0 to 2 that a file may hold, so two missing ones
    // agree and a missing one differs from one out of a file.
    if (kind == SetKind::kFactory)
        compare.Exact("data index", unit.dataIndex.value_or(-1), file.dataIndex.value_or(-1));
    compare.Exact("correction data index", unit.correctionDataIndex, file.correctionDataIndex);
    compare.Description(unit.description, file.description);
    compare.Day(unit.correctionDay, file.correctionDay);
    CompareCalibrationData(compare, unit, file);
    compare.Numbers("calibration reference XYZ", unit.refXyzForCalib, file.refXyzForCalib);
    compare.Numbers("calibration XYZ counts", unit.xyzCountForCalib, file.xyzCountForCalib);
    compare.Numbers("correction values", unit.correctionValues, file.correctionValues);
    compare.Numbers("correction point values (beside XYZ)", unit.pointValuesWithXyz, file.pointValuesWithXyz);
    compare.Numbers("correction point values (beside RGB)", unit.pointValuesWithRgb, file.pointValuesWithRgb);
    compare.Numbers("correction reference XYZ", unit.refXyzForCorrection, file.refXyzForCorrection);
    compare.Numbers("correction RGB", unit.rgbForCorrection, file.rgbForCorrection);
    compare.Number("gamma", unit.gamma, file.gamma, RecordEncoding::kTenths);
    compare.Number("threshold", unit.threshold, file.threshold, RecordEncoding::kHundredths);
    return differences;
}

std::string DifferencesText(const std::vector<Difference>& differences) {
    std::string text;
    // Each line ends in a newline, and an empty list gives an empty text.
    for (const auto& d : differences)
        text += fmt::format("{}: unit {}, file {}\n", d.item, d.unitShown.empty() ? Shown(d.unit) : d.unitShown,
                            d.fileShown.empty() ? Shown(d.file) : d.fileShown);
    return text;
}

nlohmann::json DifferencesJson(const std::vector<Difference>& differences) {
    nlohmann::json out = nlohmann::json::array();
    const auto shown = [](const std::string& text, const nlohmann::json& value) {
        // Without a shown text the value goes out with its JSON type, so a number stays a number.
        return text.empty() ? value : nlohmann::json(text);
    };
    for (const auto& d : differences)
        out.push_back({{"item", d.item}, {"unit", shown(d.unitShown, d.unit)}, {"file", shown(d.fileShown, d.file)}});
    return out;
}

nlohmann::json DifferencesValuesJson(const std::vector<Difference>& differences) {
    nlohmann::json out = nlohmann::json::array();
    // A correction day is an object with year, month and day here, where DifferencesJson gives a
    // text such as 2024-03-07.
    for (const auto& d : differences) out.push_back({{"item", d.item}, {"unit", d.unit}, {"file", d.file}});
    return out;
}

ComparisonReport WithComparison(const std::vector<Difference>& differences, nlohmann::json value, std::string text,
                                const std::string& equalText) {
    // value must be an object (or null, which becomes one), since it is indexed by name.
    value["equal"] = differences.empty();
    value["differences"] = DifferencesJson(differences);
    text += differences.empty() ? equalText : DifferencesText(differences);
    return {std::move(value), std::move(text), differences};
}

}  // namespace vrdx4ctl::dataset
