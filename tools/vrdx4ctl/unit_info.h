#pragma once

// What a unit is and how it is set, read without control and as JSON (for 'find', 'info' and the
// web console). A value that cannot be read is empty text or null.
#include <cstdint>

#include <nlohmann/json.hpp>

namespace vrdx4ctl {

// handle, transport, model, serial, firmware, sensorMode.
nlohmann::json Identity(int32_t handle);

// The identity, then the colour sensor's serial and firmware, arm (1 open, 0 closed), moveCounter,
// warmingUp, gain {mode, setting}, frontRange (1 full, 0 low), presence {on, mode}.
nlohmann::json UnitInfo(int32_t handle);

}  // namespace vrdx4ctl
