#pragma once

// A failure as the web console sends it: the message as vrdx4ctl prints it (with the result
// code's name and what to do), the result code's name and advice apart, and an HTTP status.
#include <string>

#include <nlohmann/json.hpp>

#include "context.h"

namespace vrdx4ctl::serve {

// {"message", "result" (name or null), "advice" (or null), "exitStatus"}.
nlohmann::json FailureJson(const CommandError& error);
// A failure that is not the library's or the tool's (a refusal of the server): {"message",
// "result": null, "advice": null}.
nlohmann::json FailureJson(const std::string& message);

// 400 for bad input, 404 without a unit, 409 for control, busy and sensor mode, 502 when the unit
// or the line failed.
int HttpStatusFor(ExitStatus status);

}  // namespace vrdx4ctl::serve
