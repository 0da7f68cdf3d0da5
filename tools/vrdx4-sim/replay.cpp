#include "replay.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

#include "pty_unit.h"
#include "replayed_serial_unit.h"
#include "trace.h"
#include "trace_reader.h"

namespace vrdx4::sim {
namespace {

std::optional<Trace> Read(const std::string& path) {
    std::string error;
    auto trace = ReadTraceFile(path, error);
    if (!trace) {
        std::fprintf(stderr, "vrdx4-sim: %s\n", error.c_str());
        return std::nullopt;
    }
    for (const auto& problem : trace->problems)
        std::fprintf(stderr, "vrdx4-sim: %s: %s\n", path.c_str(), problem.c_str());
    return trace;
}

}  // namespace

int ServeReplay(const ReplayOptions& options, const sigset_t& stopSignals) {
    auto trace = Read(options.tracePath);
    if (!trace) return 2;
    std::mutex printing;
    DivergenceLog divergences;
    struct Served {
        int32_t port;
        size_t recorded;
        std::unique_ptr<ReplayedSerialUnit> unit;
        std::unique_ptr<PtyUnit> pty;
    };
    std::vector<Served> served;
    for (auto& [port, exchanges] : trace->serial) {
        const size_t recorded = exchanges.size();
        auto unit = std::make_unique<ReplayedSerialUnit>(
            port, std::move(exchanges), ReplayedSerialUnit::Options{options.lenient, options.recordedTiming},
            divergences);
        PtyUnit::Options ptyOptions{.paced = options.paced, .baud = 19200, .onExchange = {}};
        ptyOptions.onExchange = [&printing, &options, port, unit = unit.get()](const Bytes& request,
                                                                               const LineDelivery& reply) {
            const auto divergence = unit->TakeDivergence();
            const std::lock_guard lock(printing);
            if (divergence) std::fprintf(stderr, "vrdx4-sim: replay diverged: %s\n", divergence->c_str());
            if (!options.trace) return;
            std::printf("port %d: %s\n", port, DescribeExchange(request, reply).c_str());
            if (divergence) std::printf("replay diverged: %s\n", divergence->c_str());
            std::fflush(stdout);
        };
        auto pty = std::make_unique<PtyUnit>(
            [unit = unit.get()](const Bytes& request) { return unit->Answer(request); }, std::move(ptyOptions));
        if (!pty->ok()) {
            std::fprintf(stderr, "vrdx4-sim: cannot open a pseudo-terminal\n");
            return 1;
        }
        const std::lock_guard lock(printing);
        std::printf("replayed unit on port %d: %s\n  export LIBSERIAL_PORT%d=%s\n", port, pty->slavePath().c_str(),
                    port, pty->slavePath().c_str());
        std::fflush(stdout);
        served.push_back({port, recorded, std::move(unit), std::move(pty)});
    }
    int signal = 0;
    sigwait(&stopSignals, &signal);
    for (auto& port : served) port.pty.reset();  // no more requests while the summary is made
    for (const auto& port : served) {
        std::fprintf(stderr, "vrdx4-sim: port %d: %zu of %zu recorded exchanges replayed, %zu unused\n", port.port,
                     port.unit->Replayed(), port.recorded, port.unit->Unused());
    }
    const auto first = divergences.First();
    if (!first) return 0;
    std::fprintf(stderr, "vrdx4-sim: replay diverged at %s (%zu divergences)\n", first->c_str(), divergences.Count());
    return 1;
}

int DecodeTrace(const std::string& tracePath) {
    const auto trace = Read(tracePath);
    if (!trace) return 2;
    std::printf("%s\n", DescribeHeader(trace->header).c_str());
    for (const auto& call : trace->calls) {
        std::printf("%10.6f %s %s\n", call.t, call.lib.empty() ? "?" : call.lib.c_str(), call.text.c_str());
    }
    return 0;
}

}  // namespace vrdx4::sim
