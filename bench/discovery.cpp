// Discovery: VRDX4_Find(2), the serial search, over five ports that are absent (their paths lead
// nowhere), five that are present but silent (terminals on which nothing answers), five with a
// unit each on a terminal paced at 19200 baud, and 1 to 5 such units with the other ports absent.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "VRDX4.h"
#include "bench_main.h"
#include "figure.h"
#include "pty_unit.h"
#include "serial_ports_env.h"
#include "silent_ports.h"
#include "unit_behaviour.h"

namespace {

using namespace vrdx4::bench;

// What the change to probe the ports at once aims at, for five silent ports.
constexpr double kSilentLimitMs = 600.0;
// A search of n units against one of a single unit: the units are searched side by side.
constexpr double kUnitsToOneUnitLimit = 1.05;

// Time per search of a single unit, as measured first in this run.
double& OneUnitSearchMs() {
    static double milliseconds = 0.0;
    return milliseconds;
}

// Times each search alone; `between` runs outside the timing, before each one.
template <class Between>
void TimeSearches(benchmark::State& state, int32_t expectedUnits, Limit kind, double limitMs, Between between) {
    double total = 0.0;
    for (auto _ : state) {
        between();
        const auto start = std::chrono::steady_clock::now();
        const int32_t found = VRDX4_Find(2);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (found != expectedUnits) {
            state.SkipWithError(("found " + std::to_string(found) + " units").c_str());
            return;
        }
        state.SetIterationTime(elapsed.count());
        total += elapsed.count();
    }
    VRDX4_Find(5);  // the ports closed again
    ReportFigure(state, total * 1000.0 / static_cast<double>(state.iterations()), "ms/search", kind, limitMs);
}

// A unit on a terminal paced at 19200 baud on each of the first `count` ports; the others absent.
class PacedUnits {
public:
    explicit PacedUnits(int count) {
        PointAllPortsNowhere();
        vrdx4::sim::UnitSettings settings;
        settings.warmUpMs = 0;
        for (int port = 0; port < count; ++port) {
            auto model = std::make_shared<vrdx4::sim::DeviceModel>(vrdx4::sim::DeviceKind::SensorUnit);
            vrdx4::sim::InstallUnitBehaviour(*model, settings);
            units_.push_back(std::make_unique<vrdx4::sim::PtyUnit>(
                model, vrdx4::sim::PtyUnit::Options{.paced = true, .baud = 19200, .onExchange = {}}));
            PointPort(port, units_.back()->slavePath());
        }
    }
    PacedUnits(const PacedUnits&) = delete;
    PacedUnits& operator=(const PacedUnits&) = delete;
    ~PacedUnits() { PointAllPortsNowhere(); }

private:
    std::vector<std::unique_ptr<vrdx4::sim::PtyUnit>> units_;
};

// Each unit is probed for its name (9 + 41 bytes) and read for its sensor mode (9 + 11 bytes).
constexpr double kLineMsPerUnit = LineMs(9 + 41) + LineMs(9 + 11);

void AbsentPorts(benchmark::State& state) {
    PointAllPortsNowhere();
    TimeSearches(state, 0, Limit::None, 0.0, [] {});
}

void SilentPortsSearch(benchmark::State& state) {
    SilentPorts ports(kSerialPortCount);
    if (!ports.ok()) {
        state.SkipWithError("no pseudo-terminals");
        return;
    }
    for (int port = 0; port < kSerialPortCount; ++port) PointPort(port, ports.paths()[static_cast<size_t>(port)]);
    TimeSearches(state, 0, Limit::AtMost, kSilentLimitMs, [&ports] { ports.Drain(); });
    PointAllPortsNowhere();
}

void UnitsOnPorts(benchmark::State& state) {
    const PacedUnits units(kSerialPortCount);
    TimeSearches(state, kSerialPortCount, Limit::None, 0.0, [] {});
    state.counters["line_ms_per_unit"] = kLineMsPerUnit;
}

// n units should cost what one costs: the limit is 1.05 times the search of one unit in this run.
void UnitsSeries(benchmark::State& state, int count) {
    const PacedUnits units(count);
    const double oneUnitMs = OneUnitSearchMs();
    const bool limited = count > 1 && oneUnitMs > 0.0;
    TimeSearches(state, count, limited ? Limit::AtMost : Limit::None, limited ? kUnitsToOneUnitLimit * oneUnitMs : 0.0,
                 [] {});
    const double searchMs = state.counters["figure"];
    if (count == 1) OneUnitSearchMs() = searchMs;
    if (OneUnitSearchMs() > 0.0) state.counters["of_one_unit"] = searchMs / OneUnitSearchMs();
    state.counters["line_ms_per_unit"] = kLineMsPerUnit;
}

}  // namespace

int main(int argc, char** argv) {
    Initialize(argc, argv);
    benchmark::RegisterBenchmark("discovery/find_serial/absent_ports", AbsentPorts)
        ->Iterations(Brief() ? 20 : 500)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("discovery/find_serial/silent_ports", SilentPortsSearch)
        ->Iterations(Brief() ? 1 : 5)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("discovery/find_serial/five_units", UnitsOnPorts)
        ->Iterations(Brief() ? 1 : 10)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    for (int count = 1; count <= kSerialPortCount; ++count) {
        benchmark::RegisterBenchmark(("discovery/find_serial/units:" + std::to_string(count)).c_str(),
                                     [count](benchmark::State& state) { UnitsSeries(state, count); })
            ->Iterations(Brief() ? 1 : 20)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    return Run();
}
