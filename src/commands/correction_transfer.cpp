#include "correction_transfer.h"

#include <array>
#include <span>

#include "VRDX4.h"
#include "correction_records.h"
#include "transport/gateway.h"

namespace vrdx4 {
namespace {

using ValuesOut = std::span<double, kCorrectionValueCount>;

// A piece write that the device accepted, either by completing or by a non-negative result of
// its own; every refusal on this path (no device, no PIN, transfer, completion) is a failure.
bool PieceWriteSucceeded(DeviceHandle handle, uint8_t code, std::span<const uint8_t> data) {
    return WriteWithCompletion(handle, kPageColourData, code, data) >= 0;
}

bool SelectPiece(DeviceHandle handle, uint8_t piecesCode, size_t piece) {
    const std::array<uint8_t, 1> selection{static_cast<uint8_t>(piece)};
    return PieceWriteSucceeded(handle, static_cast<uint8_t>(piecesCode - 1), selection);
}

int32_t ReadWhole(DeviceHandle handle, uint8_t code, ValuesOut values) {
    CorrectionRecord record{};
    const int32_t result = ReadCommand(handle, kPageColourData, code, record);
    if (result != VRDX4_OK) {
        return result;
    }
    DecodeCorrectionRecord(record, values);
    return VRDX4_OK;
}

// Pieces read before a failure stay in the caller's array.
int32_t ReadInPieces(DeviceHandle handle, uint8_t code, ValuesOut values) {
    for (size_t piece = 0; piece < kCorrectionPieceCount; ++piece) {
        if (!SelectPiece(handle, code, piece)) {
            return VRDX4_ERR_FAIL;
        }
        std::array<uint8_t, kCorrectionPieceSize> bytes{};
        if (ReadCommand(handle, kPageColourData, code, bytes) != VRDX4_OK) {
            return VRDX4_ERR_FAIL;
        }
        DecodeCorrectionPiece(bytes, piece, values);
    }
    return VRDX4_OK;
}

// Pieces written before a failure stay written.
int32_t WriteInPieces(DeviceHandle handle, uint8_t code, const CorrectionRecord& record) {
    for (size_t piece = 0; piece < kCorrectionPieceCount; ++piece) {
        if (!SelectPiece(handle, code, piece) || !PieceWriteSucceeded(handle, code, CorrectionPiece(record, piece))) {
            return VRDX4_ERR_FAIL;
        }
    }
    return VRDX4_OK;
}

}  // namespace

int32_t ReadCorrectionValues(DeviceHandle handle, uint8_t wholeCode, uint8_t piecesCode, double* values) {
    if (!values) {
        return VRDX4_ERR_FAIL;
    }
    const ValuesOut out(values, kCorrectionValueCount);
    return IsSensorUnit(handle) == 1 ? ReadWhole(handle, wholeCode, out) : ReadInPieces(handle, piecesCode, out);
}

int32_t WriteCorrectionValues(DeviceHandle handle, uint8_t wholeCode, uint8_t piecesCode, const double* values) {
    if (!values) {
        return VRDX4_ERR_FAIL;
    }
    const auto record = BuildCorrectionRecord(std::span<const double, kCorrectionValueCount>(values, kCorrectionValueCount));
    if (!record) {
        return VRDX4_ERR_PARAM;
    }
    if (IsSensorUnit(handle) == 1) {
        return WriteCommand(handle, kPageColourData, wholeCode, *record);
    }
    return WriteInPieces(handle, piecesCode, *record);
}

}  // namespace vrdx4
