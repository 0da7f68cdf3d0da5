#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "commands/codecs.h"

namespace vrdx4 {

// Calibration data: target brightness and temperature as integer and hundredths, the type
// character, then 24 decimal texts, all joined by commas.
inline constexpr size_t kCalibDataRecordSize = 297;
inline constexpr size_t kCalibValueCount = 24;
using CalibDataRecord = std::array<uint8_t, kCalibDataRecordSize>;

// Fifteen decimal texts joined by commas; texts 0 to 2 carry elements 12 to 14, texts 3 to 14
// elements 0 to 11.
inline constexpr size_t kCalibTextRecordSize = 179;
inline constexpr size_t kCalibTextCount = 15;
using CalibTextRecord = std::array<uint8_t, kCalibTextRecordSize>;

// Target brightness and temperature as integer and hundredths, then the type as a byte value.
inline constexpr size_t kTargetBrightAndTempRecordSize = 9;
using TargetBrightAndTempRecord = std::array<uint8_t, kTargetBrightAndTempRecordSize>;

// The header of the calibration data on the caller's side; calibType 2 stands for a stored type
// that is neither of the two known ones.
struct CalibHeader {
    double targetBright = 0.0;
    double targetTemp = 0.0;
    int32_t calibType = 2;
};

// nullopt when one of the values has no honest decimal text. calibType must be 0 or 1.
std::optional<CalibDataRecord> EncodeCalibDataRecord(IntegerHundredths targetBright, IntegerHundredths targetTemp,
                                                     int32_t calibType,
                                                     std::span<const double, kCalibValueCount> values);
CalibHeader DecodeCalibDataHeader(const CalibDataRecord& record);
void DecodeCalibValues(const CalibDataRecord& record, std::span<double, kCalibValueCount> values);

std::optional<CalibTextRecord> EncodeCalibTextRecord(std::span<const double, kCalibTextCount> values);
void DecodeCalibTextRecord(const CalibTextRecord& record, std::span<double, kCalibTextCount> values);

CalibHeader DecodeTargetBrightAndTemp(const TargetBrightAndTempRecord& record);

}  // namespace vrdx4
