#pragma once

// One serial exchange as a readable line, for the simulator's trace and the tool's --trace.
#include <cstdint>
#include <span>
#include <string>

namespace vrdx4::exchange_text {

// "page PPPP code CC read  pin NNNN data .. -> status SS data ..": the request's header and
// payload, then the reply's status and payload, or the reply's raw bytes when it is too short.
std::string Describe(std::span<const uint8_t> request, std::span<const uint8_t> reply);

// The request alone: "page PPPP code CC read  pin NNNN data ..".
std::string DescribeRequest(std::span<const uint8_t> request);

// The bytes as "0A 1B ..", "-" for none.
std::string Hex(std::span<const uint8_t> bytes);

}  // namespace vrdx4::exchange_text
