#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

// What the C library reads from a field, to check the library's own readers against.
namespace vrdx4::fuzz {

// The double that strtod reads from the first 11 characters of the field, cut at the first
// character that cannot belong to a plain decimal number (so that strtod's hexadecimal, infinity
// and NaN forms never arise).
inline double ReferenceDecimal(std::span<const uint8_t> field) {
    std::array<char, 12> text{};
    for (size_t i = 0; i < field.size() && i < 11; ++i) {
        const char c = static_cast<char>(field[i]);
        if (c == '\0' || !std::strchr(" \t\n\v\f\r+-.0123456789eE", c)) break;
        text[i] = c;
    }
    return std::strtod(text.data(), nullptr);
}

// The int that strtol reads from a short field (at most 4 characters).
inline int32_t ReferenceInteger(std::span<const uint8_t> field) {
    std::array<char, 5> text{};
    for (size_t i = 0; i < field.size() && i < 4 && field[i] != 0; ++i) text[i] = static_cast<char>(field[i]);
    return static_cast<int32_t>(std::strtol(text.data(), nullptr, 10));
}

// The same number, -0.0 and 0.0 told apart.
inline bool SameNumber(double a, double b) {
    return (a == b && std::signbit(a) == std::signbit(b)) || (std::isnan(a) && std::isnan(b));
}

inline double ReferenceHundredths(std::span<const uint8_t> bytes) {
    return (bytes[0] | bytes[1] << 8) + (bytes[2] | bytes[3] << 8) * 0.01;
}

}  // namespace vrdx4::fuzz
