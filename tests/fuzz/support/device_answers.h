#pragma once

#include <cstdint>
#include <span>

#include "fuzz_input.h"

// How a simulated device's answers are laid out in the fuzzer's input, one encoding per kind of
// answer. Each Read has its Write, which the seed maker uses to record a real session.
namespace vrdx4::fuzz {

// The result of a monitor-library call: mostly 0, or one of its failures, or a positive value
// (which the library does not document), or any 32-bit value.
int32_t ReadResult(InputReader& in);
void WriteResult(InputWriter& out, int32_t result);
inline bool IsUndocumentedResult(int32_t result) { return result > 0; }

// A device count: -128 to 127.
inline int32_t ReadCount(InputReader& in) { return static_cast<int8_t>(in.Byte()); }
void WriteCount(InputWriter& out, int32_t count);

// A handle from a small set starting at `base` (so that both sides of a comparison find each
// other), or any 32-bit value.
inline constexpr int32_t kMonitorHandleBase = 0x100;
inline constexpr int32_t kPortHandleBase = 0x40;
inline constexpr int32_t kSmallHandles = 8;
int32_t ReadHandle(InputReader& in, int32_t base);
void WriteHandle(InputWriter& out, int32_t base, int32_t handle);

// SerialOpen: 1 opened, 0 not, or any other value; then the handle.
int32_t ReadOpenResult(InputReader& in);
void WriteOpenResult(InputWriter& out, int32_t result);

// SerialTransfer: what arrives for a request. Returns the count received; the bytes that arrive
// are written to `reply`. A reply may echo the request's page and code, arrive whole, cut short,
// not at all, with more bytes claimed than asked for, or the port may fail.
int32_t ReadTransfer(InputReader& in, std::span<const uint8_t> request, std::span<uint8_t> reply);
void WriteTransfer(InputWriter& out, std::span<const uint8_t> reply, int32_t received);

}  // namespace vrdx4::fuzz
