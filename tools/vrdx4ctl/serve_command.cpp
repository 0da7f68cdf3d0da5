// serve: the web console, a page on the user's own machine that shows and drives the unit.
#include <iostream>
#include <optional>
#include <string>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "call_log.h"
#include "context.h"
#include "run_end.h"
#include "serve_console.h"
#include "serve_guard.h"
#include "serve_http.h"

namespace vrdx4ctl {
namespace {

// --listen ADDRESS:PORT, and the old spellings --address and --port, which warn.
struct ListenOptions {
    std::string listen = "127.0.0.1:8640";
    std::optional<std::string> oldAddress;
    std::optional<int> oldPort;
};

ListenOptions listenOptions;

// A TCP port from 0 to 65535 in decimal, or nothing.
std::optional<int> PortNumber(const std::string& text) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return {};
    const int port = std::stoi(text);
    return port <= 65535 ? std::optional<int>(port) : std::nullopt;
}

// "127.0.0.1:8640", "[::1]:8640" or "0.0.0.0:0" as the address and the port; a usage error that
// says which part is wrong.
serve::ServeOptions ParseListen(const std::string& listen) {
    const std::string usage =
        "--listen takes ADDRESS:PORT, such as 127.0.0.1:8640 (this machine only), "
        "0.0.0.0:8640 (every address) or [::1]:0 (any free port)";
    const size_t colon = listen.rfind(':');
    if (colon == std::string::npos) throw CommandError(kExitUsage, fmt::format("{}, not '{}'", usage, listen));
    std::string address = listen.substr(0, colon);
    const std::string port = listen.substr(colon + 1);
    if (address.size() >= 2 && address.front() == '[' && address.back() == ']')
        address = address.substr(1, address.size() - 2);
    if (!serve::IsIpAddress(address)) {
        throw CommandError(kExitUsage, fmt::format("{}: '{}' is not an IP address", usage, address));
    }
    const std::optional<int> number = PortNumber(port);
    if (!number) throw CommandError(kExitUsage, fmt::format("{}: '{}' is not a port from 0 to 65535", usage, port));
    return {address, *number};
}

serve::ServeOptions ListenOn(const ListenOptions& given) {
    if (!given.oldAddress && !given.oldPort) return ParseListen(given.listen);
    call_log::Warn("--address and serve's --port are old spellings of --listen ADDRESS:PORT");
    serve::ServeOptions options = ParseListen(given.listen);
    if (given.oldAddress) {
        if (!serve::IsIpAddress(*given.oldAddress)) {
            throw CommandError(kExitUsage, fmt::format("--address takes an IP address, such as 127.0.0.1 (this machine "
                                                       "only) or 0.0.0.0 (every address), not '{}'",
                                                       *given.oldAddress));
        }
        options.address = *given.oldAddress;
    }
    if (given.oldPort) options.port = *given.oldPort;
    return options;
}

// The old --port of serve; "N=PATH" there is the global --port, which names a serial port.
void TakeOldPort(CLI::App& serve, const std::string& value) {
    if (value.find('=') != std::string::npos) {
        CLI::Option* global = serve.get_parent()->get_option("--port");
        global->add_result(value);
        global->run_callback();
        return;
    }
    listenOptions.oldPort = PortNumber(value);
    if (!listenOptions.oldPort) throw CLI::ValidationError("--port", "must be from 0 to 65535, not " + value);
}

void RunServe(Context& context, const serve::ServeOptions& options) {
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
    serve
        ->add_option("--listen", listenOptions.listen,
                     "The IP address and port to listen on: 127.0.0.1 or [::1] is this machine only, any other "
                     "address lets other machines reach the console; port 0 takes any free one")
        ->type_name("ADDRESS:PORT")
        ->capture_default_str();
    serve
        ->add_option_function<std::string>("--address",
                                           [](const std::string& address) { listenOptions.oldAddress = address; })
        ->group("");
    serve->add_option_function<std::string>("--port", [serve](const std::string& value) { TakeOldPort(*serve, value); })
        ->group("");
    serve->callback([&context] { RunServe(context, ListenOn(listenOptions)); });
}

}  // namespace vrdx4ctl
