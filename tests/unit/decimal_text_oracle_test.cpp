// The decimal text formatter against a plain reference built on the standard fixed-point
// conversion: the same text, or the same refusal, for every kind of double.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "commands/codecs.h"

namespace vrdx4 {
namespace {

// The most decimals whose correctly rounded fixed-point text fits in eleven characters; with
// none left, ten characters take a closing point.
std::optional<DecimalText> ReferenceText(double value) {
    if (!std::isfinite(value) || std::fabs(value) >= 1e11) {
        return std::nullopt;
    }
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
    return std::nullopt;
}

std::string Shown(const std::optional<DecimalText>& text) {
    return text ? std::string(text->begin(), text->end()) : "rejected";
}

// Counts the values checked; stops the sweep at the first difference.
struct Comparison {
    size_t checked = 0;
    bool differs = false;

    void Check(double value) {
        ++checked;
        const auto expected = ReferenceText(value);
        const auto actual = FormatDecimalText(value);
        if (expected != actual) {
            differs = true;
            ADD_FAILURE() << std::hexfloat << value << std::defaultfloat << " (" << value << "): "
                          << Shown(actual) << ", expected " << Shown(expected);
        }
    }
    // The value and the few doubles on either side of it.
    void CheckAround(double value, int ulps) {
        double below = value;
        double above = value;
        Check(value);
        for (int step = 0; step < ulps && !differs; ++step) {
            below = std::nextafter(below, -INFINITY);
            above = std::nextafter(above, INFINITY);
            Check(below);
            Check(above);
        }
    }
};

double Power10(int exponent) { return std::pow(10.0, exponent); }

TEST(DecimalTextAgainstReference, EdgeCases) {
    Comparison comparison;
    constexpr double kMinNormal = std::numeric_limits<double>::min();
    constexpr double kMinDenormal = std::numeric_limits<double>::denorm_min();
    for (double sign : {1.0, -1.0}) {
        for (double value : {0.0, kMinDenormal, kMinNormal - kMinDenormal, kMinNormal, 1e-300, 1e-20, 1e-10,
                             5e-10, 0.5, 1.0, 0.1, 0.29, 5.8, 123.456, 6500.0, 1e9, 1e10, 99999999999.0,
                             99999999998.5, 99999999999.5, 9999999998.5, 9999999999.5, 999999999.5, 1e11,
                             std::nextafter(1e11, 0.0), 1e300, std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
            comparison.CheckAround(sign * value, 4);
        }
        // Where rounding carries into one more integer digit: 9.9999999995, 99.999999995, ...
        for (int digits = 1; digits <= 11; ++digits) {
            const int room = 10 - (sign < 0 ? 1 : 0) - digits;
            comparison.CheckAround(sign * (Power10(digits) - 0.5 * Power10(-std::max(room, 0))), 8);
            comparison.CheckAround(sign * Power10(digits), 4);
        }
    }
}

TEST(DecimalTextAgainstReference, ExactTiesRoundToEven) {
    // j / 2^(d+1) with j odd lies exactly halfway between two texts of d decimals.
    Comparison comparison;
    std::mt19937_64 random(7411);
    for (int negative = 0; negative <= 1 && !comparison.differs; ++negative) {
        for (int decimals = 0; decimals <= 9 - negative; ++decimals) {
            const int integerDigits = 10 - negative - decimals;
            const double scale = std::ldexp(1.0, decimals + 1);
            const auto first = static_cast<uint64_t>(Power10(integerDigits - 1) * scale);
            const auto last = static_cast<uint64_t>(Power10(integerDigits) * scale);
            for (int i = 0; i < 2000; ++i) {
                const uint64_t odd = (first + random() % (last - first)) | 1;
                comparison.CheckAround((negative ? -1.0 : 1.0) * static_cast<double>(odd) / scale, 1);
            }
        }
    }
}

#ifdef NDEBUG
constexpr int kSweepRounds = 300000;
#else
constexpr int kSweepRounds = 60000;
#endif

TEST(DecimalTextAgainstReference, SweepOfMagnitudesAndRoundingBoundaries) {
    Comparison comparison;
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> logMagnitude(-13.0, 11.2);
    for (int round = 0; round < kSweepRounds && !comparison.differs; ++round) {
        const double sign = random() % 2 == 0 ? 1.0 : -1.0;
        // Any bit pattern: mostly far out of range, with denormals, NaN and infinities among them.
        comparison.Check(std::bit_cast<double>(random()));
        // Spread over the magnitudes the texts hold.
        comparison.Check(sign * std::pow(10.0, logMagnitude(random)));
        // Next to k / 10^n, which for the right n is a text's rounding boundary.
        const int places = static_cast<int>(random() % 13);
        const auto numerator = static_cast<double>(random() % 100000000000000ULL);
        comparison.CheckAround(sign * numerator / Power10(places), 2);
        // A short decimal, as calibration values usually are, next to a boundary of its own.
        const auto shortNumerator = static_cast<double>(random() % 200000 * 5);
        comparison.CheckAround(sign * shortNumerator / Power10(places), 1);
    }
    EXPECT_EQ(comparison.checked, size_t{10} * kSweepRounds);
}

}  // namespace
}  // namespace vrdx4
