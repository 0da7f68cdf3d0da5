#pragma once

#include <cstdint>
#include <initializer_list>

#include "transport/gateway.h"

namespace vrdx4 {

// True when the device names a device whose cached sensor mode is the refused one. A device that
// names nothing passes, so that the command's own checks and the gateway report it.
bool RefusedInSensorMode(CVRDX4Control* device, int32_t refusedMode);

// Factory data-set items other than the two indexes cannot be written in sensor mode 0.
inline bool FactoryWriteRefused(CVRDX4Control* device) { return RefusedInSensorMode(device, 0); }

// The result of an exported call that runs all its commands: VRDX4_ERR_NOT_AVAILABLE if any gave
// it, VRDX4_OK if all succeeded, VRDX4_ERR_FAIL otherwise.
int32_t CombineResults(std::initializer_list<int32_t> results);

// A measurement start: on the monitor channel a write of `monitorZeroBytes` zero bytes, on the
// serial line a write with no payload, VRDX4_ERR_FAIL for a device on neither path.
int32_t WriteStart(CVRDX4Control* device, uint16_t page, uint8_t code, size_t monitorZeroBytes);

}  // namespace vrdx4
