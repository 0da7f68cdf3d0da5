// vrdx4ctl: every capability of libVRDX4 from a shell, for a unit or the simulated one.
#include <unistd.h>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "call_log.h"
#include "completions.h"
#include "context.h"
#include "device_support.h"
#include "help_text.h"
#include "json_error.h"
#include "man_page.h"
#include "port_check.h"
#include "run_end.h"
#include "terminal_output.h"
#include "trace_serial_line.h"

namespace {

void RegisterCommands(CLI::App& app, vrdx4ctl::Context& context) {
    vrdx4ctl::RegisterFindAndInfo(app, context);
    vrdx4ctl::RegisterDeviceCommands(app, context);
    vrdx4ctl::RegisterMeasure(app, context);
    vrdx4ctl::RegisterDataset(app, context);
    vrdx4ctl::RegisterServe(app, context);
    vrdx4ctl::RegisterRegister(app, context);
}

// What ended the command: nothing, a failure's text for standard error, or a signal.
struct Ending {
    int status = vrdx4ctl::kExitOk;
    std::string text;
    int signal = 0;
    std::optional<vrdx4ctl::CommandError> failure;
};

// Before the library's first call: what standard error shows, and which serial ports are searched.
void ApplyReportOptions(const vrdx4ctl::ReportOptions& report, const vrdx4ctl::GlobalOptions& options) {
    using vrdx4ctl::call_log::Level;
    if (report.verbose && report.quiet) throw CLI::ExcludesError("--quiet", "--verbose");
    vrdx4ctl::call_log::Set(report.verbose ? Level::kVerbose : report.quiet ? Level::kQuiet : Level::kNormal,
                            options.json);
    if (report.trace) vrdx4ctl::trace::Enable();
    if (report.onlyPorts) vrdx4ctl::SearchOnlyNamedPorts(options.ports);
}

// The hidden generators of the manual (docs/cli.md), the manual page and the shell completions,
// all made from the same definitions as --help; nullopt for any other command line.
std::optional<int> PrintGenerated(CLI::App& app, int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    std::optional<std::string> text;
    if (words == std::vector<std::string>{"--help-markdown"}) text = vrdx4ctl::MarkdownManual(app);
    if (words == std::vector<std::string>{"--print-man"})
        text = vrdx4ctl::ManPage(app, VRDX4CTL_VERSION, vrdx4ctl::ExitStatusHelp());
    if (words.size() == 2 && words[0] == "--print-completion") {
        text = vrdx4ctl::CompletionScript(app, words[1]);
        if (!text) {
            std::cerr << "vrdx4ctl: --print-completion takes bash, zsh or fish\n";
            return vrdx4ctl::kExitUsage;
        }
    }
    if (!text) return std::nullopt;
    std::cout << *text;
    return 0;
}

Ending RunCommand(CLI::App& app, vrdx4ctl::Context& context, const vrdx4ctl::ReportOptions& report, int argc,
                  char** argv) {
    try {
        // The environment of the platform libraries is set before the first call into the library.
        app.parse_complete_callback([&] {
            ApplyReportOptions(report, context.options());
            context.PrepareEnvironment();
        });
        app.parse(argc, argv);
        return {};
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) return {app.exit(error), "", 0, {}};  // --help of the tool or of a command
        return {vrdx4ctl::kExitUsage, vrdx4ctl::UsageErrorText(app, error), 0, {}};
    } catch (const vrdx4ctl::run_end::Interrupted& stop) {
        return {128 + stop.signal(), "", stop.signal(), {}};
    } catch (const vrdx4ctl::CommandError& error) {
        return {error.status(), "vrdx4ctl: " + std::string(error.what()) + "\n", 0, error};
    } catch (const std::exception& error) {
        return {vrdx4ctl::kExitDeviceFailed, "vrdx4ctl: " + std::string(error.what()) + "\n", 0, {}};
    }
}

}  // namespace

int main(int argc, char** argv) {
    vrdx4ctl::run_end::Start();
    vrdx4ctl::GlobalOptions options;
    vrdx4ctl::Context context(options);
    CLI::App app{"vrdx4ctl: control a \"Vardo Orbit Probe Mk-II\" sensor unit through libVRDX4.", "vrdx4ctl"};
    vrdx4ctl::ReportOptions report;
    vrdx4ctl::AddGlobalOptions(app, options, report);
    // Every command, at every depth, takes the global options after its name too.
    app.fallthrough();
    RegisterCommands(app, context);
    vrdx4ctl::AddDeviceSelection(app, options, context);
    app.footer(vrdx4ctl::ExitStatusHelp());
    if (const auto generated = PrintGenerated(app, argc, argv)) return *generated;
    app.require_subcommand(1);

    const Ending ending = RunCommand(app, context, report, argc, argv);
    const bool heldControl = context.HoldsControl();
    const bool givenBack = context.GiveBackControl();
    vrdx4ctl::run_end::Finish();

    std::string text = ending.text;
    if (ending.signal != 0) text += "vrdx4ctl: interrupted: " + vrdx4ctl::run_end::SignalName(ending.signal) + "\n";
    const std::vector<std::string> endReport = vrdx4ctl::run_end::TakeReport();
    for (const auto& line : endReport) text += line + "\n";
    if (ending.signal != 0 && heldControl) {
        text += givenBack                ? "Control of the unit was given back.\n"
                : context.KeepsControl() ? "Control of the unit stays taken (--keep-control).\n"
                                         : "Control of the unit could not be given back: 'vrdx4ctl control force' "
                                           "frees it.\n";
    }
    if (ending.status != 0 && (options.json || vrdx4ctl::AsksForJson(argc, argv))) {
        std::string message = text.substr(0, text.find('\n'));
        if (message.rfind("vrdx4ctl: ", 0) == 0) message.erase(0, 10);
        std::vector<std::string> lines;
        for (size_t at = text.find('\n'); at != std::string::npos && at + 1 < text.size(); at = text.find('\n', at + 1))
            lines.push_back(text.substr(at + 1, text.find('\n', at + 1) - at - 1));
        text = ending.failure ? vrdx4ctl::ErrorLine(*ending.failure, endReport)
                              : vrdx4ctl::ErrorLine(ending.status, std::nullopt, message, lines);
    }
    // On a terminal the report replaces the echoed "^C".
    if (ending.signal != 0 && isatty(STDERR_FILENO)) text = "\r\033[K" + text;
    if (!text.empty()) vrdx4ctl::terminal::Err(text);
    // Ending without the library's unload steps leaves the unit under this control.
    if (context.KeepsControl()) _exit(ending.status);
    return ending.status;
}
