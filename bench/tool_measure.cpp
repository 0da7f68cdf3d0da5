// vrdx4ctl's `measure xyz` series against the simulated monitor unit, beside the library's own
// VRDX4_MeasureXYZ calls on a unit of the same kind: the tool's time per reading (what a run of
// many readings takes beyond a run of one, divided by the readings beyond the first) should be the
// library's, its output and colour arithmetic adding nothing that shows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "VRDX4.h"
#include "bench_main.h"
#include "figure.h"

namespace {

using namespace vrdx4::bench;

constexpr double kToolLimit = 1.01;  // of the library's time per reading

int Readings() { return Brief() ? 3 : 100; }

// The library's time per reading, as measured first in this run.
double& LibraryMsPerReading() {
    static double ms = 0.0;
    return ms;
}

double ElapsedMs(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

void LibraryReadings(benchmark::State& state, int32_t handle) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int reading = 0; reading < Readings(); ++reading) {
            double x = 0, y = 0, z = 0;
            if (VRDX4_MeasureXYZ(handle, &x, &y, &z) != VRDX4_OK) {
                state.SkipWithError("a reading failed");
                return;
            }
        }
        const double ms = ElapsedMs(start);
        state.SetIterationTime(ms / 1000.0);
        LibraryMsPerReading() = ms / Readings();
        ReportFigure(state, LibraryMsPerReading(), "ms/reading");
    }
}

// A whole run of the tool, its output discarded; its time in ms, or a negative value if it failed.
double ToolRunMs(int readings) {
    const std::string command = std::string("'") + VRDX4CTL_PROGRAM + "' --simulate measure xyz --count " +
                                std::to_string(readings) + " --interval 0 >/dev/null";
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    return status == 0 ? ElapsedMs(start) : -1.0;
}

void ToolReadings(benchmark::State& state) {
    for (auto _ : state) {
        const double one = ToolRunMs(1);
        const double many = ToolRunMs(Readings());
        if (one < 0 || many < 0 || LibraryMsPerReading() <= 0) {
            state.SkipWithError("a run of vrdx4ctl failed, or the library's readings were not timed");
            return;
        }
        state.SetIterationTime(many / 1000.0);
        const double perReading = (many - one) / (Readings() - 1);
        ReportFigure(state, perReading / LibraryMsPerReading(), "x library time", Limit::AtMost, kToolLimit);
        state.counters["ms_per_reading"] = perReading;
        state.counters["library_ms_per_reading"] = LibraryMsPerReading();
        state.counters["whole_run_ms"] = many;
    }
}

}  // namespace

int main(int argc, char** argv) {
    Initialize(argc, argv);
    // One simulated unit here and one in each run of the tool, warm at once, each keeping its state
    // in a file as the tool's does, in a folder of this run's own.
    char folder[] = "/tmp/bench-tool-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        std::perror("bench_tool_measure: mkdtemp");
        return 1;
    }
    setenv("XDG_STATE_HOME", folder, 1);
    setenv("LIBMCTRL_SIMULATE", "unit", 1);
    setenv("LIBMCTRL_WARM_UP_MS", "0", 1);
    setenv("LIBMCTRL_STATE", (std::string(folder) + "/library.state").c_str(), 1);
    int32_t pin = 0;
    if (VRDX4_Find(1) != 1 || VRDX4_GetControl(0, &pin) != VRDX4_OK) {
        std::fprintf(stderr, "bench_tool_measure: the simulated unit does not answer\n");
        std::filesystem::remove_all(folder);
        return 1;
    }
    unsetenv("LIBMCTRL_STATE");  // read by the library's first call; the tool picks its own
    benchmark::RegisterBenchmark("tool/measure_xyz/library", [](benchmark::State& state) { LibraryReadings(state, 0); })
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("tool/measure_xyz/vrdx4ctl", ToolReadings)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    const int status = Run();
    VRDX4_ReleaseControl(0);
    std::filesystem::remove_all(folder);
    return status;
}
