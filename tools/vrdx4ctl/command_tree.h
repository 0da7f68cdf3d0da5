#pragma once

// The commands and options that --help shows, read from the CLI11 definitions, for the manual
// page and the shell completions.
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace vrdx4ctl {

struct OptionEntry {
    std::vector<std::string> shortNames;  // without the dash
    std::vector<std::string> longNames;   // without the dashes
    std::string positionalName;           // for an argument
    std::string typeName;                 // "N=PATH"; empty for a flag
    std::string description;
};

struct CommandEntry {
    std::string path;  // "vrdx4ctl dataset export"
    std::string name;
    std::string description;
    std::vector<OptionEntry> options;    // the visible options, --help among them
    std::vector<OptionEntry> arguments;  // the positional arguments
    std::vector<CommandEntry> commands;
};

CommandEntry CommandTree(CLI::App& app);

// The first sentence of a description, for a one-line summary.
std::string FirstSentence(const std::string& description);

}  // namespace vrdx4ctl
