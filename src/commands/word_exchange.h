#pragma once

#include <cstdint>

#include "transport/gateway.h"

namespace vrdx4 {

// Reads one little-endian word: VRDX4_ERR_FAIL for a null output; otherwise the output is 0 until
// a read succeeds. Returns the gateway's result.
int32_t ReadWordInto(DeviceHandle handle, uint16_t page, uint8_t code, uint16_t* value);

// Writes one little-endian word as the command's 2-byte payload.
int32_t WriteWord(DeviceHandle handle, uint16_t page, uint8_t code, uint16_t value);

}  // namespace vrdx4
