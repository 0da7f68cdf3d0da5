// vrdx4-sim: simulated "Vardo Orbit Probe Mk-II" units on pseudo-terminals, for the serial stand-in
// (or any serial program) to talk to. Runs until SIGINT or SIGTERM.
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "fault_request.h"
#include "pty_unit.h"
#include "replay.h"
#include "trace.h"
#include "unit_behaviour.h"
#include "unit_settings_text.h"

namespace {

using vrdx4::sim::DeviceKind;
using vrdx4::sim::DeviceModel;
using vrdx4::sim::PtyUnit;

constexpr const char* kFaultHelp =
    "FAULT is KIND[=VALUE][@PAGE:CODE[:read|write]][*TIMES]; without *TIMES the fault applies to\n"
    "every matching exchange. Pages and codes are hex, with or without 0x (ff10, 0xff10; 66, 0x66),\n"
    "after @ and as the values of other-page and other-command alike; MS, N and TIMES are decimal.\n"
    "KIND is one of\n"
    "  transfer-error, no-reply, refused   the reply: lost with an error, missing, refusing\n"
    "  stays-running, failed-completion    the command never completes, or fails\n"
    "  vanish=MS                           the unit is gone for MS ms (1000), then back\n"
    "  zeros-ahead=N                       N zero bytes (4) ahead of the reply\n"
    "  other-command=CODE, other-page=PAGE the reply names another code or page (the next)\n"
    "  twice                               the reply is sent twice\n"
    "  late=MS                             the reply comes MS ms (31000) after the request\n"
    "  cut-short=N                         only the first N bytes (4) of the reply are sent\n"
    "  bad-checksum                        the reply's checksum is off by one\n"
    "With --trace each fault that fires prints a line of its own: 'port P: fault KIND: page PAGE\n"
    "code CODE read|write'.\n"
    "\n"
    "Example: vrdx4-sim --trace --fault zeros-ahead=600@ff10:03:read*1\n"
    "A bad option value ends the program at once with status 2.";

// CLI11 checks of the simulator's own value syntaxes, with their own messages.
CLI::Validator FaultCheck() {
    return CLI::Validator(
        [](std::string& text) {
            std::string error;
            return vrdx4::sim::ParseFaultRequest(text, error) ? std::string() : "'" + text + "': " + error;
        },
        "FAULT");
}

CLI::Validator PatchCheck() {
    return CLI::Validator(
        [](std::string& text) {
            std::string error;
            return vrdx4::sim::ParsePatch(text, error) ? std::string() : "'" + text + "': " + error;
        },
        "X,Y,Z");
}

// Returns the exit status so that main can report and leave in one statement, return Fail(...).
// The status is 2, as for a rejected option; a pseudo-terminal that cannot be opened ends with 1
// instead.
int Fail(const std::string& message) {
    std::fprintf(stderr, "vrdx4-sim: %s\n", message.c_str());
    return 2;
}

// The suffix counts units from 1 and follows the unit's place, not its port: with FILE as base,
// index 0 gives FILE and index 1 gives FILE.2, even when --first-port moves the ports.
std::string StatePath(const std::string& base, int index) {
    return index == 0 ? base : base + "." + std::to_string(index + 1);
}

}  // namespace

int main(int argc, char** argv) {
    int units = 1;
    int firstPort = 0;
    bool trace = false;
    bool noPacing = false;
    std::string statePath;
    std::string patch;
    vrdx4::sim::UnitSettings settings;
    std::vector<std::string> faultTexts;
    vrdx4::sim::ReplayOptions replay;
    std::string decodePath;

    CLI::App app(
        "Serves simulated \"Vardo Orbit Probe Mk-II\" units on pseudo-terminals until interrupted\n"
        "(Ctrl-C or SIGTERM). For each unit it prints the terminal's path and the line that\n"
        "points the serial stand-in's port at it.",
        "vrdx4-sim");
    app.add_option("-n,--units", units, "serve N units (default 1)")->option_text("N")->check(CLI::Range(1, 5));
    app.add_option("--first-port", firstPort, "number the units' ports from P (default 0; ports are 0 to 4)")
        ->option_text("P")
        ->check(CLI::Range(0, 4));
    app.add_option("--patch", patch,
                   "the colour patch the sensor sees, CIE XYZ in cd/m2 (default 114.05,120,130.67: a D65 white of "
                   "120 cd/m2)")
        ->option_text("X,Y,Z")
        ->check(PatchCheck());
    app.add_option("--noise", settings.noise, "relative noise of the readings, 0 to 1 (default 0.002)")
        ->option_text("R")
        ->check(CLI::Number)
        ->check(CLI::Range(0.0, 1.0));
    app.add_option("--seed", settings.seed, "seed of the noise (default 1)")->option_text("N");
    app.add_option("--write-ms", settings.writeDurationMs, "how long each write runs (default 5)")->option_text("MS");
    app.add_option("--warm-up-ms", settings.warmUpMs, "how long the colour sensor warms up (default 3000)")
        ->option_text("MS");
    app.add_option("--state", statePath,
                   "load the unit's state from FILE if it exists and save it there after every write (unit 2 "
                   "uses FILE.2, and so on); a place where it cannot be kept is refused at start")
        ->option_text("FILE");
    app.add_flag("--no-pacing", noPacing, "send replies at once instead of at 19200 baud (8N1)");
    app.add_flag("-t,--trace", trace, "print every exchange, decoded, and every fault as it fires");
    app.add_option("-f,--fault,--line-fault", faultTexts, "a fault, on every unit; may be repeated")
        ->option_text("FAULT")
        ->check(FaultCheck());
    app.add_option("--replay", replay.tracePath,
                   "serve the serial units of a recorded trace, one on each recorded port, "
                   "answering each request as recorded")
        ->option_text("TRACE");
    app.add_flag("--replay-lenient", replay.lenient,
                 "answer a request with the first unused recorded exchange that fits, whatever its order");
    app.add_flag("--replay-timing", replay.recordedTiming, "send each reply as long after its request as recorded");
    app.add_option("--decode", decodePath, "print a recorded trace, one line a call, and exit")->option_text("TRACE");
    app.footer(kFaultHelp);
    // An option given twice takes its last value, as with the earlier getopt parsing.
    for (CLI::Option* option : app.get_options()) {
        if (option->get_items_expected_max() == 1) option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        return Fail(error.what());
    }
    if (!decodePath.empty() && !replay.tracePath.empty()) return Fail("--decode and --replay exclude each other");
    if (!decodePath.empty()) return vrdx4::sim::DecodeTrace(decodePath);
    if ((replay.lenient || replay.recordedTiming) && replay.tracePath.empty()) {
        return Fail("--replay-lenient and --replay-timing need --replay");
    }
    for (const char* simulated : {"--units", "--first-port", "--state", "--fault"}) {
        if (!replay.tracePath.empty() && app.count(simulated) > 0) {
            return Fail(std::string(simulated) + " sets up simulated units, which --replay does not serve");
        }
    }
    if (firstPort + units > 5) {
        return Fail("--first-port " + std::to_string(firstPort) + " with --units " + std::to_string(units) +
                    ": the ports are 0 to 4");
    }
    std::string error;
    if (!patch.empty()) settings.patchXyz = *vrdx4::sim::ParsePatch(patch, error);
    std::vector<vrdx4::sim::FaultRequest> faults;
    for (const auto& text : faultTexts) faults.push_back(*vrdx4::sim::ParseFaultRequest(text, error));
    for (int index = 0; !statePath.empty() && index < units; ++index) {
        if (!vrdx4::sim::CheckStateWritable(StatePath(statePath, index), error)) return Fail("--state: " + error);
    }
    const bool paced = !noPacing;

    // The signals that end the program are taken by the main thread alone, which waits for them;
    // the serving threads start with them blocked.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    if (!replay.tracePath.empty()) {
        replay.paced = paced;
        replay.trace = trace;
        return vrdx4::sim::ServeReplay(replay, stopSignals);
    }

    std::mutex printing;
    std::vector<std::shared_ptr<DeviceModel>> models;
    std::vector<std::unique_ptr<PtyUnit>> served;
    for (int index = 0; index < units; ++index) {
        auto model = std::make_shared<DeviceModel>(DeviceKind::SensorUnit);
        vrdx4::sim::InstallUnitBehaviour(*model, settings);
        if (!statePath.empty() && !vrdx4::sim::LoadStateFile(*model, StatePath(statePath, index), error)) {
            return Fail(error);
        }
        for (const auto& fault : faults) vrdx4::sim::Inject(*model, fault);
        const int port = firstPort + index;
        if (trace) {
            model->SetFaultObserver([&printing, port](const vrdx4::sim::FiredFault& fired) {
                const std::lock_guard lock(printing);
                std::printf("port %d: %s\n", port, vrdx4::sim::DescribeFault(fired).c_str());
                std::fflush(stdout);
            });
        }
        PtyUnit::Options options{.paced = paced, .baud = 19200, .onExchange = {}};
        const std::string state = statePath.empty() ? std::string() : StatePath(statePath, index);
        options.onExchange = [&printing, port, trace, state, model = model.get()](
                                 const vrdx4::sim::Bytes& request, const vrdx4::sim::LineDelivery& reply) {
            if (!state.empty() && request.size() > 3 && request[3] == 0x80) {
                std::string failure;
                if (!vrdx4::sim::SaveStateFile(*model, state, failure)) {
                    std::fprintf(stderr, "vrdx4-sim: %s\n", failure.c_str());
                }
            }
            if (trace) {
                const std::lock_guard lock(printing);
                std::printf("port %d: %s\n", port, vrdx4::sim::DescribeExchange(request, reply).c_str());
                std::fflush(stdout);
            }
        };
        served.push_back(std::make_unique<PtyUnit>(model, std::move(options)));
        models.push_back(std::move(model));
        if (!served.back()->ok()) {
            std::fprintf(stderr, "vrdx4-sim: cannot open a pseudo-terminal\n");
            return 1;
        }
        const std::lock_guard lock(printing);
        std::printf("unit on port %d: %s\n  export LIBSERIAL_PORT%d=%s\n", port, served.back()->slavePath().c_str(),
                    port, served.back()->slavePath().c_str());
        std::fflush(stdout);
    }
    int signal = 0;
    sigwait(&stopSignals, &signal);
    if (paced) {
        for (size_t index = 0; index < served.size(); ++index) {
            const auto pacing = served[index]->pacing();
            std::fprintf(stderr, "vrdx4-sim: port %d: %zu replies, last byte at most %lld us late\n",
                         firstPort + static_cast<int>(index), pacing.replies,
                         static_cast<long long>(pacing.worstLastByteLateness.count()));
        }
    }
    return 0;
}
