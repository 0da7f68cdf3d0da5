#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "VRDX4.h"
#include "fuzz_input.h"
#include "fuzzed_platform.h"

// The session fuzz target's script: a sequence of exported calls, each chosen by one byte, with
// every argument taken from the script in order. Argument kinds (buffers with their size):
//   h device handle    byte % 8: 0-3 the found units 0-3, 4-6 the registered devices 1000-1002,
//                      7 any 32-bit value
//   m monitor handle   byte: 0x100 + byte % 8, or 0xFF and any 32-bit value
//   s search type      byte % 8: 0-5 as they are, 6 -1, 7 any 32-bit value
//   i u w integers     byte: bits 0-1 choose 0-63 (byte >> 2), -1 to -64, an edge value, any value
//   d double           byte: bits 0-1 choose 0-63, hundredths (a word / 100), an edge value (NaN and
//                      the infinities among them), any 64 bits
//   O output buffer    byte: 0 in bits 0-2 is a null pointer; otherwise a buffer of exactly the
//                      documented size
//   I input numbers    byte: null as above; bits 3-4 fill the buffer with zeros, a value each, one
//                      value throughout, or raw bytes from the script
//   T text             byte: null as above; then the bytes, the last one forced to NUL
//   C characters       byte: null as above; then the bytes as they stand
namespace vrdx4::fuzz {

class CallArguments {
public:
    explicit CallArguments(InputReader& script) : in_(script) {}

    int32_t Handle();
    int32_t MonitorHandle();
    int32_t SearchType();
    int32_t Int32();
    uint32_t UInt32() { return static_cast<uint32_t>(Int32()); }
    uint16_t UInt16() { return static_cast<uint16_t>(Int32()); }
    double Double();

    template <class T>
    T* Output(size_t count) {
        if (IsNull(in_.Byte())) return nullptr;
        return Keep(std::make_unique<T[]>(count));
    }
    template <class T>
    const T* Input(size_t count) {
        const uint8_t selector = in_.Byte();
        if (IsNull(selector)) return nullptr;
        T* values = Keep(std::make_unique<T[]>(count));
        FillDoubles(selector, std::span(reinterpret_cast<double*>(values), count * sizeof(T) / sizeof(double)));
        return values;
    }
    const char* Text(size_t size) { return Characters(size, true); }
    const char* Chars(size_t size) { return Characters(size, false); }

private:
    static bool IsNull(uint8_t selector) { return (selector & 7) == 0; }
    template <class T>
    T* Keep(std::unique_ptr<T[]> buffer) {
        T* raw = buffer.get();
        buffers_.emplace_back(buffer.release(), [](void* p) { delete[] static_cast<T*>(p); });
        return raw;
    }
    void FillDoubles(uint8_t selector, std::span<double> values);
    const char* Characters(size_t size, bool terminated);

    InputReader& in_;
    std::vector<std::unique_ptr<void, void (*)(void*)>> buffers_;
};

struct SessionCall {
    const char* name;
    const char* kinds;  // space-separated, one per argument
    int32_t (*call)(CallArguments& arguments);
};
std::span<const SessionCall> SessionCalls();

// At most this many calls run per input.
inline constexpr size_t kMaxSessionCalls = 64;

// Empties both device tables without an exchange, so that every input starts from nothing.
void ResetTables();

// Runs the script's calls and returns their results. With a platform to check against, asserts
// what holds after every call: result codes as documented (unless the platform gave a result that
// its library does not document), busy flags all free, Find's count as found.
std::vector<int32_t> RunScript(InputReader& script, const FuzzedPlatform* checkedPlatform);

// The input of the session target: a little-endian word with the script's length, the script,
// then the device's answers.
struct SessionInput {
    std::span<const uint8_t> script;
    std::span<const uint8_t> answers;
};
SessionInput SplitSessionInput(std::span<const uint8_t> input);

}  // namespace vrdx4::fuzz
