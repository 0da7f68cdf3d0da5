// serve: the web console, a page on the user's own machine that shows and drives the unit.
#include <iostream>
#include <string>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "context.h"
#include "run_end.h"
#include "serve_console.h"
#include "serve_guard.h"
#include "serve_http.h"

namespace vrdx4ctl {
namespace {

void RunServe(Context& context, const serve::ServeOptions& options) {
    if (!serve::IsIpAddress(options.address)) {
        throw CommandError(kExitUsage, fmt::format("--address takes an IP address, such as 127.0.0.1 (this machine "
                                                   "only) or 0.0.0.0 (every address), not '{}'",
                                                   options.address));
    }
    serve::Console console(context);
    const nlohmann::json found = console.Search(context.options().transport)["units"];
    std::cout << (found.empty() ? std::string("No unit found yet; the page searches again.\n")
                                : fmt::format("{} unit{} found.\n", found.size(), found.size() == 1 ? "" : "s"));
    // The control that the console holds goes back when it stops, however it stops.
    struct EndOfConsole {
        serve::Console& console;
        ~EndOfConsole() { console.End(); }
    } end{console};
    serve::Serve(console, context, options);
    // A write that runs still ends first: after its item when a signal stopped it.
    console.End();
    std::cerr << "vrdx4ctl serve: stopped\n";
    // Then the run ends as an interrupted command does, with the write's report.
    if (const int signal = console.WriteStoppedBy()) throw run_end::Interrupted(signal);
}

}  // namespace

void RegisterServe(CLI::App& app, Context& context) {
    auto* serve = app.add_subcommand(
        "serve",
        "A web console on this machine: the units, live readings on a chromaticity diagram, control, and the "
        "data sets with backup and restore. It prints the address to open, with a token that every request "
        "needs; Ctrl-C stops it");
    static serve::ServeOptions options;
    serve
        ->add_option(
            "--address", options.address,
            "The IP address to listen on: 127.0.0.1 or ::1 is this machine only; any other lets other machines "
            "reach the console")
        ->capture_default_str();
    serve->add_option("--port", options.port, "The port to listen on; 0 takes any free one")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    serve->callback([&context] { RunServe(context, options); });
}

}  // namespace vrdx4ctl
