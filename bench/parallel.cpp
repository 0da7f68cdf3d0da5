// Units side by side: 1, 2, 4 and 8 simulated units on the monitor channel, and 1, 2, 4 and 5 on
// pseudo-terminals paced at 19200 baud (the serial stand-in has five ports), each driven by a
// thread of its own with one call over and over, through the shared library. n units should give
// n times the calls per second of one.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <latch>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "VRDX4.h"
#include "bench_main.h"
#include "figure.h"
#include "pty_unit.h"
#include "serial_ports_env.h"
#include "unit_behaviour.h"

namespace {

using namespace vrdx4::bench;

constexpr int kMonitorUnits = 8;
constexpr double kScalingLimit = 0.9;

int32_t WriteRange(int32_t handle) { return VRDX4_SetFrontIlluminanceSensorRange(handle, 1); }

int32_t ReadMode(int32_t handle) {
    int32_t mode = 0;
    return VRDX4_GetSensorMode(handle, &mode);
}

struct Transport {
    const char* name;
    const char* command;
    int32_t (*call)(int32_t handle);
    std::vector<int32_t> handles;
    int callsPerUnit;
};

// Calls per second of one unit, as measured first in this run.
std::map<std::string, double>& SingleUnitRates() {
    static std::map<std::string, double> rates;
    return rates;
}

// Each unit's thread starts with the others, makes its calls, and the clock stops when all are done.
void DriveUnits(benchmark::State& state, const Transport& transport, int units, int cores) {
    for (auto _ : state) {
        std::latch start(units + 1);
        std::atomic<int> failures{0};
        std::vector<std::thread> threads;
        for (int unit = 0; unit < units; ++unit) {
            threads.emplace_back([&, handle = transport.handles[static_cast<size_t>(unit)]] {
                start.arrive_and_wait();
                for (int call = 0; call < transport.callsPerUnit; ++call) {
                    if (transport.call(handle) != VRDX4_OK) failures.fetch_add(1);
                }
            });
        }
        start.arrive_and_wait();
        const auto began = std::chrono::steady_clock::now();
        for (std::thread& thread : threads) thread.join();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - began;
        if (failures.load() != 0) {
            state.SkipWithError("a call failed");
            return;
        }
        state.SetIterationTime(elapsed.count());
        const double rate = units * transport.callsPerUnit / elapsed.count();
        auto& single = SingleUnitRates()[transport.name];
        if (units == 1) single = rate;
        const bool limited = units > 1 && units <= cores && single > 0.0;
        ReportFigure(state, rate, "calls/s", limited ? Limit::AtLeast : Limit::None,
                     limited ? kScalingLimit * units * single : 0.0);
        if (single > 0.0) state.counters["scaling"] = rate / (units * single);
        state.counters["ms_per_call"] = elapsed.count() * 1000.0 / transport.callsPerUnit;
    }
}

void Register(const Transport& transport, const std::vector<int>& unitCounts) {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    for (const int units : unitCounts) {
        benchmark::RegisterBenchmark(
            (std::string("parallel/") + transport.name + "/" + transport.command + "/units:" + std::to_string(units))
                .c_str(),
            [&transport, units, cores](benchmark::State& state) { DriveUnits(state, transport, units, cores); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
}

// Units that answer at once and are warm, with exact readings.
vrdx4::sim::UnitSettings QuickUnits() {
    vrdx4::sim::UnitSettings settings;
    settings.writeDurationMs = 0;
    settings.warmUpMs = 0;
    settings.noise = 0.0;
    return settings;
}

}  // namespace

int main(int argc, char** argv) {
    Initialize(argc, argv);
    // The stand-in monitor library reads these once, at its first call.
    std::string units = "unit";
    for (int unit = 1; unit < kMonitorUnits; ++unit) units += ",unit";
    setenv("LIBMCTRL_SIMULATE", units.c_str(), 1);
    setenv("LIBMCTRL_WRITE_MS", "0", 1);
    setenv("LIBMCTRL_WARM_UP_MS", "0", 1);
    setenv("LIBMCTRL_NOISE", "0", 1);

    std::vector<std::unique_ptr<vrdx4::sim::PtyUnit>> ptyUnits;
    for (int port = 0; port < kSerialPortCount; ++port) {
        auto model = std::make_shared<vrdx4::sim::DeviceModel>(vrdx4::sim::DeviceKind::SensorUnit);
        vrdx4::sim::InstallUnitBehaviour(*model, QuickUnits());
        ptyUnits.push_back(std::make_unique<vrdx4::sim::PtyUnit>(
            model, vrdx4::sim::PtyUnit::Options{.paced = true, .baud = 19200, .onExchange = {}}));
        PointPort(port, ptyUnits.back()->slavePath());
    }

    // The monitor units come first in the found table, then the serial ones by port.
    const int32_t found = VRDX4_Find(0);
    Transport monitor{"monitor", "write_2_bytes", WriteRange, {}, Brief() ? 3 : 20};
    Transport pty{"pty", "read_2_bytes", ReadMode, {}, Brief() ? 10 : 100};
    for (int32_t handle = 0; handle < found; ++handle) {
        (VRDX4_GetCommunicationPath(handle) == VRDX4_PATH_MONITOR ? monitor : pty).handles.push_back(handle);
    }
    bool ready = monitor.handles.size() == kMonitorUnits && pty.handles.size() == kSerialPortCount;
    for (const int32_t handle : monitor.handles) {
        int32_t pin = 0;
        ready = ready && VRDX4_GetControl(handle, &pin) == VRDX4_OK;
    }
    if (!ready) {
        std::fprintf(stderr, "bench_parallel: found %zu monitor and %zu serial units, not %d and %d\n",
                     monitor.handles.size(), pty.handles.size(), kMonitorUnits, kSerialPortCount);
        return 1;
    }
    Register(monitor, {1, 2, 4, 8});
    Register(pty, {1, 2, 4, 5});
    const int status = Run();
    for (const int32_t handle : monitor.handles) VRDX4_ReleaseControl(handle);
    VRDX4_Find(5);  // closes the ports while the units still answer
    return status;
}
