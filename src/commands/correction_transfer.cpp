/*
 * Transfers the 54 correction values in the form the unit takes, chosen by IsSensorUnit on each
 * call. The whole-record path passes on the gateway's result, while the piece path turns any
 * failed step into VRDX4_ERR_FAIL. In pieces, each selection must come before its transfer,
 * because all three pieces share one code.
 */
#include "commands/correction_transfer.h"

#include <array>
#include <span>

#include "VRDX4.h"
#include "commands/command_table.h"
#include "commands/correction_records.h"
#include "transport/gateway.h"

namespace vrdx4 {
namespace {

using ValuesOut = std::span<double, kCorrectionValueCount>;

// A piece write that the device accepted, either by completing or by a non-negative result of
// its own; every refusal on this path (no device, no PIN, transfer, completion) is a failure.
bool PieceWriteSucceeded(CVRDX4Control* device, uint8_t code, std::span<const uint8_t> data) {
    return WriteWithCompletion(device, kPageColourData, code, data) >= 0;
}

bool SelectPiece(CVRDX4Control* device, uint8_t piecesCode, size_t piece) {
    // The piece number, 0 to 2, is the entire payload.
    const std::array<uint8_t, 1> selection{static_cast<uint8_t>(piece)};
    // The subtraction is done in int, hence the cast back. piecesCode must be above 0, or the
    // selector code wraps to 255.
    return PieceWriteSucceeded(device, static_cast<uint8_t>(piecesCode - 1), selection);
}

int32_t ReadWhole(CVRDX4Control* device, uint8_t code, ValuesOut values) {
    CorrectionRecord record{};
    const int32_t result = ReadCommand(device, kPageColourData, code, record);
    if (result != VRDX4_OK) {
        return result;
    }
    // Decoded only after a complete read, so a failure leaves the caller's array unchanged.
    DecodeCorrectionRecord(record, values);
    return VRDX4_OK;
}

// Pieces read before a failure stay in the caller's array.
int32_t ReadInPieces(CVRDX4Control* device, uint8_t code, ValuesOut values) {
    for (size_t piece = 0; piece < kCorrectionPieceCount; ++piece) {
        if (!SelectPiece(device, code, piece)) {
            return VRDX4_ERR_FAIL;
        }
        std::array<uint8_t, kCorrectionPieceSize> bytes{};
        // Stricter than the piece writes: a positive result counts as a failure here.
        if (ReadCommand(device, kPageColourData, code, bytes) != VRDX4_OK) {
            return VRDX4_ERR_FAIL;
        }
        // Piece 1 fills elements 1, 4, 7 and so on up to 52.
        DecodeCorrectionPiece(bytes, piece, values);
    }
    return VRDX4_OK;
}

// Pieces written before a failure stay written.
int32_t WriteInPieces(CVRDX4Control* device, uint8_t code, const CorrectionRecord& record) {
    for (size_t piece = 0; piece < kCorrectionPieceCount; ++piece) {
        // The short circuit keeps data from being written when its selection failed.
        if (!SelectPiece(device, code, piece) || !PieceWriteSucceeded(device, code, CorrectionPiece(record, piece))) {
            return VRDX4_ERR_FAIL;
        }
    }
    return VRDX4_OK;
}

}  // namespace

int32_t ReadCorrectionValues(CVRDX4Control* device, uint8_t wholeCode, uint8_t piecesCode, double* values) {
    if (!values) {
        return VRDX4_ERR_FAIL;
    }
    const ValuesOut out(values, kCorrectionValueCount);
    // Any answer other than 1 takes the piece path.
    return IsSensorUnit(device) == 1 ? ReadWhole(device, wholeCode, out) : ReadInPieces(device, piecesCode, out);
}

int32_t WriteCorrectionValues(CVRDX4Control* device, uint8_t wholeCode, uint8_t piecesCode, const double* values) {
    if (!values) {
        return VRDX4_ERR_FAIL;
    }
    // Built before the unit type is asked, so a value without a text cannot leave some pieces
    // written.
    const auto record =
        BuildCorrectionRecord(std::span<const double, kCorrectionValueCount>(values, kCorrectionValueCount));
    if (!record) {
        return VRDX4_ERR_PARAM;
    }
    if (IsSensorUnit(device) == 1) {
        return WriteCommand(device, kPageColourData, wholeCode, *record);
    }
    return WriteInPieces(device, piecesCode, *record);
}

}  // namespace vrdx4
