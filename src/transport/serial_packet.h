#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace vrdx4 {

// Serial packets: an 8-byte header (page low, page high, code, direction/status, PIN high,
// PIN low, count of bytes after the header low and high), the payload, an additive checksum.
inline constexpr size_t kPacketHeaderSize = 8;
inline constexpr size_t kPacketOverhead = kPacketHeaderSize + 1;
inline constexpr size_t kPacketStatusOffset = 3;
inline constexpr uint8_t kDirectionRead = 0x00;
inline constexpr uint8_t kDirectionWrite = 0x80;
// The header's 16-bit count covers the payload and the checksum.
inline constexpr size_t kMaxPacketPayload = 0xFFFE;

std::array<uint8_t, kPacketOverhead> BuildReadRequest(uint16_t page, uint8_t code, uint16_t pin);
std::vector<uint8_t> BuildWriteRequest(uint16_t page, uint8_t code, uint16_t pin, std::span<const uint8_t> payload);
uint8_t PacketChecksum(std::span<const uint8_t> bytes);

}  // namespace vrdx4
