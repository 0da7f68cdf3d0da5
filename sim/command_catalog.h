#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace vrdx4::sim {

// How many payload bytes a read of each command carries on the serial line (the monitor channel
// moves the same payload, after its 2-byte PIN prefix where the command is PIN-framed). A serial
// unit needs it: a read request does not say how much it expects. Empty for a command the unit
// does not read.
std::optional<size_t> ReadPayloadSize(uint16_t page, uint8_t code);

}  // namespace vrdx4::sim
