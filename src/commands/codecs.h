#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace vrdx4 {

// Little-endian 16-bit words of payloads.
inline uint16_t GetWord(std::span<const uint8_t> bytes, size_t offset) {
    return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}
inline void PutWord(std::span<uint8_t> bytes, size_t offset, uint16_t value) {
    bytes[offset] = static_cast<uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

// Decimal number text: a double as exactly 11 characters, its fixed-point text with as many
// decimals as fit, rounded to the nearest text that fits.
inline constexpr size_t kDecimalTextSize = 11;
using DecimalText = std::array<char, kDecimalTextSize>;

// nullopt for a value the 11 characters cannot hold honestly: not finite, or with more integer
// digits (and sign) than fit, once rounded.
std::optional<DecimalText> FormatDecimalText(double value);
// The same text written straight into the 11 bytes of a record's field; false, with the field
// unspecified, where FormatDecimalText gives nullopt.
bool PutDecimalText(std::span<uint8_t, kDecimalTextSize> field, double value);

// Converts up to 11 characters as a decimal number: leading white space, an optional sign, digits
// with an optional point and exponent; stops at the first other character or a NUL; 0.0 when
// there is no number.
double ParseNumberField(std::span<const uint8_t> field);

// The 11-character field at the offset of a record (0.0 if the record is too short for it).
double ParseDecimalText(std::span<const uint8_t> record, size_t offset);

// Integer and hundredths: two little-endian words, floor(v) and the rounded hundredths.
struct IntegerHundredths {
    uint16_t integer;
    uint16_t hundredths;
};

// nullopt for a value outside 0 to 65535.99 or not finite.
std::optional<IntegerHundredths> EncodeIntegerHundredths(double value);
void PutIntegerHundredths(std::span<uint8_t> bytes, size_t offset, IntegerHundredths value);
double GetIntegerHundredths(std::span<const uint8_t> bytes, size_t offset);

}  // namespace vrdx4
