// The library's own cost per command. The units are canned: they answer at once from a copy of a
// fixed reply, and the clock does not sleep, so what is timed is the library's work (handle lookup,
// busy flag, framing, codecs, completion poll) plus that copy, which the device/ benchmarks time alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "VRDX4.h"
#include "bench_devices.h"
#include "bench_main.h"
#include "bench_platform.h"
#include "commands/command_table.h"
#include "figure.h"
#include "unit_commands.h"

namespace {

using namespace vrdx4::bench;
using vrdx4::DeviceHandle;
using SteadyClock = std::chrono::steady_clock;

constexpr int kMaxThreads = 16;
// Side by side, n threads make at least this share of n times the calls of one thread.
constexpr double kScalingLimit = 0.9;

double NsPerIteration(const benchmark::State& state, SteadyClock::time_point start) {
    return std::chrono::duration<double, std::nano>(SteadyClock::now() - start).count() /
           static_cast<double>(state.iterations());
}

// The command over and over on this thread: ns per call, or nullopt (the benchmark skipped) when
// it failed. The clock starts in the first call, once the threads of a side-by-side run have all
// started.
std::optional<double> NsPerCall(benchmark::State& state, const UnitCommand& command, DeviceHandle handle) {
    if (command.call(handle) != VRDX4_OK) {
        state.SkipWithError("the command failed");
        return std::nullopt;
    }
    SteadyClock::time_point start{};
    for (auto _ : state) {
        if (start == SteadyClock::time_point{}) start = SteadyClock::now();
        if (command.call(handle) != VRDX4_OK) {
            state.SkipWithError("the command failed");
            return std::nullopt;
        }
    }
    return NsPerIteration(state, start);
}

// Per call: the time, and the waits of the library that the clock skipped.
void TimeCommand(benchmark::State& state, const UnitCommand& command, DeviceHandle handle, Limit kind) {
    const uint64_t waitedBefore = NoSleepClock::WaitedMs();
    const auto ns = NsPerCall(state, command, handle);
    if (!ns) return;
    ReportFigure(state, *ns, "ns/call", kind, command.limitNs);
    state.counters["waits_ms"] = benchmark::Counter(
        static_cast<double>(NoSleepClock::WaitedMs() - waitedBefore) / static_cast<double>(state.iterations()),
        benchmark::Counter::kAvgThreads);
}

struct Fleet {
    std::array<DeviceHandle, kMaxThreads> monitor{};
    DeviceHandle serial = vrdx4::kNoDevice;
};

Fleet AddFleet() {
    Fleet fleet;
    Bench().cannedMonitor.SetDeviceCount(kMaxThreads);
    for (int index = 0; index < kMaxThreads; ++index) {
        fleet.monitor[static_cast<size_t>(index)] = AddRegisteredMonitorUnit(CannedMonitor::kFirstHandle + index);
    }
    fleet.serial = AddFoundSerialUnit(0);
    return fleet;
}

// The calls per second of one thread alone, per command: every run so far, measured before the
// runs side by side; their median is the base of the limits.
std::map<std::string, std::vector<double>>& OneThreadCallsPerSecond() {
    static std::map<std::string, std::vector<double>> rates;
    return rates;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// n threads, each calling its own unit, started together and stopped together after a fixed time:
// the calls per second of all of them.
double CallsPerSecondTogether(const UnitCommand& command, const Fleet& fleet, int threads) {
    const auto runTime = std::chrono::milliseconds(Brief() ? 20 : 300);
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::atomic<long long> calls{0};
    std::atomic<bool> failed{false};
    SteadyClock::time_point until{};
    std::vector<std::thread> running;
    for (int index = 0; index < threads; ++index) {
        running.emplace_back([&, handle = fleet.monitor[static_cast<size_t>(index)]] {
            ++ready;
            while (!go.load()) std::this_thread::yield();
            long long made = 0;
            while (SteadyClock::now() < until) {
                for (int call = 0; call < 64; ++call) {
                    if (command.call(handle) != VRDX4_OK) failed = true;
                }
                made += 64;
            }
            calls += made;
        });
    }
    while (ready.load() < threads) std::this_thread::yield();
    const auto start = SteadyClock::now();
    until = start + runTime;
    go = true;
    for (std::thread& thread : running) thread.join();
    const double seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
    return failed ? 0.0 : static_cast<double>(calls.load()) / seconds;
}

// Calls per second of all threads together, against n times one thread's.
void TimeSideBySide(benchmark::State& state, const UnitCommand& command, const Fleet& fleet, int threads,
                    bool limited) {
    double together = 0.0;
    for (auto _ : state) {
        together = CallsPerSecondTogether(command, fleet, threads);
    }
    if (together == 0.0) {
        state.SkipWithError("the command failed");
        return;
    }
    auto& rates = OneThreadCallsPerSecond()[command.name];
    if (threads == 1) rates.push_back(together);
    const double alone = Median(rates);
    ReportFigure(state, together, "calls/s", limited && alone > 0 ? Limit::AtLeast : Limit::None,
                 kScalingLimit * threads * alone);
    if (alone > 0) state.counters["scaling"] = together / (threads * alone);
}

void RegisterCommands(const Fleet& fleet) {
    for (const UnitCommand& command : UnitCommands()) {
        for (const auto& [transport, handle] :
             {std::pair{"monitor", fleet.monitor[0]}, std::pair{"serial", fleet.serial}}) {
            Repeated(benchmark::RegisterBenchmark((std::string("overhead/") + transport + "/" + command.name).c_str(),
                                                  [&command, handle = handle](benchmark::State& state) {
                                                      TimeCommand(state, command, handle, Limit::AtMost);
                                                  }));
        }
    }
    // Side by side, each thread on a unit of its own: calls per second of all threads together,
    // against n times those of one thread, measured first. The limit holds while every thread has
    // a core.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    for (const UnitCommand& command : UnitCommands().first(2)) {
        for (int threads = 1; threads <= kMaxThreads; threads *= 2) {
            benchmark::RegisterBenchmark(
                (std::string("overhead/monitor/") + command.name + "/side_by_side/threads:" + std::to_string(threads))
                    .c_str(),
                [&command, fleet, threads, cores](benchmark::State& state) {
                    TimeSideBySide(state, command, fleet, threads, threads > 1 && threads <= cores);
                })
                ->Iterations(1)
                ->Repetitions(Brief() ? 1 : 5)
                ->DisplayAggregatesOnly(!Brief());
        }
    }
}

// The canned unit's own share: one exchange of a read, called as the library calls it.
void RegisterDeviceAlone() {
    for (const size_t payload : {size_t{2}, size_t{647}}) {
        const std::string bytes = std::to_string(payload) + "_bytes";
        Repeated(
            benchmark::RegisterBenchmark(("device/monitor/read_" + bytes).c_str(), [payload](benchmark::State& state) {
                std::vector<uint8_t> array(payload + 2);
                const auto start = SteadyClock::now();
                for (auto _ : state) {
                    int32_t page = vrdx4::kPageColourData;
                    int32_t code = vrdx4::kCorrectionValuesCodes.user;
                    int32_t length = static_cast<int32_t>(array.size());
                    benchmark::DoNotOptimize(Bench().platform.monitor.GetFeatureArray(
                        CannedMonitor::kFirstHandle, &page, &code, array.data(), &length));
                    benchmark::ClobberMemory();
                }
                ReportFigure(state, NsPerIteration(state, start), "ns/exchange");
            }));
        Repeated(
            benchmark::RegisterBenchmark(("device/serial/read_" + bytes).c_str(), [payload](benchmark::State& state) {
                const std::array<uint8_t, 9> request{
                    0x14, 0xFF, vrdx4::kCorrectionValuesCodes.user, 0x00, 0x12, 0x34, 0x01, 0x00, 0xBC};
                std::vector<uint8_t> reply(payload + 9);
                const auto start = SteadyClock::now();
                for (auto _ : state) {
                    benchmark::DoNotOptimize(Bench().platform.serial.Transfer(
                        CannedSerial::kFirstHandle, static_cast<int32_t>(request.size()), request.data(),
                        static_cast<int32_t>(reply.size()), 30000, reply.data()));
                    benchmark::ClobberMemory();
                }
                ReportFigure(state, NsPerIteration(state, start), "ns/exchange");
            }));
    }
}

}  // namespace

int main(int argc, char** argv) {
    Initialize(argc, argv);
    const Fleet fleet = AddFleet();
    if (fleet.serial == vrdx4::kNoDevice || !RecordReadsBack(fleet.monitor[0]) || !RecordReadsBack(fleet.serial)) {
        std::fprintf(stderr, "bench_overhead: the canned units do not answer as they should\n");
        return 1;
    }
    RegisterCommands(fleet);
    RegisterDeviceAlone();
    const int status = Run();
    RemoveAllDevices();
    return status;
}
