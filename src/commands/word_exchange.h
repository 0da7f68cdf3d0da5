#pragma once

#include <cstdint>

#include "transport/gateway.h"

namespace vrdx4 {

// Flags, enumerations and small numbers travel as one little-endian 16-bit word.
inline constexpr size_t kWordSize = 2;

// Reads a one-word reply into a cleared buffer; `word` receives it only on success.
int32_t ReadWord(CVRDX4Control* device, uint16_t page, uint8_t code, uint16_t& word);

// Reads one word: VRDX4_ERR_FAIL for a null output; otherwise the output is 0 until a read
// succeeds. Returns the gateway's result.
int32_t ReadWordInto(CVRDX4Control* device, uint16_t page, uint8_t code, uint16_t* value);

// A flag word: only its low byte counts; `lowByte` receives it only on success.
int32_t ReadFlagWord(CVRDX4Control* device, uint16_t page, uint8_t code, uint8_t& lowByte);

// Writes one word as the command's 2-byte payload (a flag with a zero high byte).
int32_t WriteWord(CVRDX4Control* device, uint16_t page, uint8_t code, uint16_t value);

}  // namespace vrdx4
