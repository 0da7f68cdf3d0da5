#pragma once

#include <cstdint>

#include "transport/device_control.h"

namespace vrdx4 {

// The correction values record with a device: in one exchange of `wholeCode` with a sensor unit,
// otherwise in three pieces of `piecesCode`, each selected by a one-byte write to the code below
// it. A null array gives VRDX4_ERR_FAIL before any exchange.
int32_t ReadCorrectionValues(CVRDX4Control* device, uint8_t wholeCode, uint8_t piecesCode, double* values);
int32_t WriteCorrectionValues(CVRDX4Control* device, uint8_t wholeCode, uint8_t piecesCode, const double* values);

}  // namespace vrdx4
