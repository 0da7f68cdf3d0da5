// The real serial path: the shared library, the POSIX serial stand-in and the simulator program on
// a pseudo-terminal paced at 19200 baud, against the line's own time for the bytes of request and
// reply (10 bits a byte). A serial write is acknowledged once it has run; the unit runs it at once.
// A second simulator, not paced, shows what the path costs beside the line: the library, the
// stand-in, the terminal and the simulator's own wake-ups.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "VRDX4.h"
#include "bench_main.h"
#include "figure.h"
#include "serial_ports_env.h"
#include "simulator_program.h"
#include "unit_commands.h"

namespace {

using namespace vrdx4::bench;

constexpr int32_t kPacedUnit = 0;    // found on port 0
constexpr int32_t kUnpacedUnit = 1;  // found on port 1

struct PathCase {
    const char* command;
    int lineBytes;  // request plus reply
    double limit;   // of the line's own time
};

// A 647-byte read is a 9-byte request and a 656-byte reply, a write the other way round; the
// 2-byte read is a 9-byte request and an 11-byte reply.
constexpr PathCase kCases[] = {
    {"read_647_bytes", 9 + 656, 1.01},
    {"write_647_bytes", 656 + 9, 1.01},
    {"read_2_bytes", 9 + 11, 1.05},
};

const UnitCommand* Find(const char* name) {
    for (const UnitCommand& command : UnitCommands()) {
        if (std::string(command.name) == name) return &command;
    }
    return nullptr;
}

// One call per repetition, so that the aggregates give its median and mean.
void TimeOneCall(benchmark::State& state, const UnitCommand& command, const PathCase& path, bool paced) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int32_t result = command.call(paced ? kPacedUnit : kUnpacedUnit);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (result != VRDX4_OK) {
            state.SkipWithError("the command failed");
            return;
        }
        state.SetIterationTime(elapsed.count());
        const double ms = elapsed.count() * 1000.0;
        const double lineMs = LineMs(path.lineBytes);
        if (paced) {
            ReportFigure(state, ms / lineMs, "x line time", Limit::AtMost, path.limit);
            state.counters["measured_ms"] = ms;
            state.counters["line_ms"] = lineMs;
        } else {
            ReportFigure(state, ms, "ms/call");
        }
    }
}

bool Ready(int32_t handle) {
    int32_t pin = 0;
    return VRDX4_GetControl(handle, &pin) == VRDX4_OK && Find("write_647_bytes")->call(handle) == VRDX4_OK &&
           RecordReadsBack(handle);
}

}  // namespace

int main(int argc, char** argv) {
    Initialize(argc, argv);
    const std::vector<std::string> quickUnit{"--units", "1", "--write-ms", "0", "--warm-up-ms", "0", "--noise", "0"};
    auto arguments = [&](std::vector<std::string> more) {
        more.insert(more.begin(), quickUnit.begin(), quickUnit.end());
        return more;
    };
    SimulatorProgram paced(VRDX4_SIM_PROGRAM, arguments({"--first-port", "0"}));
    SimulatorProgram unpaced(VRDX4_SIM_PROGRAM, arguments({"--first-port", "1", "--no-pacing"}));
    const std::string pacedPath = paced.PortPath(0);
    const std::string unpacedPath = unpaced.PortPath(1);
    PointAllPortsNowhere();
    PointPort(0, pacedPath);
    PointPort(1, unpacedPath);
    if (pacedPath.empty() || unpacedPath.empty() || VRDX4_Find(2) != 2 || !Ready(kPacedUnit) || !Ready(kUnpacedUnit)) {
        std::fprintf(stderr, "bench_serial_path: the simulated units on ports 0 (%s) and 1 (%s) do not answer\n",
                     pacedPath.c_str(), unpacedPath.c_str());
        return 1;
    }
    for (const bool pacedLine : {true, false}) {
        for (const PathCase& path : kCases) {
            const UnitCommand* command = Find(path.command);
            const bool record = path.lineBytes > 100;
            const int repetitions = Brief() ? 2 : (record && pacedLine ? 15 : 60);
            benchmark::RegisterBenchmark(
                (std::string("serial_path/") + (pacedLine ? "" : "no_pacing/") + path.command).c_str(),
                [command, &path, pacedLine](benchmark::State& state) { TimeOneCall(state, *command, path, pacedLine); })
                ->Iterations(1)
                ->Repetitions(repetitions)
                ->DisplayAggregatesOnly()
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    const int status = Run();
    VRDX4_ReleaseControl(kPacedUnit);
    VRDX4_ReleaseControl(kUnpacedUnit);
    VRDX4_Find(5);  // closes the ports while the units still answer
    return status;
}
