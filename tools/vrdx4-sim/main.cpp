// vrdx4-sim: simulated "Vardo Orbit Probe Mk-II" units on pseudo-terminals, for the serial stand-in
// (or any serial program) to talk to. Runs until SIGINT or SIGTERM.
#include <getopt.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "fault_option.h"
#include "pty_unit.h"
#include "trace.h"

namespace {

using vrdx4::sim::DeviceKind;
using vrdx4::sim::DeviceModel;
using vrdx4::sim::PtyUnit;
namespace tool = vrdx4::sim::tool;

void PrintHelp(FILE* to) {
    std::fprintf(to,
                 "Usage: vrdx4-sim [options]\n"
                 "Serves simulated sensor units on pseudo-terminals until interrupted (Ctrl-C).\n"
                 "For each unit it prints the terminal's path and the line that points the serial\n"
                 "stand-in's port at it.\n"
                 "\n"
                 "Options:\n"
                 "  -n, --units N          serve N units, on ports 0 to N-1 (default 1, at most 5)\n"
                 "      --first-port P     number the units' ports from P (default 0)\n"
                 "      --no-pacing        send replies at once instead of at 19200 baud (8N1)\n"
                 "  -t, --trace            print every exchange, decoded\n"
                 "  -f, --line-fault SPEC  a fault of the line, on every unit; may be repeated\n"
                 "  -h, --help             show this help\n"
                 "\n"
                 "SPEC is KIND[=VALUE][@PAGE:CODE[:read|write]][*TIMES], PAGE and CODE in hex.\n"
                 "KIND is one of %s:\n"
                 "  zeros-ahead=N     N zero bytes (4) ahead of the reply\n"
                 "  other-command=C   the reply names command code C (the next code) instead\n"
                 "  other-page=P      the reply names page P (the next page) instead\n"
                 "  twice             the reply is sent twice\n"
                 "  late=MS           the reply comes MS milliseconds (31000) after the request\n"
                 "  cut-short=N       only the first N bytes (4) of the reply are sent\n"
                 "  bad-checksum      the reply's checksum is off by one\n"
                 "Without *TIMES a fault applies to every matching exchange.\n"
                 "\n"
                 "Example: vrdx4-sim --line-fault zeros-ahead=600@ff10:03:read*1\n",
                 tool::LineFaultKinds());
}

}  // namespace

int main(int argc, char** argv) {
    int units = 1;
    int firstPort = 0;
    bool paced = true;
    bool trace = false;
    std::vector<tool::LineFaultOption> faults;
    const option longOptions[] = {
        {"units", required_argument, nullptr, 'n'},
        {"first-port", required_argument, nullptr, 'p'},
        {"no-pacing", no_argument, nullptr, 'P'},
        {"trace", no_argument, nullptr, 't'},
        {"line-fault", required_argument, nullptr, 'f'},
        {"help", no_argument, nullptr, 'h'},
        {nullptr, 0, nullptr, 0},
    };
    for (int choice; (choice = getopt_long(argc, argv, "n:tf:h", longOptions, nullptr)) != -1;) {
        switch (choice) {
            case 'n': units = std::atoi(optarg); break;
            case 'p': firstPort = std::atoi(optarg); break;
            case 'P': paced = false; break;
            case 't': trace = true; break;
            case 'f': {
                std::string error;
                const auto fault = tool::ParseLineFault(optarg, error);
                if (!fault) {
                    std::fprintf(stderr, "vrdx4-sim: --line-fault %s: %s\n", optarg, error.c_str());
                    return 2;
                }
                faults.push_back(*fault);
                break;
            }
            case 'h': PrintHelp(stdout); return 0;
            default: PrintHelp(stderr); return 2;
        }
    }
    if (optind < argc || units < 1 || firstPort < 0 || firstPort + units > 5) {
        std::fprintf(stderr, "vrdx4-sim: serve 1 to 5 units on ports 0 to 4 (see --help)\n");
        return 2;
    }

    // The signals that end the program are taken by the main thread alone, which waits for them;
    // the serving threads start with them blocked.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::mutex printing;
    std::vector<std::unique_ptr<PtyUnit>> served;
    for (int index = 0; index < units; ++index) {
        auto model = std::make_shared<DeviceModel>(DeviceKind::SensorUnit);
        for (const auto& fault : faults) model->InjectLineFault(fault.fault, fault.match, fault.times, fault.amount);
        const int port = firstPort + index;
        PtyUnit::Options options{.paced = paced, .baud = 19200, .onExchange = {}};
        if (trace) {
            options.onExchange = [&printing, port](const vrdx4::sim::Bytes& request,
                                                   const vrdx4::sim::LineDelivery& reply) {
                const std::lock_guard lock(printing);
                std::printf("port %d: %s\n", port, tool::DescribeExchange(request, reply).c_str());
                std::fflush(stdout);
            };
        }
        served.push_back(std::make_unique<PtyUnit>(std::move(model), std::move(options)));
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
    return 0;
}
