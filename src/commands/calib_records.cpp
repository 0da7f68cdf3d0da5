#include "commands/calib_records.h"

#include <algorithm>

namespace vrdx4 {
namespace {

constexpr uint8_t kSeparator = ',';
// Distance from the start of one text to the next, comma included.
constexpr size_t kTextStride = kDecimalTextSize + 1;

constexpr size_t kTargetBrightOffset = 0;
constexpr size_t kTargetTempOffset = 4;
constexpr size_t kTypeOffset = 8;
// The type mark is at 8 and its comma at 9, so value k starts at 10 + k * kTextStride.
constexpr size_t kCalibValuesOffset = 10;

// Texts 0 to 2 of a text record carry the last three elements of the array.
constexpr size_t kRotation = 3;
// With N texts, text 0 maps to element N - 3, text 2 to N - 1 and text 3 back to element 0. Adding
// N before subtracting keeps the unsigned sum from going below zero.
size_t ElementOfText(size_t text) { return (text + kCalibTextCount - kRotation) % kCalibTextCount; }

// Writes `values` as decimal texts at `offset` with a comma after each but the last.
bool PutDecimalTexts(std::span<uint8_t> record, size_t offset, size_t count, auto valueOfText) {
    for (size_t i = 0; i < count; ++i) {
        const size_t at = offset + i * kTextStride;
        if (!PutDecimalText(record.subspan(at).first<kDecimalTextSize>(), valueOfText(i))) {
            return false;
        }
        if (i + 1 < count) {
            record[at + kDecimalTextSize] = kSeparator;
        }
    }
    return true;
}

}  // namespace

std::optional<CalibDataRecord> EncodeCalibDataRecord(IntegerHundredths targetBright, IntegerHundredths targetTemp,
                                                     int32_t calibType,
                                                     std::span<const double, kCalibValueCount> values) {
    CalibDataRecord record{};
    PutIntegerHundredths(record, kTargetBrightOffset, targetBright);
    PutIntegerHundredths(record, kTargetTempOffset, targetTemp);
    // The mark is a character, not a number: type 0 becomes '1' and anything else '2', so the
    // caller must have limited the type to 0 and 1.
    record[kTypeOffset] = calibType == 0 ? '1' : '2';
    record[kTypeOffset + 1] = kSeparator;
    if (!PutDecimalTexts(record, kCalibValuesOffset, kCalibValueCount, [&](size_t k) { return values[k]; })) {
        return std::nullopt;
    }
    return record;
}

CalibHeader DecodeCalibDataHeader(const CalibDataRecord& record) {
    const uint8_t type = record[kTypeOffset];
    // Undoes the encoder's mapping; a mark that is neither character is reported as 2 and not as
    // an error.
    return {GetIntegerHundredths(record, kTargetBrightOffset), GetIntegerHundredths(record, kTargetTempOffset),
            type == '1'   ? 0
            : type == '2' ? 1
                          : 2};
}

// Steps over the commas by stride without checking that they are there.
void DecodeCalibValues(const CalibDataRecord& record, std::span<double, kCalibValueCount> values) {
    for (size_t k = 0; k < kCalibValueCount; ++k) {
        values[k] = ParseDecimalText(record, kCalibValuesOffset + k * kTextStride);
    }
}

std::optional<CalibTextRecord> EncodeCalibTextRecord(std::span<const double, kCalibTextCount> values) {
    CalibTextRecord record{};
    // Text i is taken from element ElementOfText(i), so the record starts with the array's last
    // three elements.
    if (!PutDecimalTexts(record, 0, kCalibTextCount, [&](size_t i) { return values[ElementOfText(i)]; })) {
        return std::nullopt;
    }
    return record;
}

void DecodeCalibTextRecord(const CalibTextRecord& record, std::span<double, kCalibTextCount> values) {
    for (size_t i = 0; i < kCalibTextCount; ++i) {
        // The same index function is used on the storing side, which puts each text back in the
        // element it came from.
        values[ElementOfText(i)] = ParseDecimalText(record, i * kTextStride);
    }
}

CalibHeader DecodeTargetBrightAndTemp(const TargetBrightAndTempRecord& record) {
    const uint8_t type = record[kTypeOffset];
    // Here the mark is the plain number 1 or 2; the character '1' of the calibration record would
    // come out as 2, unrecognised.
    return {GetIntegerHundredths(record, kTargetBrightOffset), GetIntegerHundredths(record, kTargetTempOffset),
            type == 1   ? 0
            : type == 2 ? 1
                        : 2};
}

}  // namespace vrdx4
