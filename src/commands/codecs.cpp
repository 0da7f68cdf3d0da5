#include "commands/codecs.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

namespace vrdx4 {
namespace {

// The largest integer word plus 99 hundredths.
constexpr double kLargestIntegerHundredths = 65535.99;

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }
bool IsSpace(uint8_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

constexpr uint64_t kPowersOfTen[] = {1,         10,         100,         1000,         10000,         100000,
                                     1000000,   10000000,   100000000,   1000000000,   10000000000,   100000000000};
constexpr uint64_t kPowersOfFive[] = {1, 5, 25, 125, 625, 3125, 15625, 78125, 390625, 1953125};

// value × 10^decimals rounded to the nearest integer, ties to even, computed exactly: a finite
// value below 1e11 is mantissa × 2^exponent with exponent at most -16, and 5^9 < 2^21, so the
// product mantissa × 5^decimals fits in two words and 2^(exponent + decimals) is a right shift.
uint64_t ScaledAndRounded(uint64_t mantissa, int exponent, int decimals) {
    const uint64_t five = kPowersOfFive[decimals];
    const uint64_t low = mantissa * five;
    const uint64_t high = ((mantissa >> 32) * five + ((mantissa & 0xFFFFFFFF) * five >> 32)) >> 32;
    const int shift = -(exponent + decimals);
    if (shift >= 75) {
        return 0;  // the product is below 2^74: less than one half
    }
    uint64_t quotient = 0;
    bool roundUp = false;
    if (shift < 64) {
        quotient = (low >> shift) | (high << (64 - shift));
        const uint64_t rest = low & ((uint64_t{1} << shift) - 1);
        const uint64_t half = uint64_t{1} << (shift - 1);
        roundUp = rest > half || (rest == half && (quotient & 1) != 0);
    } else if (shift == 64) {
        quotient = high;
        const uint64_t half = uint64_t{1} << 63;
        roundUp = low > half || (low == half && (quotient & 1) != 0);
    } else {
        quotient = high >> (shift - 64);
        const uint64_t restHigh = high & ((uint64_t{1} << (shift - 64)) - 1);
        const uint64_t halfHigh = uint64_t{1} << (shift - 65);
        roundUp = restHigh > halfHigh || (restHigh == halfHigh && (low != 0 || (quotient & 1) != 0));
    }
    return quotient + (roundUp ? 1 : 0);
}

constexpr auto kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

void PutFourDigits(char* at, uint32_t value) {
    std::copy_n(&kDigitPairs[2 * (value / 100)], 2, at);
    std::copy_n(&kDigitPairs[2 * (value % 100)], 2, at + 2);
}

// The twelve digits, leading zeros included, of a value below 10^12.
std::array<char, 12> TwelveDigits(uint64_t value) {
    std::array<char, 12> digits{};
    const auto lower = static_cast<uint32_t>(value % 100000000);
    PutFourDigits(digits.data(), static_cast<uint32_t>(value / 100000000));
    PutFourDigits(digits.data() + 4, lower / 10000);
    PutFourDigits(digits.data() + 8, lower % 10000);
    return digits;
}

int DigitCount(uint64_t value) {
    int digits = 1;
    while (digits < 12 && value >= kPowersOfTen[digits]) ++digits;
    return digits;
}

}  // namespace

bool PutDecimalText(std::span<uint8_t, kDecimalTextSize> field, double value) {
    // Eleven characters hold at most eleven integer digits.
    if (!std::isfinite(value) || std::fabs(value) >= 1e11) {
        return false;
    }
    const auto bits = std::bit_cast<uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const auto biasedExponent = static_cast<int>(bits >> 52 & 0x7FF);
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    const uint64_t mantissa = biasedExponent == 0 ? fraction : fraction | uint64_t{1} << 52;
    const int exponent = std::max(biasedExponent, 1) - 1075;
    const int sign = negative ? 1 : 0;
    // Digits that fit beside the sign and the point.
    const int digitRoom = static_cast<int>(kDecimalTextSize) - 1 - sign;

    // The most decimals whose rounded text fits: as many as the integer digits leave, one fewer
    // when rounding carries into another integer digit.
    int decimals = digitRoom - DigitCount(static_cast<uint64_t>(std::fabs(value)));
    uint64_t scaled = 0;
    int digits = digitRoom;
    for (; decimals > 0; --decimals) {
        scaled = ScaledAndRounded(mantissa, exponent, decimals);
        if (scaled < kPowersOfTen[digitRoom]) {
            break;
        }
    }
    if (decimals <= 0) {
        decimals = 0;
        scaled = ScaledAndRounded(mantissa, exponent, 0);
        digits = DigitCount(scaled);
        // Exactly eleven characters or none: rounding may carry into a twelfth.
        if (digits > digitRoom + 1 || digits < digitRoom) {
            return false;
        }
    }

    const auto all = TwelveDigits(scaled);
    const char* const first = all.data() + all.size() - static_cast<size_t>(digits);
    const int integerDigits = digits - decimals;
    uint8_t* out = field.data();
    if (negative) {
        *out++ = '-';
    }
    out = std::copy_n(first, integerDigits, out);
    // With no decimals, ten characters take a closing point.
    if (decimals > 0 || digits == digitRoom) {
        *out++ = '.';
    }
    std::copy_n(first + integerDigits, decimals, out);
    return true;
}

std::optional<DecimalText> FormatDecimalText(double value) {
    std::array<uint8_t, kDecimalTextSize> field;
    if (!PutDecimalText(field, value)) {
        return std::nullopt;
    }
    DecimalText text;
    std::copy(field.begin(), field.end(), text.begin());
    return text;
}

// Rebuilds the number in a local buffer, because std::from_chars accepts neither leading white
// space nor a plus sign.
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
        // The exponent is taken only if a digit follows, so "5e+" gives 5.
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
    // A field cut short by the end of the record is parsed from the bytes that are left.
    return ParseNumberField(record.subspan(offset, std::min(kDecimalTextSize, record.size() - offset)));
}

std::optional<IntegerHundredths> EncodeIntegerHundredths(double value) {
    if (!std::isfinite(value) || value < 0.0 || value > kLargestIntegerHundredths) {
        return std::nullopt;
    }
    const double integer = std::floor(value);
    // 12.34 gives 12 and 34. The hundredths do not carry: 1.999 gives 1 and 100, which
    // GetIntegerHundredths reads back as 2.0.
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
