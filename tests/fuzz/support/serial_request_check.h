#pragma once

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <span>

#include "fuzz_check.h"
#include "transport/serial_packet.h"

namespace vrdx4::fuzz {

// A serial request as it must go on the line. Header: page low and high, code, direction, PIN
// high and low, count after the header low and high; the payload; the sum of all bytes before
// the checksum.
inline void CheckSerialRequest(std::span<const uint8_t> packet, uint16_t page, uint8_t code, uint8_t direction,
                               uint16_t pin, std::span<const uint8_t> payload) {
    FUZZ_CHECK(packet.size() == payload.size() + kPacketOverhead);
    FUZZ_CHECK((packet[0] | packet[1] << 8) == page && packet[2] == code && packet[3] == direction);
    FUZZ_CHECK((packet[4] << 8 | packet[5]) == pin &&
               static_cast<size_t>(packet[6] | packet[7] << 8) == payload.size() + 1);
    FUZZ_CHECK(std::equal(payload.begin(), payload.end(), packet.begin() + kPacketHeaderSize));
    FUZZ_CHECK(packet.back() == static_cast<uint8_t>(std::accumulate(packet.begin(), packet.end() - 1, 0u)));
}

}  // namespace vrdx4::fuzz
