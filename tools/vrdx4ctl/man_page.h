#pragma once

#include <string>

namespace CLI {
class App;
}

namespace vrdx4ctl {

// vrdx4ctl(1) in man(7) markup, from the same definitions as --help; footer is the exit statuses.
std::string ManPage(CLI::App& app, const std::string& version, const std::string& footer);

}  // namespace vrdx4ctl
