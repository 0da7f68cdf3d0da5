#pragma once

#include <cstdint>

#include "VRDX4.h"
#include "transport/device_control.h"

namespace vrdx4 {

using StartCommand = int32_t (*)(CVRDX4Control* device);
using WordResultCommand = int32_t (*)(CVRDX4Control* device, uint16_t* value);

// A measurement whose result is one word: the output is 0 until the read; the read runs only when
// the start succeeded, and its word reaches the output whatever the read returned.
inline int32_t MeasureWord(CVRDX4Control* device, uint32_t* value, StartCommand start, WordResultCommand read) {
    if (!value) {
        return VRDX4_ERR_FAIL;
    }
    *value = 0;
    const int32_t started = start(device);
    if (started != VRDX4_OK) {
        return started;
    }
    uint16_t reading = 0;
    const int32_t result = read(device, &reading);
    *value = reading;
    return result;
}

}  // namespace vrdx4
