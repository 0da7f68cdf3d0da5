#include "commands/codecs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace vrdx4 {
namespace {

constexpr double kLargestIntegerHundredths = 65535.99;

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }
bool IsSpace(uint8_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::optional<DecimalText> FormatDecimalText(double value) {
    // Eleven characters hold at most eleven integer digits.
    if (!std::isfinite(value) || std::fabs(value) >= 1e11) {
        return std::nullopt;
    }
    // The most decimals whose correctly rounded, locale-independent fixed-point text fits. With
    // none left, ten characters take a closing point.
    std::array<char, 32> text;
    for (int decimals = static_cast<int>(kDecimalTextSize) - 2; decimals >= 0; --decimals) {
        const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value,
                                                std::chars_format::fixed, decimals);
        if (error != std::errc{}) {
            return std::nullopt;
        }
        size_t length = static_cast<size_t>(end - text.data());
        if (length > kDecimalTextSize) {
            continue;
        }
        if (decimals == 0 && length + 1 == kDecimalTextSize) {
            text[length++] = '.';
        }
        if (length != kDecimalTextSize) {
            return std::nullopt;
        }
        DecimalText field{};
        std::copy_n(text.begin(), kDecimalTextSize, field.begin());
        return field;
    }
    // Rounding carried into a twelfth integer character.
    return std::nullopt;
}

double ParseNumberField(std::span<const uint8_t> field) {
    const size_t size = std::min(field.size(), kDecimalTextSize);
    std::array<char, kDecimalTextSize + 1> number{};
    size_t pos = 0;
    while (pos < size && IsSpace(field[pos])) ++pos;
    size_t length = 0;
    bool negative = false;
    if (pos < size && (field[pos] == '+' || field[pos] == '-')) {
        negative = field[pos] == '-';
        ++pos;
    }
    size_t digits = 0;
    auto takeDigits = [&] {
        while (pos < size && IsDigit(field[pos])) {
            number[length++] = static_cast<char>(field[pos++]);
            ++digits;
        }
    };
    takeDigits();
    if (pos < size && field[pos] == '.') {
        number[length++] = '.';
        ++pos;
        takeDigits();
    }
    if (digits == 0) {
        return 0.0;
    }
    bool positiveExponent = true;
    if (pos < size && (field[pos] == 'e' || field[pos] == 'E')) {
        size_t look = pos + 1;
        if (look < size && (field[look] == '+' || field[look] == '-')) {
            positiveExponent = field[look] == '+';
            ++look;
        }
        if (look < size && IsDigit(field[look])) {
            number[length++] = 'e';
            if (!positiveExponent) number[length++] = '-';
            pos = look;
            while (pos < size && IsDigit(field[pos])) number[length++] = static_cast<char>(field[pos++]);
        }
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + length, value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        // As the C library's conversion: overflow gives infinity, underflow zero.
        value = positiveExponent ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

double ParseDecimalText(std::span<const uint8_t> record, size_t offset) {
    if (offset >= record.size()) {
        return 0.0;
    }
    return ParseNumberField(record.subspan(offset, std::min(kDecimalTextSize, record.size() - offset)));
}

std::optional<IntegerHundredths> EncodeIntegerHundredths(double value) {
    if (!std::isfinite(value) || value < 0.0 || value > kLargestIntegerHundredths) {
        return std::nullopt;
    }
    const double integer = std::floor(value);
    const auto hundredths = static_cast<int32_t>((value - integer) / 0.01 + 0.5);
    return IntegerHundredths{static_cast<uint16_t>(static_cast<int32_t>(integer)), static_cast<uint16_t>(hundredths)};
}

void PutIntegerHundredths(std::span<uint8_t> bytes, size_t offset, IntegerHundredths value) {
    PutWord(bytes, offset, value.integer);
    PutWord(bytes, offset + 2, value.hundredths);
}

double GetIntegerHundredths(std::span<const uint8_t> bytes, size_t offset) {
    return GetWord(bytes, offset) + GetWord(bytes, offset + 2) * 0.01;
}

}  // namespace vrdx4
