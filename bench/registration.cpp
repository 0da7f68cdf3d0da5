// Registration: the device list reads of each VRDX4_RegisterHandle as the registered devices grow,
// and VRDX4_ValidHandle beside 1 and 100 registered devices, on canned monitor units.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "VRDX4.h"
#include "bench_devices.h"
#include "bench_main.h"
#include "bench_platform.h"
#include "figure.h"

namespace {

using namespace vrdx4::bench;
using SteadyClock = std::chrono::steady_clock;

constexpr int kDevices = 100;
// Two validity tests, the purge, and the two tests again: at most five reads of the list a
// registration, whatever the number of devices registered before.
constexpr double kListReadsPerRegistration = 5.0;
// VRDX4_ValidHandle beside 100 registered devices, against beside one.
constexpr double kValidHandleGrowth = 1.5;

// Devices come one at a time, as a user plugs them in: the k-th is registered with k listed.
void RegisterOneByOne(benchmark::State& state) {
    double mostListReads = 0.0;
    double firstMs = 0.0;
    double lastMs = 0.0;
    for (auto _ : state) {
        RemoveAllDevices();
        for (int count = 1; count <= kDevices; ++count) {
            Bench().cannedMonitor.SetDeviceCount(count);
            const uint64_t before = Bench().cannedMonitor.Retrievals();
            const auto start = SteadyClock::now();
            if (VRDX4_RegisterHandle(CannedMonitor::kFirstHandle + count - 1) != VRDX4_OK) {
                state.SkipWithError("a registration failed");
                RemoveAllDevices();
                return;
            }
            const double ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
            if (count == 1) firstMs = ms;
            if (count == kDevices) lastMs = ms;
            const double listReads =
                static_cast<double>(Bench().cannedMonitor.Retrievals() - before) / static_cast<double>(count);
            mostListReads = std::max(mostListReads, listReads);
        }
    }
    ReportFigure(state, mostListReads, "list reads/registration", Limit::AtMost, kListReadsPerRegistration);
    state.counters["first_register_ms"] = firstMs;
    state.counters["last_register_ms"] = lastMs;
    RemoveAllDevices();
}

double ValidHandleNs(benchmark::State& state) {
    const int32_t monitorHandle = CannedMonitor::kFirstHandle + kDevices - 1;
    const auto start = SteadyClock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(VRDX4_ValidHandle(monitorHandle));
    }
    return std::chrono::duration<double, std::nano>(SteadyClock::now() - start).count() /
           static_cast<double>(state.iterations());
}

double& ValidHandleBesideOneNs() {
    static double ns = 0.0;
    return ns;
}

// The last of 100 listed devices is tested, beside 1 or 100 registered ones.
void ValidHandleBeside(benchmark::State& state, int registered) {
    RemoveAllDevices();
    Bench().cannedMonitor.SetDeviceCount(kDevices);
    for (int index = 0; index < registered; ++index) {
        if (VRDX4_RegisterHandle(CannedMonitor::kFirstHandle + index) != VRDX4_OK) {
            state.SkipWithError("a registration failed");
            RemoveAllDevices();
            return;
        }
    }
    const double ns = ValidHandleNs(state);
    if (registered == 1) {
        ValidHandleBesideOneNs() = ns;
        ReportFigure(state, ns, "ns/call");
    } else {
        ReportFigure(state, ns, "ns/call", Limit::AtMost, kValidHandleGrowth * ValidHandleBesideOneNs());
    }
    RemoveAllDevices();
}

}  // namespace

int main(int argc, char** argv) {
    Initialize(argc, argv);
    benchmark::RegisterBenchmark("registration/register_one_by_one/devices:100", RegisterOneByOne)->Iterations(1);
    for (const int registered : {1, kDevices}) {
        Repeated(benchmark::RegisterBenchmark(
            ("registration/valid_handle/registered:" + std::to_string(registered)).c_str(),
            [registered](benchmark::State& state) { ValidHandleBeside(state, registered); }));
    }
    return Run();
}
