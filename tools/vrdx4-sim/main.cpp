// vrdx4-sim: simulated "Vardo Orbit Probe Mk-II" units on pseudo-terminals, for the serial stand-in
// (or any serial program) to talk to. Runs until SIGINT or SIGTERM.
#include <getopt.h>
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "fault_request.h"
#include "pty_unit.h"
#include "trace.h"
#include "unit_behaviour.h"
#include "unit_settings_text.h"

namespace {

using vrdx4::sim::DeviceKind;
using vrdx4::sim::DeviceModel;
using vrdx4::sim::PtyUnit;

// The stream is a parameter because the same text serves two ends: --help sends it to standard
// output and exits with 0, an option that getopt_long rejects sends it to standard error and exits
// with 2.
void PrintHelp(FILE* to) {
    std::fprintf(to,
                 "Usage: vrdx4-sim [options]\n"
                 "Serves simulated \"Vardo Orbit Probe Mk-II\" units on pseudo-terminals until interrupted\n"
                 "(Ctrl-C or SIGTERM). For each unit it prints the terminal's path and the line that\n"
                 "points the serial stand-in's port at it.\n"
                 "\n"
                 "Options:\n"
                 "  -n, --units N          serve N units (default 1)\n"
                 "      --first-port P     number the units' ports from P (default 0; ports are 0 to 4)\n"
                 "      --patch X,Y,Z      the colour patch the sensor sees, CIE XYZ in cd/m2\n"
                 "                         (default 114.05,120,130.67: a D65 white of 120 cd/m2)\n"
                 "      --noise R          relative noise of the readings (default 0.002)\n"
                 "      --seed N           seed of the noise (default 1)\n"
                 "      --write-ms MS      how long each write runs (default 5)\n"
                 "      --warm-up-ms MS    how long the colour sensor warms up (default 3000)\n"
                 "      --state FILE       load the unit's state from FILE if it exists and save it there\n"
                 "                         after every write (unit 2 uses FILE.2, and so on)\n"
                 "      --no-pacing        send replies at once instead of at 19200 baud (8N1)\n"
                 "  -t, --trace            print every exchange, decoded\n"
                 "  -f, --fault FAULT      a fault, on every unit; may be repeated\n"
                 "  -h, --help             show this help\n"
                 "\n"
                 "FAULT is KIND[=VALUE][@PAGE:CODE[:read|write]][*TIMES], PAGE and CODE in hex;\n"
                 "without *TIMES the fault applies to every matching exchange. KIND is one of\n"
                 "  transfer-error, no-reply, refused   the reply: lost with an error, missing, refusing\n"
                 "  stays-running, failed-completion    the command never completes, or fails\n"
                 "  vanish=MS                           the unit is gone for MS ms (1000), then back\n"
                 "  zeros-ahead=N                       N zero bytes (4) ahead of the reply\n"
                 "  other-command=C, other-page=P       the reply names another code or page\n"
                 "  twice                               the reply is sent twice\n"
                 "  late=MS                             the reply comes MS ms (31000) after the request\n"
                 "  cut-short=N                         only the first N bytes (4) of the reply are sent\n"
                 "  bad-checksum                        the reply's checksum is off by one\n"
                 "\n"
                 "Example: vrdx4-sim --trace --fault zeros-ahead=600@ff10:03:read*1\n");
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
    bool paced = true;
    bool trace = false;
    std::string statePath;
    vrdx4::sim::UnitSettings settings;
    std::vector<vrdx4::sim::FaultRequest> faults;
    // Options without a short letter get values from 256 up, above any character, so that they
    // cannot collide with 'n', 't', 'f' or 'h' in the switch.
    enum { kFirstPort = 256, kPatch, kNoise, kSeed, kWriteMs, kWarmUpMs, kState, kNoPacing };
    // Long options that have a short form return its letter and so share its case; --line-fault is
    // a second spelling of --fault. The entry of nulls ends the table for getopt_long and must
    // stay last.
    const option longOptions[] = {
        {"units", required_argument, nullptr, 'n'},
        {"first-port", required_argument, nullptr, kFirstPort},
        {"patch", required_argument, nullptr, kPatch},
        {"noise", required_argument, nullptr, kNoise},
        {"seed", required_argument, nullptr, kSeed},
        {"write-ms", required_argument, nullptr, kWriteMs},
        {"warm-up-ms", required_argument, nullptr, kWarmUpMs},
        {"state", required_argument, nullptr, kState},
        {"no-pacing", no_argument, nullptr, kNoPacing},
        {"trace", no_argument, nullptr, 't'},
        {"fault", required_argument, nullptr, 'f'},
        {"line-fault", required_argument, nullptr, 'f'},
        {"help", no_argument, nullptr, 'h'},
        {nullptr, 0, nullptr, 0},
    };
    std::string error;
    // On failure the reason is left in the shared error string, which the caller must pass on
    // before another parser uses it.
    const auto count = [&](const char* text) -> std::optional<uint32_t> { return vrdx4::sim::ParseCount(text, error); };
    for (int choice; (choice = getopt_long(argc, argv, "n:tf:h", longOptions, nullptr)) != -1;) {
        switch (choice) {
            case 'n':
            case kFirstPort:
            case kSeed:
            case kWriteMs:
            case kWarmUpMs: {
                // The five numeric options share one parse and one error path; the value of choice
                // then picks the variable to set. A new numeric option needs both a case label
                // above and an assignment here.
                const auto value = count(optarg);
                if (!value) return Fail(error);
                if (choice == 'n') units = static_cast<int>(*value);
                if (choice == kFirstPort) firstPort = static_cast<int>(*value);
                if (choice == kSeed) settings.seed = *value;
                if (choice == kWriteMs) settings.writeDurationMs = *value;
                if (choice == kWarmUpMs) settings.warmUpMs = *value;
                break;
            }
            case kPatch: {
                const auto patch = vrdx4::sim::ParsePatch(optarg, error);
                if (!patch) return Fail("--patch: " + error);
                settings.patchXyz = *patch;
                break;
            }
            case kNoise:
                settings.noise = std::strtod(optarg, nullptr);
                if (settings.noise < 0 || settings.noise > 1) return Fail("--noise takes a number from 0 to 1");
                break;
            case kState: statePath = optarg; break;
            case kNoPacing: paced = false; break;
            case 't': trace = true; break;
            case 'f': {
                const auto fault = vrdx4::sim::ParseFaultRequest(optarg, error);
                if (!fault) return Fail(std::string("--fault ") + optarg + ": " + error);
                // Faults are only collected here, because no unit exists until the options are
                // read. That lets --fault stand before or after --units and be repeated.
                faults.push_back(*fault);
                break;
            }
            case 'h': PrintHelp(stdout); return 0;
            default: PrintHelp(stderr); return 2;
        }
    }
    // Arguments left over after the options are refused too. The sum checks the last port: two
    // units from port 3 give 5 and use ports 3 and 4, while three units give 6 and are refused.
    if (optind < argc || units < 1 || firstPort + units > 5) {
        return Fail("serve 1 to 5 units on ports 0 to 4 (see --help)");
    }

    // The signals that end the program are taken by the main thread alone, which waits for them;
    // the serving threads start with them blocked.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // This must come before the first PtyUnit is made, since a new thread inherits the mask of the
    // thread that creates it. sigwait also needs the signals blocked: one that arrives during the
    // set-up stays pending until the wait below takes it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // The order of these three matters at the end of main. Locals are destroyed in reverse, so the
    // PtyUnits go first, while the mutex and the models that their callbacks refer to still exist.
    std::mutex printing;
    std::vector<std::shared_ptr<DeviceModel>> models;
    std::vector<std::unique_ptr<PtyUnit>> served;
    for (int index = 0; index < units; ++index) {
        // Each unit has a model of its own, complete with behaviour, saved state and faults before
        // a PtyUnit gets it, so no exchange can meet a half-prepared unit.
        auto model = std::make_shared<DeviceModel>(DeviceKind::SensorUnit);
        vrdx4::sim::InstallUnitBehaviour(*model, settings);
        if (!statePath.empty() && !vrdx4::sim::LoadStateFile(*model, StatePath(statePath, index), error)) {
            return Fail(error);
        }
        for (const auto& fault : faults) vrdx4::sim::Inject(*model, fault);
        const int port = firstPort + index;
        PtyUnit::Options options{.paced = paced, .baud = 19200, .onExchange = {}};
        const std::string state = statePath.empty() ? std::string() : StatePath(statePath, index);
        // The callback borrows the mutex and the model: it holds a plain pointer, which stays
        // valid because the models vector keeps the owner. The port, the trace flag and the path
        // are copied, as they go out of scope with each round of the loop.
        options.onExchange = [&printing, port, trace, state, model = model.get()](
                                 const vrdx4::sim::Bytes& request, const vrdx4::sim::LineDelivery& reply) {
            // 0x80 in the fourth byte marks a write, the same test that DescribeExchange uses; the
            // size check must come first so that a shorter request is not read past its end.
            // Saving does not depend on --trace.
            if (!state.empty() && request.size() > 3 && request[3] == 0x80) {
                std::string failure;
                if (!vrdx4::sim::SaveStateFile(*model, state, failure)) {
                    std::fprintf(stderr, "vrdx4-sim: %s\n", failure.c_str());
                }
            }
            if (trace) {
                // One lock for all units keeps their lines whole, and the flush shows each line at
                // once even when the output goes to a pipe.
                const std::lock_guard lock(printing);
                std::printf("port %d: %s\n", port, vrdx4::sim::DescribeExchange(request, reply).c_str());
                std::fflush(stdout);
            }
        };
        // The model is passed as a shared copy here and moved into the vector only afterwards; the
        // other way round, the PtyUnit would receive a null pointer.
        served.push_back(std::make_unique<PtyUnit>(model, std::move(options)));
        models.push_back(std::move(model));
        if (!served.back()->ok()) {
            std::fprintf(stderr, "vrdx4-sim: cannot open a pseudo-terminal\n");
            return 1;
        }
        // Units from earlier rounds can already be tracing, so this output needs the lock as well.
        const std::lock_guard lock(printing);
        std::printf("unit on port %d: %s\n  export LIBSERIAL_PORT%d=%s\n", port, served.back()->slavePath().c_str(),
                    port, served.back()->slavePath().c_str());
        std::fflush(stdout);
    }
    int signal = 0;
    // The main thread sleeps here while the units serve. Either signal leads to the same orderly
    // end with status 0.
    sigwait(&stopSignals, &signal);
    // Without pacing there is no timing to report. The summary goes to standard error, apart from
    // the trace, and the cast gives %lld its exact type whatever the duration counts in.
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
