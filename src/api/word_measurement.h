#pragma once

#include <cstdint>

#include "VRDX4.h"
#include "registry/device_registry.h"

namespace vrdx4 {

using StartCommand = int32_t(VRDX4_CALL*)(int32_t handle);
using WordResultCommand = int32_t(VRDX4_CALL*)(int32_t handle, uint16_t* value);

// A measurement whose result is one word: the output is 0 until the read; the read runs only when
// the start succeeded, and its word reaches the output whatever the read returned.
inline int32_t MeasureWord(DeviceHandle handle, uint32_t* value, StartCommand start, WordResultCommand read) {
    if (!value) {
        return VRDX4_ERR_FAIL;
    }
    *value = 0;
    const int32_t started = start(handle);
    if (started != VRDX4_OK) {
        return started;
    }
    uint16_t reading = 0;
    const int32_t result = read(handle, &reading);
    *value = reading;
    return result;
}

}  // namespace vrdx4
