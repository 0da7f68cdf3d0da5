#pragma once

// What the tool says on standard error besides failures: -q keeps only the failures, -v adds each
// library call and its result. With --json a warning is shown only with -v, as text.
#include <cstdint>
#include <string>

namespace vrdx4ctl::call_log {

enum class Level { kQuiet, kNormal, kVerbose };

void Set(Level level, bool json);
Level CurrentLevel();

// With -v: "vrdx4ctl: WHAT: RESULT_NAME".
void Call(const std::string& what, int32_t result);
void Call(const std::string& what, const std::string& outcome);

bool WarningsShown();
// "vrdx4ctl: warning: TEXT", when warnings are shown.
void Warn(const std::string& text);

}  // namespace vrdx4ctl::call_log
