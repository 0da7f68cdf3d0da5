#pragma once

#include <string>

#include <CLI/CLI.hpp>

#include "context.h"

namespace vrdx4ctl {

// How the run reports on standard error, and where it searches.
struct ReportOptions {
    bool verbose = false;
    bool quiet = false;
    bool trace = false;
    bool onlyPorts = false;
};

// The options that every command takes, before it or after it.
void AddGlobalOptions(CLI::App& app, GlobalOptions& options, ReportOptions& report);

// What the tool prints on standard error for a command line it could not parse: an unknown command
// named, a number out of range with its bounds ("reset target must be from 0 to 4, not 5").
std::string UsageErrorText(CLI::App& app, const CLI::ParseError& error);

// The whole manual in Markdown: the tool's help, then each command's.
std::string MarkdownManual(CLI::App& app);

}  // namespace vrdx4ctl
