#pragma once

#include <cstddef>
#include <string>

namespace vrdx4::sim {

// The value's fixed-point text with as many decimals as fit in `width` characters, rounded to the
// nearest; empty when not even the integer part fits.
std::string FittedFixedText(double value, size_t width);

}  // namespace vrdx4::sim
