#include "call_log.h"

#include "result_codes.h"
#include "terminal_output.h"

namespace vrdx4ctl::call_log {
namespace {

Level level = Level::kNormal;
bool jsonOutput = false;

}  // namespace

void Set(Level newLevel, bool json) {
    level = newLevel;
    jsonOutput = json;
}

Level CurrentLevel() { return level; }

void Call(const std::string& what, int32_t result) { Call(what, ResultName(result)); }

void Call(const std::string& what, const std::string& outcome) {
    if (level == Level::kVerbose) terminal::Err("vrdx4ctl: " + what + ": " + outcome + "\n");
}

bool WarningsShown() { return jsonOutput ? level == Level::kVerbose : level != Level::kQuiet; }

void Warn(const std::string& text) {
    if (WarningsShown()) terminal::Err("vrdx4ctl: warning: " + text + "\n");
}

}  // namespace vrdx4ctl::call_log
