// The trace of one process: whole lines appended to the trace file, one write each, so that a
// host killed at any moment leaves only complete lines behind.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "record_settings.h"

#if defined(_WIN32) && defined(VRDX4_RECORD_TRACE_BUILD)
#define RECORD_API __declspec(dllexport)
#elif defined(_WIN32)
#define RECORD_API __declspec(dllimport)
#else
#define RECORD_API __attribute__((visibility("default")))
#endif

namespace record {

// Writes one call's line: "t" and "thread" are added here.
RECORD_API void WriteCall(std::string_view lib, std::string_view call, nlohmann::ordered_json args, int32_t result,
                          nlohmann::ordered_json out);

RECORD_API bool Redacting();

// The real library's function, loaded by path at the first call; null when it cannot be loaded
// (reported once on standard error). On Windows a non-zero ordinal finds it instead of the name,
// as callers bind libSerial.
RECORD_API void* RealFunction(Library library, const char* name, int ordinal);

template <class Function>
Function* Real(Library library, const char* name, int ordinal = 0) {
    return reinterpret_cast<Function*>(RealFunction(library, name, ordinal));
}

// Lowercase hex without separators.
inline std::string Hex(std::span<const uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const uint8_t byte : bytes) {
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0f]);
    }
    return text;
}

}  // namespace record
