#pragma once

// Whole numbers on the command line: decimal, or hex with 0x; never octal ("010" is ten).
#include <cstdint>
#include <optional>
#include <string_view>

#include <CLI/CLI.hpp>

namespace vrdx4ctl {

std::optional<uint64_t> ParseWholeNumber(std::string_view text);

// A check of a whole number from min to max: "must be from 0 to 4, not 5". It hands the number on
// in decimal, so that CLI11, which reads a leading 0 as octal, converts the value given.
CLI::Validator WholeNumberFrom(uint64_t min, uint64_t max);

}  // namespace vrdx4ctl
