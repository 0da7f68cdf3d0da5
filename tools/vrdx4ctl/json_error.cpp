/*
 * Turns a failure into the one-line JSON object printed on standard error. Both ErrorLine forms
 * build the error's fields with ErrorJson and hand them to Line, which adds the report and the
 * newline. A library result supplies its own name, code and advice; without one, the exit status
 * chooses a word and perhaps some advice.
 */
#include "json_error.h"

#include <cstring>

#include "VRDX4.h"

namespace vrdx4ctl {
namespace {

// The tool's own word for a failure of its class.
const char* ToolResult(int status) {
    // Statuses above 128 follow the shell's convention for a process ended by a signal, 128 plus
    // its number: 130 stands for SIGINT.
    switch (status) {
        case kExitUsage: return "usage";
        case kExitNoUnit: return "noUnit";
        case kExitBusy: return "port";
        case kExitNoControl: return "control";
        case kExitNotAvailable: return "sensorMode";
        case kExitDifferent: return "different";
        case kExitOutputFailed: return "output";
        default: return status > 128 ? "interrupted" : "failed";
    }
}

const char* ToolAdvice(int status) {
    switch (status) {
        case kExitUsage: return "See 'vrdx4ctl --help' and the command's --help.";
        case kExitNoUnit:
            return "Check that the unit is connected and on; 'vrdx4ctl find' lists the units, --port N=PATH names a "
                   "serial adapter.";
        case kExitBusy: return "Wait for the other application to finish with the port, then try again.";
        default: return nullptr;
    }
}

std::string Line(nlohmann::json error, const std::vector<std::string>& report) {
    // The report is left out when empty. dump without an indent escapes line breaks inside
    // strings, so the error stays on one line.
    if (!report.empty()) error["report"] = report;
    return nlohmann::json{{"error", error}}.dump() + "\n";
}

}  // namespace

nlohmann::json ErrorJson(int status, std::optional<int32_t> result, const std::string& message,
                         const std::string& tool) {
    if (result && *result != VRDX4_OK) {
        // The advice has a field of its own.
        const std::string advice = ResultAdvice(*result);
        std::string text = message;
        const size_t at = text.rfind(advice);
        // Removed only where it ends the message, so the same words elsewhere stay: with advice A,
        // "Could not read arm (X). A" becomes "Could not read arm (X)." after the spaces are
        // trimmed. The tool's word is not used in this branch.
        if (at != std::string::npos && at + advice.size() == text.size()) text.erase(at);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return {{"result", ResultName(*result)}, {"code", *result}, {"message", text}, {"advice", advice}};
    }
    const char* advice = ToolAdvice(status);
    return {{"result", tool.empty() ? ToolResult(status) : tool},
            {"code", nullptr},
            {"message", message},
            {"advice", advice ? nlohmann::json(advice) : nlohmann::json(nullptr)}};
}

nlohmann::json ErrorJson(const CommandError& failure) {
    return ErrorJson(failure.status(), failure.result(), failure.what(), failure.tool());
}

std::string ErrorLine(const CommandError& failure, const std::vector<std::string>& report) {
    return Line(ErrorJson(failure), report);
}

std::string ErrorLine(int status, std::optional<int32_t> result, const std::string& message,
                      const std::vector<std::string>& report) {
    nlohmann::json error = ErrorJson(status, result, message);
    // A usage error's second line is where to read about the command.
    if (status == kExitUsage && !result && report.size() == 1) {
        // Replaces the general usage advice, and the empty report passed on keeps the same line
        // from appearing twice.
        error["advice"] = report.front();
        return Line(error, {});
    }
    return Line(error, report);
}

bool AsksForJson(int argc, char** argv) {
    for (int index = 1; index < argc; ++index) {
        // Words after "--" are plain arguments by convention, so a "--json" among them is not the
        // option.
        if (std::strcmp(argv[index], "--") == 0) return false;
        if (std::strcmp(argv[index], "--json") == 0) return true;
    }
    return false;
}

}  // namespace vrdx4ctl
