// --redact: serial numbers and PINs in the recorded bytes become placeholders, the same value
// always the same placeholder across the whole trace.
#pragma once

#include <cstdint>
#include <span>

#include "trace_writer.h"

namespace record {

// The bytes of a feature array at page:code (with its 2-byte PIN prefix unless the exchange is raw).
RECORD_API void RedactFeatureArray(int32_t page, int32_t code, bool write, std::span<uint8_t> data);

// A serial packet, request or reply, perhaps cut short; the checksum follows every change.
RECORD_API void RedactSerialPacket(std::span<uint8_t> packet);

}  // namespace record
