#include "unit_data_records.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "fixed_text.h"

namespace vrdx4::sim::data_sets {
namespace {

constexpr size_t kTextSize = 11;
constexpr size_t kTextPitch = 12;

using Triple = std::array<double, 3>;
using Matrix = std::array<Triple, 3>;

// The calibration patches, XYZ in cd/m2: red, green, blue and white of a display with a D65 white
// of 120 cd/m2, then its black.
constexpr std::array<Triple, 5> kPatches{{
    {49.49, 25.51, 2.32},
    {42.91, 85.82, 14.30},
    {21.66, 8.66, 114.06},
    {114.05, 120.0, 130.67},
    {0.11, 0.12, 0.13},
}};
constexpr Triple kWhite = kPatches[3];

// Counts per cd/m2 of the sensor's X, Y and Z channels at low gain, their dark counts, and how
// many times more the high gain counts.
constexpr Matrix kResponse{{{41.73, 3.12, 0.58}, {2.64, 44.95, 1.87}, {0.41, 2.23, 38.16}}};
constexpr Triple kDark{6.2, 5.8, 7.1};
constexpr Triple kHighGain{15.93, 16.04, 15.88};
// The sensor maker measured the same sensor on a bench of its own.
constexpr Matrix kMakerResponse{{{42.19, 3.05, 0.61}, {2.58, 44.62, 1.93}, {0.44, 2.19, 38.74}}};
constexpr Triple kMakerDark{6.0, 6.0, 7.0};
constexpr Triple kMakerHighGain{16.0, 16.0, 16.0};

constexpr double kTargetBright = 120.0;
constexpr double kTargetTemp = 6500.0;
constexpr uint8_t kTypeCharacterOffset = 8;

// Grey levels of the nine correction points, percent of white.
constexpr std::array<double, 9> kPointLevels{5.0, 10.0, 20.0, 30.0, 40.0, 50.0, 60.0, 80.0, 100.0};
constexpr double kGamma = 2.2;
constexpr uint16_t kGammaTenths = 22;
constexpr double kThreshold = 0.5;

constexpr std::string_view kFactoryDescription = "D65 120cd/m2 G22";
constexpr std::string_view kFactoryCorrectDay = "20240318";

// The value's nearest 11-character text; with no decimals left, ten characters take a closing point.
void PutText(Bytes& record, size_t offset, double value) {
    std::string text = FittedFixedText(value, kTextSize);
    if (text.size() + 1 == kTextSize) text += '.';
    std::copy(text.begin(), text.end(), record.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Texts of the values from `offset` on, a comma between each two.
void PutTexts(Bytes& record, size_t offset, std::span<const double> values) {
    for (size_t i = 0; i < values.size(); ++i) {
        PutText(record, offset + i * kTextPitch, values[i]);
        if (i + 1 < values.size()) record[offset + i * kTextPitch + kTextSize] = ',';
    }
}

Bytes TextRecord(std::span<const double> values) {
    Bytes record(values.size() * kTextPitch - 1, 0);
    PutTexts(record, 0, values);
    return record;
}

void PutWord(Bytes& record, size_t offset, uint16_t word) {
    record[offset] = static_cast<uint8_t>(word & 0xFF);
    record[offset + 1] = static_cast<uint8_t>(word >> 8);
}

void PutIntegerHundredths(Bytes& record, size_t offset, double value) {
    const double integer = std::floor(value);
    PutWord(record, offset, static_cast<uint16_t>(integer));
    PutWord(record, offset + 2, static_cast<uint16_t>((value - integer) / 0.01 + 0.5));
}

Bytes TextBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

Matrix Inverse(const Matrix& m) {
    Matrix inverse{};
    for (size_t i = 0; i < 3; ++i) {
        for (size_t j = 0; j < 3; ++j) {
            // Cofactor of element (j, i), from the rows and columns after them, cyclically.
            const size_t r1 = (j + 1) % 3, r2 = (j + 2) % 3, c1 = (i + 1) % 3, c2 = (i + 2) % 3;
            inverse[i][j] = m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1];
        }
    }
    const double determinant = m[0][0] * inverse[0][0] + m[0][1] * inverse[1][0] + m[0][2] * inverse[2][0];
    for (Triple& row : inverse)
        for (double& value : row) value /= determinant;
    return inverse;
}

// Values 0 to 2 the dark counts, 3 to 5 the high-gain ratios, 6 to 14 the matrix from dark-free
// low-gain counts to XYZ, 15 to 23 the same for high-gain counts.
std::vector<double> CalibValues(const Matrix& response, const Triple& dark, const Triple& highGain) {
    std::vector<double> values(dark.begin(), dark.end());
    values.insert(values.end(), highGain.begin(), highGain.end());
    const Matrix toXyz = Inverse(response);
    for (const Triple& row : toXyz) values.insert(values.end(), row.begin(), row.end());
    for (const Triple& row : toXyz)
        for (size_t j = 0; j < 3; ++j) values.push_back(row[j] / highGain[j]);
    return values;
}

Bytes CalibDataRecord() {
    Bytes record(kCalibData.size, 0);
    PutIntegerHundredths(record, 0, kTargetBright);
    PutIntegerHundredths(record, 4, kTargetTemp);
    record[kTypeCharacterOffset] = '1';
    record[kTypeCharacterOffset + 1] = ',';
    PutTexts(record, 10, CalibValues(kResponse, kDark, kHighGain));
    return record;
}

// Elements 0 to 11 the red, green, blue and white patches, 12 to 14 the black one, which the
// record lists first.
Bytes CalibTextRecord(const std::array<Triple, 5>& patches) {
    std::vector<double> texts(patches[4].begin(), patches[4].end());
    for (size_t patch = 0; patch < 4; ++patch) texts.insert(texts.end(), patches[patch].begin(), patches[patch].end());
    return TextRecord(texts);
}

std::array<Triple, 5> PatchCounts() {
    std::array<Triple, 5> counts{};
    for (size_t patch = 0; patch < counts.size(); ++patch) {
        for (size_t channel = 0; channel < 3; ++channel) {
            double count = kDark[channel];
            for (size_t k = 0; k < 3; ++k) count += kResponse[channel][k] * kPatches[patch][k];
            counts[patch][channel] = count;
        }
    }
    return counts;
}

// Two blocks of three 3x3 matrices, each the identity with the small deviations of a measured
// correction.
Bytes CorrectionValuesRecord() {
    std::array<double, 54> values{};
    for (size_t element = 0; element < values.size(); ++element) {
        const size_t row = element / 3 % 3;
        const size_t column = element % 3;
        const double deviation = 0.001 * static_cast<double>(7 * element % 13) - 0.006;
        values[element] = (row == column ? 1.0 : 0.0) + deviation;
    }
    // Component 0 of every triple, alternating blocks, then component 1, then component 2.
    std::vector<double> texts;
    for (size_t component = 0; component < 3; ++component)
        for (size_t triple = 0; triple < 9; ++triple)
            for (size_t block = 0; block < 2; ++block) texts.push_back(values[27 * block + 3 * triple + component]);
    return TextRecord(texts);
}

// Each point's grey level, then its XYZ or its RGB drive for the gamma.
Bytes CorrectionPointRecord(bool rgb) {
    std::vector<double> texts;
    for (double level : kPointLevels) {
        texts.push_back(level);
        const double drive = 255.0 * std::pow(level / 100.0, 1.0 / kGamma);
        for (size_t i = 0; i < 3; ++i) texts.push_back(rgb ? drive : kWhite[i] * level / 100.0);
    }
    return TextRecord(texts);
}

}  // namespace

DataSetContents FactoryContents() {
    Bytes threshold(kCorrectionThreshold.size, 0);
    PutIntegerHundredths(threshold, 0, kThreshold);
    return {
        Bytes(kCorrectionDataIndex.size, 0),
        TextBytes(kFactoryDescription),
        TextBytes(kFactoryCorrectDay),
        CalibDataRecord(),
        CalibTextRecord(kPatches),
        CalibTextRecord(PatchCounts()),
        CorrectionValuesRecord(),
        CorrectionPointRecord(false),
        CorrectionPointRecord(true),
        Bytes{kGammaTenths, 0},
        threshold,
    };
}

DataSetContents EmptyContents() {
    DataSetContents contents;
    for (size_t item = 0; item < kStoredItemCount; ++item) contents[item] = Bytes(kStoredItems[item].size, 0);
    return contents;
}

Bytes MakerCalibRecord() { return TextRecord(CalibValues(kMakerResponse, kMakerDark, kMakerHighGain)); }

Bytes TargetBrightAndTempOf(std::span<const uint8_t> calibData) {
    Bytes record(kTargetBrightAndTemp.size, 0);
    std::copy_n(calibData.begin(), std::min<size_t>(kTypeCharacterOffset, calibData.size()), record.begin());
    if (calibData.size() > kTypeCharacterOffset) {
        const uint8_t type = calibData[kTypeCharacterOffset];
        record[kTypeCharacterOffset] = type == '1' ? 1 : type == '2' ? 2 : 0;
    }
    return record;
}

Bytes CurrentCalibOf(std::span<const uint8_t> calibData) {
    Bytes record(kCalibData.size - kTypeCharacterOffset, 0);
    if (calibData.size() > kTypeCharacterOffset) {
        std::copy(calibData.begin() + kTypeCharacterOffset,
                  calibData.begin() + static_cast<std::ptrdiff_t>(std::min(calibData.size(), kCalibData.size)),
                  record.begin());
    }
    return record;
}

}  // namespace vrdx4::sim::data_sets
