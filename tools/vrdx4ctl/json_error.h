#pragma once

// A failure as JSON, for --json: {"result", "code", "message", "advice"}. A library result is
// named with its code; the tool's own failures (bad arguments, files, ports, no unit) by a short
// word of the tool's own, with a null code.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "context.h"

namespace vrdx4ctl {

nlohmann::json ErrorJson(const CommandError& failure);
// tool: the tool's own word, empty for its class's.
nlohmann::json ErrorJson(int status, std::optional<int32_t> result, const std::string& message,
                         const std::string& tool = "");

// The line for standard error: {"error": {...}}, with "report" (what was done) when there is one.
std::string ErrorLine(int status, std::optional<int32_t> result, const std::string& message,
                      const std::vector<std::string>& report);

std::string ErrorLine(const CommandError& failure, const std::vector<std::string>& report);

// True when the command line asks for --json, read before the parse has finished.
bool AsksForJson(int argc, char** argv);

}  // namespace vrdx4ctl
