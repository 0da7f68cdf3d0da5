#pragma once

// What a unit is and how it is set, read without control and as JSON (for 'find', 'info' and the
// web console). An item that could not be read is null, and its failure is kept in the reads.
#include <cstdint>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "item_reads.h"

namespace vrdx4ctl {

// handle, transport, model, serial, firmware, sensorMode.
nlohmann::json Identity(int32_t handle, ItemReads& reads);

// The identity, then colourSensor {serial, firmware}, arm (1 open, 0 closed), moveCounter,
// warmingUp, gain {mode, setting}, frontRange (1 full, 0 low), presence {on, mode}. The presence
// items are null, and not read, in sensor mode 1, where the unit has them switched off.
nlohmann::json UnitInfo(int32_t handle, ItemReads& reads);

// The gain mode and the three gain flags, each read with its own command: the library's combined
// call reports success when only one of the two reads failed.
std::pair<nlohmann::json, nlohmann::json> ReadGain(int32_t handle, ItemReads& reads, const std::string& modeItem,
                                                   const std::string& flagsItem);

// The same with an "errors" array when an item could not be read (for the web console).
nlohmann::json Identity(int32_t handle);
nlohmann::json UnitInfo(int32_t handle);

}  // namespace vrdx4ctl
