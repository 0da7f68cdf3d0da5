#pragma once

#include <cstdint>
#include <initializer_list>

#include "commands/data_set.h"
#include "transport/gateway.h"

namespace vrdx4 {

// True when the device names a device whose cached sensor mode is the refused one. A device that
// names nothing passes, so that the command's own checks and the gateway report it.
bool RefusedInSensorMode(const CVRDX4Control* device, int32_t refusedMode);

// True for a write to the factory set in sensor mode 0, checked before anything else. The two
// indexes are exempt, so their writes do not ask.
bool WriteRefusedFor(const CVRDX4Control* device, DataSet set);

// The result of an exported call that runs all its commands: VRDX4_ERR_NOT_AVAILABLE if any gave
// it, VRDX4_OK if all succeeded, VRDX4_ERR_FAIL otherwise.
int32_t CombineResults(std::initializer_list<int32_t> results);

// A measurement start: on the monitor channel a write of `monitorZeroBytes` zero bytes, on the
// serial line a write with no payload, VRDX4_ERR_FAIL for a device on neither path.
int32_t WriteStart(CVRDX4Control* device, uint16_t page, uint8_t code, size_t monitorZeroBytes);

}  // namespace vrdx4
