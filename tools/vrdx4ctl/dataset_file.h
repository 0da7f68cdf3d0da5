#pragma once

// The two colour data sets of a unit, and the JSON file ("vrdx4-dataset", version 1) that keeps them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace vrdx4ctl::dataset {

enum class SetKind { kFactory, kUser };
const char* SetName(SetKind kind);  // "factory" or "user"

inline constexpr const char* kFormatName = "vrdx4-dataset";
inline constexpr int kFormatVersion = 1;

// The calibration type the unit reports for a stored type other than 0 and 1. It cannot be written:
// an import leaves that set's calibration data as the unit holds it.
inline constexpr int32_t kUnknownCalibType = 2;

struct CorrectionDay {
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
};

// Every item of one data set as the unit stores it. The point values are stored twice in the unit,
// beside the reference XYZ and beside the RGB values; a file holds them once unless they differ.
struct DataSet {
    std::optional<int32_t> dataIndex;  // the factory set only
    int32_t correctionDataIndex = 0;
    std::array<uint8_t, 16> description{};
    CorrectionDay correctionDay;
    double targetBrightness = 0.0;
    double targetTemperature = 0.0;
    int32_t calibType = 0;
    std::array<double, 24> calibValues{};
    std::array<double, 15> refXyzForCalib{};
    std::array<double, 15> xyzCountForCalib{};
    std::array<double, 54> correctionValues{};
    std::array<double, 9> pointValuesWithXyz{};
    std::array<double, 9> pointValuesWithRgb{};
    std::array<double, 27> refXyzForCorrection{};
    std::array<double, 27> rgbForCorrection{};
    double gamma = 0.0;
    double threshold = 0.0;
};

struct UnitIdentity {
    std::string model;
    std::string serial;
    std::string firmware;
};

struct DatasetFile {
    UnitIdentity unit;
    std::string takenAt;  // UTC, ISO 8601
    DataSet factory;
    DataSet user;
};

// The description as text when it is printable ASCII (trailing NUL bytes dropped), else nullopt.
std::optional<std::string> DescriptionText(const std::array<uint8_t, 16>& description);
// The description for people: quoted text, or "hex " and its 32 hex digits.
std::string DescriptionShown(const std::array<uint8_t, 16>& description);

nlohmann::json ToJson(const DataSet& set);
nlohmann::json ToJson(const DatasetFile& file);

// Parses and validates a whole file: its format and version, every item present, of its type and in
// the range its record can hold. Throws a CommandError (kExitUsage) listing every problem found;
// source names the file in the message.
DatasetFile ParseDatasetFile(const std::string& text, const std::string& source);

// Validates one data set given as JSON in the file's layout (as ToJson gives it), the same way.
// source names it in the message.
DataSet ParseDataSet(const nlohmann::json& value, SetKind kind, const std::string& source);

// The file's text: its JSON with the header first, indented, ending in a newline.
std::string DatasetFileText(const DatasetFile& file);

// Far above any data-set file (some 20 KiB); a larger input is refused unread.
inline constexpr size_t kLargestDatasetFile = 1024 * 1024;

// Reads and parses the file at path, "-" for standard input (kExitUsage when it cannot be read).
DatasetFile ReadDatasetFile(const std::string& path);
// Writes the file at once or not at all, as an OutputFile (file_io.h); an existing file is
// replaced only with `replace`.
void WriteDatasetFile(const std::string& path, const DatasetFile& file, bool replace);

}  // namespace vrdx4ctl::dataset
