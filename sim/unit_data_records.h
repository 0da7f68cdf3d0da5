#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>

#include "wire_log.h"
#include "unit_pages.h"

// The colour data sets' records, in a namespace of their own beside the unit's other parts.
namespace vrdx4::sim::data_sets {


// An item of a colour data set: its code in the factory set and in the user set, and how many
// bytes its record has.
struct DataSetItem {
    uint8_t factoryCode;
    uint8_t userCode;
    size_t size;
};

inline constexpr DataSetItem kCorrectionDataIndex{0x81, 0x91, 2};
inline constexpr DataSetItem kDescription{0x82, 0x92, 16};
inline constexpr DataSetItem kCorrectDay{0x83, 0x93, 8};
inline constexpr DataSetItem kCalibData{0x84, 0x94, 297};
inline constexpr DataSetItem kCalibRefXyz{0x85, 0x95, 179};
inline constexpr DataSetItem kCalibXyzCount{0x86, 0x96, 179};
inline constexpr DataSetItem kCorrectionValues{0x87, 0x97, 647};
inline constexpr DataSetItem kCorrectionRefXyz{0x88, 0x98, 431};
inline constexpr DataSetItem kCorrectionRgb{0x89, 0x99, 431};
inline constexpr DataSetItem kCorrectionGamma{0x8a, 0x9a, 2};
inline constexpr DataSetItem kCorrectionThreshold{0x8b, 0x9b, 4};
// Derived from the calibration data record, never written.
inline constexpr DataSetItem kTargetBrightAndTemp{0x8c, 0x9c, 9};
// The correction values in pieces on a TQ580 device, each selected by a write to the code below.
inline constexpr DataSetItem kCorrectionPieces{0x8e, 0x9e, 215};

// The items a data set stores, in the order of DataSetContents.
inline constexpr DataSetItem kStoredItems[] = {
    kCorrectionDataIndex, kDescription,      kCorrectDay,    kCalibData,       kCalibRefXyz,         kCalibXyzCount,
    kCorrectionValues,    kCorrectionRefXyz, kCorrectionRgb, kCorrectionGamma, kCorrectionThreshold,
};
inline constexpr size_t kStoredItemCount = std::size(kStoredItems);
// The correction data: the correction values, both point records, gamma and threshold.
inline constexpr DataSetItem kCorrectionItems[] = {kCorrectionValues, kCorrectionRefXyz, kCorrectionRgb,
                                                   kCorrectionGamma, kCorrectionThreshold};

// One record per stored item, in the order of kStoredItems.
using DataSetContents = std::array<Bytes, kStoredItemCount>;

inline constexpr uint8_t kCodeFactoryDataIndex = 0x80;
inline constexpr size_t kIndexSize = 2;

// The whole correction values record moves on a TQ580 device in three pieces of one component
// each; the commas between the pieces stay in the unit.
inline constexpr size_t kCorrectionPieceCount = 3;
inline constexpr size_t kCorrectionPiecePitch = 216;

inline constexpr uint8_t kCodeSendCalibData = 0xa0;
inline constexpr uint8_t kCodeSendCorrectionData = 0xa1;
inline constexpr uint8_t kCodeCurrentCalibData = 0xa2;
inline constexpr uint8_t kCodeCurrentCorrection = 0xa3;
inline constexpr uint8_t kCodeDeleteCorrectionData = 0xa4;
inline constexpr uint8_t kCodeMakerCalibData = 0xa6;
inline constexpr uint8_t kCodeCurrentCorrectionPieces = 0xa8;

// The factory data set as the unit leaves the factory: a D65 calibration at 120 cd/m2 whose
// matrices turn the stored counts back into the stored reference XYZ, near-identity correction
// values and a grey ramp of nine correction points for gamma 2.2.
DataSetContents FactoryContents();
// Every record zero-filled: nothing stored.
DataSetContents EmptyContents();
// The colour sensor maker's own calibration of the sensor, 24 values.
Bytes MakerCalibRecord();

// The target brightness, temperature and type of a calibration data record, the type as the byte
// 1 or 2 (0 for a record without a known type).
Bytes TargetBrightAndTempOf(std::span<const uint8_t> calibData);
// The type character and the 24 values of a calibration data record.
Bytes CurrentCalibOf(std::span<const uint8_t> calibData);

}  // namespace vrdx4::sim::data_sets
