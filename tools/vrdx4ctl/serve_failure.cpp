/*
 * Describes a failure as JSON and picks its HTTP status. Both overloads give message, result and
 * advice, so a reader can treat them alike; only a CommandError adds exitStatus.
 */
#include "serve_failure.h"

#include "result_codes.h"

namespace vrdx4ctl::serve {

nlohmann::json FailureJson(const CommandError& error) {
    // The library result is optional: without one, both the name and the advice are null.
    const auto result = error.result();
    return {{"message", error.what()},
            {"result", result ? nlohmann::json(ResultName(*result)) : nlohmann::json(nullptr)},
            {"advice", result ? nlohmann::json(ResultAdvice(*result)) : nlohmann::json(nullptr)},
            {"exitStatus", error.status()}};
}

nlohmann::json FailureJson(const std::string& message) {
    return {{"message", message}, {"result", nullptr}, {"advice", nullptr}};
}

int HttpStatusFor(ExitStatus status) {
    switch (status) {
        case kExitOk: return 200;
        case kExitUsage: return 400;
        case kExitNoUnit: return 404;
        case kExitBusy:
        case kExitNoControl:
        case kExitNotAvailable: return 409;
        default: return 502;
    }
}

}  // namespace vrdx4ctl::serve
