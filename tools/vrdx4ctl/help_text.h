#pragma once

#include <string>

#include "context.h"

namespace vrdx4ctl {

void AddGlobalOptions(CLI::App& app, GlobalOptions& options);

// The whole manual in Markdown: the tool's help, then each command's.
std::string MarkdownManual(CLI::App& app);

}  // namespace vrdx4ctl
