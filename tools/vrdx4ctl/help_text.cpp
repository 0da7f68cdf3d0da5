/*
 * Defines the options shared by the commands, words the errors of a command line that did not
 * parse, and writes the Markdown manual. The options are added before the parse and bound to the
 * caller's structs, which must live until it is over. The error text reads the state that a failed
 * parse leaves in the CLI11 objects, so it has to be made from the same app afterwards. The manual
 * walks the tree of defined commands and needs them registered first.
 */
#include "help_text.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "version_text.h"

namespace vrdx4ctl {
namespace {

// A command's section; its help's usage line adds the command's own name to parent.
void AddCommandHelp(CLI::App& command, const std::string& parent, std::string& manual) {
    // For parent "vrdx4ctl control" and command "force" the heading is "vrdx4ctl control force",
    // and that path becomes the parent of the next level down.
    const std::string path = parent + " " + command.get_name();
    manual += "\n## `" + path + "`\n\n```\n" + command.help(parent) + "```\n";
    // The empty filter asks CLI11 for the defined subcommands; without an argument it would give
    // only the parsed ones, as ReachedCommand needs.
    for (CLI::App* sub : command.get_subcommands({})) AddCommandHelp(*sub, path, manual);
}

// The deepest command that the parse reached, and its words after "vrdx4ctl".
CLI::App& ReachedCommand(CLI::App& app, std::string& path) {
    // Goes down one parsed command at a time, so "vrdx4ctl control force" gives "control force".
    // If no command was parsed, it returns app itself and leaves path as it was.
    CLI::App* command = &app;
    for (std::vector<CLI::App*> parsed = app.get_subcommands(); !parsed.empty(); parsed = command->get_subcommands()) {
        command = parsed.front();
        path += (path.empty() ? "" : " ") + command->get_name();
    }
    return *command;
}

}  // namespace

std::string UsageErrorText(CLI::App& app, const CLI::ParseError& error) {
    std::string path;
    CLI::App& command = ReachedCommand(app, path);
    const std::string help = "run 'vrdx4ctl" + (path.empty() ? "" : " " + path) + " --help' for the commands";
    std::string message = error.what();
    // A command that needs one of its commands, given a word that names none.
    const bool wantsCommand = dynamic_cast<const CLI::RequiredError*>(&error) != nullptr ||
                              dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr;
    // Only a command that has subcommands gets this wording. Surplus words after a command without
    // any fall through to CLI11's own message at the end.
    if (wantsCommand && !command.get_subcommands({}).empty()) {
        std::vector<std::string> words = command.remaining();
        // The unmatched word may have been left with the top-level app instead of the command
        // reached, so both are asked before deciding that no word was given.
        if (words.empty() && &command != &app) words = app.remaining();
        if (words.empty()) return "vrdx4ctl: a command is needed; " + help + "\n";
        // Shown with the commands before it: "fly" after "control" is reported as unknown command
        // 'control fly', with a pointer to the help of 'vrdx4ctl control'.
        const std::string word = (path.empty() ? "" : path + " ") + words.front();
        return "vrdx4ctl: unknown command '" + word + "'; " + help + "\n";
    }
    // "target: must be from 0 to 4, not 5" as "reset target must be from 0 to 4, not 5".
    const size_t bounds = message.find(": must be from ");
    if (dynamic_cast<const CLI::ValidationError*>(&error) != nullptr && bounds != std::string::npos) {
        const std::string name = message.substr(0, bounds);
        // The name is left out when the path already ends with it: path "reset target" and name
        // "target" do not give "reset target target". The space before the name makes sure that a
        // whole word matches.
        const bool named = path == name || path.ends_with(" " + name);
        // Skips the colon but keeps the space after it, which then separates the name from "must
        // be".
        message = path + (named ? "" : " " + name) + message.substr(bounds + 1);
    }
    return "vrdx4ctl: " + message + "\nRun 'vrdx4ctl --help' for the commands.\n";
}

void AddGlobalOptions(CLI::App& app, GlobalOptions& options, ReportOptions& report) {
    app.set_help_all_flag("--help-all", "Print the help of every command");
    app.set_version_flag("--version", VersionText, "Print the versions of vrdx4ctl, libVRDX4 and the libraries it loaded");
    // --verbose and --quiet exclude each other (checked when the command line is read).
    app.add_flag("-v,--verbose", report.verbose, "Print each library call and its result on standard error");
    app.add_flag("-q,--quiet", report.quiet, "Print only failures on standard error: no progress, notes or warnings");
    app.add_flag("--trace", report.trace,
                 "Print every exchange with the unit on standard error: serial packets decoded, monitor channel "
                 "calls as the monitor library traces them");
    app.add_flag("--json", options.json, "Print results as JSON, for scripts");
    app.add_flag("--simulate", options.simulate,
                 "Work with the simulated unit on the monitor channel, which keeps what is written to it in "
                 "$XDG_STATE_HOME/vrdx4ctl (or ~/.local/state/vrdx4ctl)");
    // The default shown in the help is the value that options.transport holds at this moment, so
    // it must be set before this call.
    app.add_option("--transport", options.transport, "Where to look for units: all, monitor or serial")
        ->check(CLI::IsMember({"all", "monitor", "serial"}))
        ->capture_default_str();
    app.add_option("--unit", options.unit,
                   "The unit to use: its handle from 'find', or its serial number "
                   "(default: the only unit found)");
    // N=PATH only labels the value in the help; its form is not checked here.
    app.add_option("--port", options.ports, "Point serial port N (0 to 4) at a device, e.g. --port 0=/dev/ttyUSB0")
        ->type_name("N=PATH");
    app.add_flag("--only-ports", report.onlyPorts,
                 "Search only the serial ports named with --port, not the others (a port without a device costs "
                 "time at every search)");
    app.add_flag("--keep-control", options.keepControl,
                 "Keep control of the unit when the command ends; no later run can give it back ('vrdx4ctl control "
                 "force' frees the unit)");
}

std::string MarkdownManual(CLI::App& app) {
    // The help's layout is CLI11's, and changes with its version: the manual says which one made it.
    std::string manual = fmt::format(
        "# vrdx4ctl\n\nMade by `vrdx4ctl --help-markdown` from the same definitions as `--help` (CLI11 {}).\n",
        CLI11_VERSION);
    manual += "\n```\n" + app.help() + "```\n";
    for (CLI::App* command : app.get_subcommands({})) AddCommandHelp(*command, "vrdx4ctl", manual);
    return manual;
}

}  // namespace vrdx4ctl
