#pragma once

#include <cstdint>

namespace vrdx4::sim {

// The command pages of the simulated devices.
inline constexpr uint16_t kPageUnit = 0xff10;        // everyday commands of the unit
inline constexpr uint16_t kPageUnitMode = 0xff12;    // sensor mode and the commands that need mode 1
inline constexpr uint16_t kPageColourData = 0xff14;  // colour data sets, jig mode, gain
inline constexpr uint16_t kPageTq580Identity = 0xff00;
inline constexpr uint16_t kPageTq580Status = 0xff01;
inline constexpr uint16_t kPageTq580Mode = 0xff02;

}  // namespace vrdx4::sim
