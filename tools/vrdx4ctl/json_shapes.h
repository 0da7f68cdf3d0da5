#pragma once

// The command line's --json shapes: camelCase keys, enumerations as lowercase words, booleans as
// true/false, readings grouped, units in the keys. The web console keeps its own shapes, so these
// are made from the shared reads here.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "item_reads.h"

namespace vrdx4ctl::json_shapes {

// handle, transport, modelName, serialNumber, firmware, sensorMode.
nlohmann::json Identity(const nlohmann::json& identity);
// The identity, colourSensor, arm, armMoves, warmingUp, gain, frontRange, presence.
nlohmann::json Info(const nlohmann::json& info);
// Names the failed items as the command line's JSON does.
void RenameItems(ItemReads& reads);

// A single setting command's value (arm, mode, gain, range, presence) in the shape of the same
// items of 'info'; with "ok": true when the command changed something.
nlohmann::json Setting(const std::string& command, const nlohmann::json& value, bool changed);
void RenameSettingItems(const std::string& command, ItemReads& reads);

// "open", "closed" or "unknown" for the arm's status (1 open, 0 closed); null stays null.
nlohmann::json ArmState(const nlohmann::json& status);

// A whole number read as a double, as an integer.
nlohmann::json Count(double value);

}  // namespace vrdx4ctl::json_shapes
