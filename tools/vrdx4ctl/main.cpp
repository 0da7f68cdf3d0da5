// vrdx4ctl: every capability of libVRDX4 from a shell, for a unit or the simulated one.
#include <unistd.h>

#include <iostream>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "context.h"
#include "help_text.h"
#include "json_error.h"
#include "run_end.h"
#include "terminal_output.h"

namespace {

void RegisterCommands(CLI::App& app, vrdx4ctl::Context& context) {
    vrdx4ctl::RegisterFindAndInfo(app, context);
    vrdx4ctl::RegisterDeviceCommands(app, context);
    vrdx4ctl::RegisterMeasure(app, context);
    vrdx4ctl::RegisterDataset(app, context);
    vrdx4ctl::RegisterServe(app, context);
}

// What ended the command: nothing, a failure's text for standard error, or a signal.
struct Ending {
    int status = vrdx4ctl::kExitOk;
    std::string text;
    int signal = 0;
    std::optional<vrdx4ctl::CommandError> failure;
};

Ending RunCommand(CLI::App& app, vrdx4ctl::Context& context, int argc, char** argv) {
    try {
        // The environment of the platform libraries is set before the first call into the library.
        app.parse_complete_callback([&] { context.PrepareEnvironment(); });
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
    vrdx4ctl::AddGlobalOptions(app, options);
    RegisterCommands(app, context);
    app.footer(vrdx4ctl::ExitStatusHelp());
    if (argc == 2 && std::string(argv[1]) == "--help-markdown") {
        // The manual (docs/cli.md) is made from the same definitions as --help.
        std::cout << vrdx4ctl::MarkdownManual(app);
        return 0;
    }
    app.require_subcommand(1);

    const Ending ending = RunCommand(app, context, argc, argv);
    const bool heldControl = context.HoldsControl();
    const bool givenBack = context.GiveBackControl();
    vrdx4ctl::run_end::Finish();

    std::string text = ending.text;
    if (ending.signal != 0) text += "vrdx4ctl: interrupted: " + vrdx4ctl::run_end::SignalName(ending.signal) + "\n";
    const std::vector<std::string> report = vrdx4ctl::run_end::TakeReport();
    for (const auto& line : report) text += line + "\n";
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
        text = ending.failure ? vrdx4ctl::ErrorLine(*ending.failure, report)
                              : vrdx4ctl::ErrorLine(ending.status, std::nullopt, message, lines);
    }
    // On a terminal the report replaces the echoed "^C".
    if (ending.signal != 0 && isatty(STDERR_FILENO)) text = "\r\033[K" + text;
    if (!text.empty()) vrdx4ctl::terminal::Err(text);
    // Ending without the library's unload steps leaves the unit under this control.
    if (context.KeepsControl()) _exit(ending.status);
    return ending.status;
}
