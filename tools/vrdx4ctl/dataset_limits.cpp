/*
 * Range checks and tolerant comparisons of doubles, with each tolerance taken from the precision
 * at which a value is stored.
 */
#include "dataset_limits.h"

#include <algorithm>
#include <cmath>

namespace vrdx4ctl::dataset {
namespace {

// Room for a little rounding of the doubles on both sides.
constexpr double kSlack = 1e-6;

double DecimalTextStep(double a, double b) {
    const double magnitude = std::max(std::fabs(a), std::fabs(b));
    int integerDigits = 1;
    for (double bound = 10.0; magnitude >= bound && integerDigits < 12; bound *= 10.0) ++integerDigits;
    const int sign = (a < 0.0 || b < 0.0) ? 1 : 0;
    // Of 11 characters, one is the point and the rest go to digits and a sign: 12.5 leaves 8
    // decimals, a step of 1e-8, and -12.5 leaves 7.
    const int decimals = 11 - 1 - integerDigits - sign;
    return decimals > 0 ? std::pow(10.0, -decimals) : 1.0;
}

}  // namespace

bool NumberLimits::Holds(double value) const {
    if (!std::isfinite(value)) return false;
    return open ? (value > low && value < high) : (value >= low && value <= high);
}

bool DecimalTextEqual(double a, double b) { return std::fabs(a - b) <= DecimalTextStep(a, b) * (1.0 + kSlack); }

bool HundredthsEqual(double a, double b) { return std::fabs(a - b) <= 0.005 * (1.0 + kSlack); }

bool TenthsEqual(double a, double b) { return std::fabs(a - b) <= 0.05 * (1.0 + kSlack); }

}  // namespace vrdx4ctl::dataset
