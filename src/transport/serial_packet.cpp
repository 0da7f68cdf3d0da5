/*
 * Builds the request packets for the serial line. Both builders write the header first and then
 * sum the bytes before the last one into that last byte, so the checksum must be computed after
 * everything else is in place.
 */
#include "transport/serial_packet.h"

#include <algorithm>
#include <numeric>

namespace vrdx4 {
namespace {

void WriteHeader(std::span<uint8_t> packet, uint16_t page, uint8_t code, uint8_t direction, uint16_t pin,
                 size_t countAfterHeader) {
    // The byte orders differ: page and count go low byte first, the PIN high byte first.
    packet[0] = static_cast<uint8_t>(page & 0xFF);
    packet[1] = static_cast<uint8_t>(page >> 8);
    packet[2] = code;
    packet[3] = direction;
    packet[4] = static_cast<uint8_t>(pin >> 8);
    packet[5] = static_cast<uint8_t>(pin & 0xFF);
    packet[6] = static_cast<uint8_t>(countAfterHeader & 0xFF);
    packet[7] = static_cast<uint8_t>((countAfterHeader >> 8) & 0xFF);
}

}  // namespace

// The sum wraps modulo 256: 0x80 + 0x90 = 0x110 gives 0x10.
uint8_t PacketChecksum(std::span<const uint8_t> bytes) {
    return static_cast<uint8_t>(std::accumulate(bytes.begin(), bytes.end(), 0u));
}

std::array<uint8_t, kPacketOverhead> BuildReadRequest(uint16_t page, uint8_t code, uint16_t pin) {
    std::array<uint8_t, kPacketOverhead> request{};
    WriteHeader(request, page, code, kDirectionRead, pin, 1);
    request.back() = PacketChecksum(std::span(request).first(kPacketHeaderSize));
    return request;
}

std::vector<uint8_t> BuildWriteRequest(uint16_t page, uint8_t code, uint16_t pin, std::span<const uint8_t> payload) {
    std::vector<uint8_t> request(payload.size() + kPacketOverhead);
    // A 3-byte payload gives a count of 4 in a 12-byte packet. The 16-bit count holds up to
    // kMaxPacketPayload, a limit the caller checks.
    WriteHeader(request, page, code, kDirectionWrite, pin, payload.size() + 1);
    std::copy(payload.begin(), payload.end(), request.begin() + kPacketHeaderSize);
    request.back() = PacketChecksum(std::span(request).first(request.size() - 1));
    return request;
}

}  // namespace vrdx4
