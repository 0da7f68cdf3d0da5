#pragma once

#include <array>
#include <cstdint>

#include "commands/codecs.h"
#include "transport/gateway.h"

namespace vrdx4 {

// A flag or enumeration as one payload word: the value in the low byte, a zero high byte.
inline constexpr size_t kFlagWordSize = 2;

// Reads a one-word reply into a cleared buffer; on success `lowByte` receives the word's low byte.
inline int32_t ReadFlagWord(DeviceHandle handle, uint16_t page, uint8_t code, uint8_t& lowByte) {
    std::array<uint8_t, kFlagWordSize> reply{};
    const int32_t result = ReadCommand(handle, page, code, reply);
    if (result == 0) {
        lowByte = reply[0];
    }
    return result;
}

inline int32_t WriteFlagWord(DeviceHandle handle, uint16_t page, uint8_t code, uint8_t value) {
    std::array<uint8_t, kFlagWordSize> payload{};
    PutWord(payload, 0, value);
    return WriteCommand(handle, page, code, payload);
}

}  // namespace vrdx4
