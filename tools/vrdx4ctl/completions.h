#pragma once

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace vrdx4ctl {

// The completion script for shell ("bash", "zsh" or "fish"), from the same definitions as --help:
// commands, and each command's options with the global ones; nothing for another shell.
std::optional<std::string> CompletionScript(CLI::App& app, const std::string& shell);

}  // namespace vrdx4ctl
