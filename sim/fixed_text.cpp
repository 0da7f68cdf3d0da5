/*
 * Formats a number to a width by trying width - 2 decimals first, which leaves room for one digit
 * and the point, then one fewer until it fits.
 */
#include "fixed_text.h"

#include <array>
#include <charconv>

namespace vrdx4::sim {

std::string FittedFixedText(double value, size_t width) {
    std::array<char, 400> text{};
    for (int decimals = static_cast<int>(width) - 2; decimals >= 0; --decimals) {
        const auto [end, error] =
            std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
        if (error == std::errc{} && static_cast<size_t>(end - text.data()) <= width) {
            return std::string(text.data(), end);
        }
    }
    return {};
}

}  // namespace vrdx4::sim
