/*
 * Defines the tool-wide options and turns the command tree into a Markdown manual.
 * AddGlobalOptions binds each option to a field of the caller's GlobalOptions, which CLI11 writes
 * while parsing, so that object has to outlive the parse. MarkdownManual reads the same CLI::App
 * and covers what is registered at that moment, so the subcommands have to be added before it is
 * called.
 */
#include "help_text.h"

#include <CLI/CLI.hpp>

namespace vrdx4ctl {
namespace {

// A command's section; its help's usage line adds the command's own name to parent.
void AddCommandHelp(CLI::App& command, const std::string& parent, std::string& manual) {
    const std::string path = parent + " " + command.get_name();
    manual += "\n## `" + path + "`\n\n```\n" + command.help(parent) + "```\n";
    // An empty filter returns the registered subcommands; the call without arguments would give
    // those already parsed. Passing path down builds the full name, so "vrdx4ctl measure" becomes
    // the parent of "xyz".
    for (CLI::App* sub : command.get_subcommands({})) AddCommandHelp(*sub, path, manual);
}

}  // namespace

void AddGlobalOptions(CLI::App& app, GlobalOptions& options) {
    app.set_help_all_flag("--help-all", "Print the help of every command");
    app.add_flag("--json", options.json, "Print results as JSON, for scripts");
    app.add_flag("--simulate", options.simulate,
                 "Work with the simulated unit on the monitor channel, which keeps what is written to it in "
                 "$XDG_STATE_HOME/vrdx4ctl (or ~/.local/state/vrdx4ctl)");
    // The default shown in the help is the value options.transport holds at this moment.
    app.add_option("--transport", options.transport, "Where to look for units: all, monitor or serial")
        ->check(CLI::IsMember({"all", "monitor", "serial"}))
        ->capture_default_str();
    app.add_option("--unit", options.unit,
                   "The unit to use: its handle from 'find', or its serial number "
                   "(default: the only unit found)");
    app.add_option("--port", options.ports, "Point serial port N (0 to 4) at a device, e.g. --port 0=/dev/ttyUSB0")
        ->type_name("N=PATH");
    app.add_flag("--keep-control", options.keepControl,
                 "Keep control of the unit when the command ends ('control release' or 'control force' frees it)");
}

std::string MarkdownManual(CLI::App& app) {
    std::string manual = "# vrdx4ctl\n\nMade by `vrdx4ctl --help-markdown` from the same definitions as `--help`.\n";
    manual += "\n```\n" + app.help() + "```\n";
    for (CLI::App* command : app.get_subcommands({})) AddCommandHelp(*command, "vrdx4ctl", manual);
    return manual;
}

}  // namespace vrdx4ctl
