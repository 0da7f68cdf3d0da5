#pragma once

#include <array>
#include <cstddef>

namespace vrdx4::bench {

inline constexpr size_t kSampleValueCount = 54;

// Correction values as a unit holds them: every one with its full 11 characters of decimal text.
inline std::array<double, kSampleValueCount> SampleCorrectionValues() {
    std::array<double, kSampleValueCount> values{};
    for (size_t index = 0; index < values.size(); ++index) {
        values[index] = (index % 2 == 0 ? 1.0 : -1.0) * (0.123456789 + 37.75 * static_cast<double>(index));
    }
    return values;
}

}  // namespace vrdx4::bench
