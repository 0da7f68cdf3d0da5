#pragma once

// What the unit's records can hold, and how closely a value read back matches the one written.
#include <cstdint>
#include <string>

namespace vrdx4ctl::dataset {

// A closed or open range of doubles, with its wording for messages.
struct NumberLimits {
    double low;
    double high;
    bool open;  // true: low < v < high; false: low <= v <= high
    const char* wording;
    bool Holds(double value) const;
};

// Decimal text of 11 characters that must keep every integer digit and the sign.
inline constexpr NumberLimits kDecimalTextLimits{-1e10, 1e11, true,
                                                 "greater than -10000000000 and less than 100000000000"};
// Integer and hundredths (target brightness and temperature, threshold).
inline constexpr NumberLimits kHundredthsLimits{0.0, 65535.99, false, "0 to 65535.99"};
// Gamma in tenths.
inline constexpr NumberLimits kGammaLimits{0.0, 6553.5, false, "0 to 6553.5"};

inline constexpr int32_t kLargestYear = 3000;
inline constexpr int32_t kLargestMonth = 12;
inline constexpr int32_t kLargestDay = 31;

// Equal within what a decimal text keeps: one unit of its last decimal (1e-9 below 10, 1e-8 below
// 100, ..., 1 from 1e9 on), for the larger of the two magnitudes.
bool DecimalTextEqual(double a, double b);
// Equal within half a hundredth / half a tenth, the rounding of those records.
bool HundredthsEqual(double a, double b);
bool TenthsEqual(double a, double b);

}  // namespace vrdx4ctl::dataset
