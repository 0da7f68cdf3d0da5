#include "word_exchange.h"

#include <array>

#include "VRDX4.h"
#include "commands/codecs.h"

namespace vrdx4 {

int32_t ReadWordInto(DeviceHandle handle, uint16_t page, uint8_t code, uint16_t* value) {
    if (!value) {
        return VRDX4_ERR_FAIL;
    }
    *value = 0;
    std::array<uint8_t, 2> reply{};
    const int32_t result = ReadCommand(handle, page, code, reply);
    if (result == VRDX4_OK) {
        *value = GetWord(reply, 0);
    }
    return result;
}

int32_t WriteWord(DeviceHandle handle, uint16_t page, uint8_t code, uint16_t value) {
    std::array<uint8_t, 2> payload{};
    PutWord(payload, 0, value);
    return WriteCommand(handle, page, code, payload);
}

}  // namespace vrdx4
