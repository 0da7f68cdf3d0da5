#pragma once

#include <cstdint>

namespace vrdx4 {

// Pages of the sensor unit.
inline constexpr uint16_t kPageUnit = 0xff10;
inline constexpr uint16_t kPageUnitMode = 0xff12;
inline constexpr uint16_t kPageColourData = 0xff14;

// The status page of a TQ580 device.
inline constexpr uint16_t kPageTq580Status = 0xff01;

// Codes that the transport layer itself needs.
inline constexpr uint8_t kCodeModelName = 0x01;
inline constexpr uint8_t kCodeLastCommand = 0x07;
inline constexpr uint8_t kCodeControlPin = 0x08;
inline constexpr uint8_t kCodeForceReset = 0x09;
inline constexpr uint8_t kCodeTq580Status = 0xc0;

}  // namespace vrdx4
