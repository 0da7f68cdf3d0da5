/*
 * Moves single 16-bit words between callers and the gateway commands; the pointer and flag
 * variants build on ReadWord.
 */
#include "commands/word_exchange.h"

#include <array>

#include "VRDX4.h"
#include "commands/codecs.h"

namespace vrdx4 {

int32_t ReadWord(CVRDX4Control* device, uint16_t page, uint8_t code, uint16_t& word) {
    std::array<uint8_t, kWordSize> reply{};
    const int32_t result = ReadCommand(device, page, code, reply);
    if (result == VRDX4_OK) {
        word = GetWord(reply, 0);
    }
    return result;
}

int32_t ReadWordInto(CVRDX4Control* device, uint16_t page, uint8_t code, uint16_t* value) {
    if (!value) {
        return VRDX4_ERR_FAIL;
    }
    *value = 0;
    // Passing *value by reference lets ReadWord replace the 0 only on success.
    return ReadWord(device, page, code, *value);
}

int32_t ReadFlagWord(CVRDX4Control* device, uint16_t page, uint8_t code, uint8_t& lowByte) {
    uint16_t word = 0;
    const int32_t result = ReadWord(device, page, code, word);
    if (result == VRDX4_OK) {
        // The high byte is dropped: a word of 0x0100 gives 0.
        lowByte = static_cast<uint8_t>(word & 0xFF);
    }
    return result;
}

// The low byte goes first, so a value of 1 is sent as 01 00.
int32_t WriteWord(CVRDX4Control* device, uint16_t page, uint8_t code, uint16_t value) {
    std::array<uint8_t, kWordSize> payload{};
    PutWord(payload, 0, value);
    return WriteCommand(device, page, code, payload);
}

}  // namespace vrdx4
