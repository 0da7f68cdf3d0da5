// vrdx4ctl: every capability of libVRDX4 from a shell, for a unit or the simulated one.
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include <CLI/CLI.hpp>

#include "context.h"
#include "help_text.h"

namespace {

// Ctrl-C and SIGTERM end the tool through exit(), whose unload steps give back the control the
// library holds (after the call that is running); with --keep-control it stays with the unit. A
// command with an interrupt handler (serve) is asked to end first; a second signal exits.
void EndOnInterrupt(vrdx4ctl::Context& context) {
    static sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::thread([&context] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        if (context.Interrupt()) sigwait(&stopSignals, &signal);
        std::fputs("\nvrdx4ctl: interrupted\n", stderr);
        if (context.KeepsControl()) _exit(vrdx4ctl::kExitInterrupted);
        std::exit(vrdx4ctl::kExitInterrupted);
    }).detach();
}

void RegisterCommands(CLI::App& app, vrdx4ctl::Context& context) {
    vrdx4ctl::RegisterFindAndInfo(app, context);
    vrdx4ctl::RegisterDeviceCommands(app, context);
    vrdx4ctl::RegisterMeasure(app, context);
    vrdx4ctl::RegisterDataset(app, context);
    vrdx4ctl::RegisterServe(app, context);
}

}  // namespace

int main(int argc, char** argv) {
    vrdx4ctl::GlobalOptions options;
    vrdx4ctl::Context context(options);
    CLI::App app{"vrdx4ctl: control a \"Vardo Orbit Probe Mk-II\" sensor unit through libVRDX4.", "vrdx4ctl"};
    vrdx4ctl::AddGlobalOptions(app, options);
    if (argc == 2 && std::string(argv[1]) == "--help-markdown") {
        // The manual (docs/cli.md) is made from the same definitions as --help.
        RegisterCommands(app, context);
        app.footer(vrdx4ctl::ExitStatusHelp());
        std::cout << vrdx4ctl::MarkdownManual(app);
        return 0;
    }
    RegisterCommands(app, context);
    app.require_subcommand(1);
    app.footer(vrdx4ctl::ExitStatusHelp());
    EndOnInterrupt(context);

    int status = vrdx4ctl::kExitOk;
    try {
        // The environment of the platform libraries is set before the first call into the library.
        app.parse_complete_callback([&] { context.PrepareEnvironment(); });
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) return app.exit(error);  // --help of the tool or of a command
        std::cerr << vrdx4ctl::UsageErrorText(app, error);
        return vrdx4ctl::kExitUsage;
    } catch (const vrdx4ctl::CommandError& error) {
        context.EndProgress();
        std::cerr << "vrdx4ctl: " << error.what() << "\n";
        status = error.status();
    } catch (const std::exception& error) {
        std::cerr << "vrdx4ctl: " << error.what() << "\n";
        status = vrdx4ctl::kExitDeviceFailed;
    }
    context.GiveBackControl();
    if (context.KeepsControl()) {
        // Ending without the library's unload steps leaves the unit under this control.
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(status);
    }
    return status;
}
