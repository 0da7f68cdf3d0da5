/*
 * Reads whole numbers strictly, as decimal or 0x hex, and wraps that in a range check for CLI11.
 */
#include "number_input.h"

#include <charconv>
#include <string>

#include <fmt/format.h>

namespace vrdx4ctl {

std::optional<uint64_t> ParseWholeNumber(std::string_view text) {
    int base = 10;
    // from_chars does not accept the prefix itself. A bare "0x" is too short to count as hex and
    // then fails as decimal at the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

CLI::Validator WholeNumberFrom(uint64_t min, uint64_t max) {
    return CLI::Validator(
        [min, max](std::string& text) {
            const auto value = ParseWholeNumber(text);
            if (!value || *value < min || *value > max)
                return fmt::format("must be from {} to {}, not {}", min, max, text);
            // "0x1F" is handed on as "31".
            text = std::to_string(*value);
            return std::string();
        },
        fmt::format("{} to {}", min, max));
}

}  // namespace vrdx4ctl
