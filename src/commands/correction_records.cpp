#include "commands/correction_records.h"

#include <algorithm>
#include <cmath>

#include "commands/codecs.h"

namespace vrdx4 {

bool BuildTextRecord(std::span<const double> values, std::span<uint8_t> record) {
    if (values.empty() || record.size() != TextRecordSize(values.size())) {
        return false;
    }
    for (size_t index = 0; index < values.size(); ++index) {
        const size_t offset = index * kTextPitch;
        if (!PutDecimalText(record.subspan(offset).first<kDecimalTextSize>(), values[index])) {
            return false;
        }
        if (index + 1 < values.size()) {
            record[offset + kDecimalTextSize] = ',';
        }
    }
    return true;
}

std::optional<CorrectionRecord> BuildCorrectionRecord(std::span<const double, kCorrectionValueCount> values) {
    std::array<double, kCorrectionValueCount> texts;
    for (size_t element = 0; element < kCorrectionValueCount; ++element) {
        texts[CorrectionTextOfElement(element)] = values[element];
    }
    // Built in place: the record is not copied on its way out.
    std::optional<CorrectionRecord> record(std::in_place);
    if (!BuildTextRecord(texts, *record)) {
        return std::nullopt;
    }
    return record;
}

void DecodeCorrectionRecord(std::span<const uint8_t, kCorrectionRecordSize> record,
                            std::span<double, kCorrectionValueCount> values) {
    for (size_t element = 0; element < kCorrectionValueCount; ++element) {
        values[element] = ParseDecimalText(record, CorrectionTextOfElement(element) * kTextPitch);
    }
}

// Piece 1 covers bytes 216 to 430, skipping the comma at 215. The result is a view, so the record
// must outlive it.
std::span<const uint8_t, kCorrectionPieceSize> CorrectionPiece(const CorrectionRecord& record, size_t piece) {
    return std::span(record).subspan(piece * kCorrectionPiecePitch).first<kCorrectionPieceSize>();
}

void DecodeCorrectionPiece(std::span<const uint8_t, kCorrectionPieceSize> bytes, size_t piece,
                           std::span<double, kCorrectionValueCount> values) {
    // Starting at the piece number and stepping by three visits exactly the elements whose
    // component equals the piece.
    for (size_t element = piece; element < kCorrectionValueCount; element += kCorrectionPieceCount) {
        // For piece 2, element 29 is text 37 of the record and so text 1 of the piece, at byte 12.
        const size_t textInPiece = CorrectionTextOfElement(element) - piece * kCorrectionPieceTexts;
        values[element] = ParseDecimalText(bytes, textInPiece * kTextPitch);
    }
}

std::optional<CorrectionPointRecord> BuildCorrectionPointRecord(
    std::span<const double, kCorrectionPoints> points, std::span<const double, kCorrectionTripleValues> triples) {
    std::array<double, 4 * kCorrectionPoints> texts{};
    for (size_t point = 0; point < kCorrectionPoints; ++point) {
        texts[4 * point] = points[point];
        for (size_t i = 0; i < 3; ++i) {
            texts[4 * point + 1 + i] = triples[3 * point + i];
        }
    }
    std::optional<CorrectionPointRecord> record(std::in_place);
    if (!BuildTextRecord(texts, *record)) {
        return std::nullopt;
    }
    return record;
}

void DecodeCorrectionPointRecord(std::span<const uint8_t, kCorrectionPointRecordSize> record,
                                 std::span<double, kCorrectionPoints> points,
                                 std::span<double, kCorrectionTripleValues> triples) {
    for (size_t point = 0; point < kCorrectionPoints; ++point) {
        points[point] = ParseDecimalText(record, 4 * point * kTextPitch);
        for (size_t i = 0; i < 3; ++i) {
            triples[3 * point + i] = ParseDecimalText(record, (4 * point + 1 + i) * kTextPitch);
        }
    }
}

std::optional<uint16_t> EncodeGammaTenths(double value) {
    // NaN and infinity are rejected before the arithmetic.
    if (!std::isfinite(value) || value < 0.0) {
        return std::nullopt;
    }
    // Adding half makes the truncating cast round to nearest: 2.2 gives about 22.5 and then 22.
    const double count = value / 0.1 + 0.5;
    // Checked on the double, because casting a value outside 16 bits is undefined.
    if (count >= 65536.0) {
        return std::nullopt;
    }
    return static_cast<uint16_t>(count);
}

}  // namespace vrdx4
