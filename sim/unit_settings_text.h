#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "unit_behaviour.h"

namespace vrdx4::sim {

// "X,Y,Z" in cd/m2, each a non-negative number.
std::optional<std::array<double, 3>> ParsePatch(std::string_view text, std::string& error);

// A non-negative whole number of milliseconds (or any other count).
std::optional<uint32_t> ParseCount(std::string_view text, std::string& error);

// Loads a state file into the model if the file exists; false (with the reason) when it exists
// but cannot be read.
bool LoadStateFile(DeviceModel& model, const std::string& path, std::string& error);
// Whether a state file can be kept at `path`: its folder exists, it is no folder itself, a file can
// be made beside it (and an existing one read). False with the reason otherwise.
bool CheckStateWritable(const std::string& path, std::string& error);
// Writes the model's state to the file, through a temporary file renamed into place.
bool SaveStateFile(const DeviceModel& model, const std::string& path, std::string& error);

}  // namespace vrdx4::sim
