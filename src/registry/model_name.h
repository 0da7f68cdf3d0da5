#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace vrdx4 {

// The model-name field that a sensor unit reports at page 0xff10, code 1.
inline constexpr size_t kModelNameFieldSize = 32;

// True when the field, ended at 32 characters and trimmed of trailing spaces, is exactly
// "Vardo Orbit Probe Mk-II": the first 24 bytes, terminating NUL included, must match.
bool IsUnitModelName(std::span<const uint8_t> field);

}  // namespace vrdx4
