#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace vrdx4 {

// Text records: numbers as 11-character decimal texts, 12 bytes apart, a comma between each two.
inline constexpr size_t kTextPitch = 12;
constexpr size_t TextRecordSize(size_t texts) { return texts * kTextPitch - 1; }

// Joins the texts of the values into `record` (TextRecordSize(values.size()) bytes); false, with
// the record unspecified, when a value has no honest text.
bool BuildTextRecord(std::span<const double> values, std::span<uint8_t> record);

// The 54 correction values: two blocks of nine triples. The record lists component 0 of every
// triple (alternating blocks), then component 1, then component 2.
inline constexpr size_t kCorrectionValueCount = 54;
inline constexpr size_t kCorrectionRecordSize = TextRecordSize(kCorrectionValueCount);  // 647
// The unit that is not a sensor unit moves the record as three pieces, one per component; the
// commas between the pieces are never transferred.
inline constexpr size_t kCorrectionPieceCount = 3;
inline constexpr size_t kCorrectionPieceTexts = kCorrectionValueCount / kCorrectionPieceCount;
inline constexpr size_t kCorrectionPieceSize = TextRecordSize(kCorrectionPieceTexts);  // 215
inline constexpr size_t kCorrectionPiecePitch = kCorrectionPieceTexts * kTextPitch;    // 216

using CorrectionRecord = std::array<uint8_t, kCorrectionRecordSize>;

// Position in the record of the text that holds an element of the caller's array.
constexpr size_t CorrectionTextOfElement(size_t element) {
    const size_t block = element / 27;
    const size_t triple = element % 27 / 3;
    const size_t component = element % 3;
    return 18 * component + 2 * triple + block;
}

std::optional<CorrectionRecord> BuildCorrectionRecord(std::span<const double, kCorrectionValueCount> values);
void DecodeCorrectionRecord(std::span<const uint8_t, kCorrectionRecordSize> record,
                            std::span<double, kCorrectionValueCount> values);
std::span<const uint8_t, kCorrectionPieceSize> CorrectionPiece(const CorrectionRecord& record, size_t piece);
// Stores the 18 values of one piece; the other elements are left as they are.
void DecodeCorrectionPiece(std::span<const uint8_t, kCorrectionPieceSize> bytes, size_t piece,
                           std::span<double, kCorrectionValueCount> values);

// Nine correction points, each a point value followed by its triple.
inline constexpr size_t kCorrectionPoints = 9;
inline constexpr size_t kCorrectionTripleValues = 27;
inline constexpr size_t kCorrectionPointRecordSize = TextRecordSize(4 * kCorrectionPoints);  // 431
using CorrectionPointRecord = std::array<uint8_t, kCorrectionPointRecordSize>;

std::optional<CorrectionPointRecord> BuildCorrectionPointRecord(
    std::span<const double, kCorrectionPoints> points, std::span<const double, kCorrectionTripleValues> triples);
void DecodeCorrectionPointRecord(std::span<const uint8_t, kCorrectionPointRecordSize> record,
                                 std::span<double, kCorrectionPoints> points,
                                 std::span<double, kCorrectionTripleValues> triples);

// Gamma as a count of tenths in 16 bits; nullopt for a value that count cannot hold (negative,
// not finite, or from 6553.55 on).
std::optional<uint16_t> EncodeGammaTenths(double value);
inline double DecodeGammaTenths(uint16_t count) { return count * 0.1; }

}  // namespace vrdx4
