// The library's own cost per command. The units are canned: they answer at once from a copy of a
// fixed reply, and the clock does not sleep, so what is timed is the library's work (handle lookup,
// busy flag, framing, codecs, completion poll) plus that copy, which the device/ benchmarks time alone.
#include <benchmark/benchmark.h>

#include <array>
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
#include "machine_scaling.h"
#include "unit_commands.h"

namespace {

using namespace vrdx4::bench;
using vrdx4::DeviceHandle;
using SteadyClock = std::chrono::steady_clock;

constexpr int kMaxThreads = 16;
// Side by side, n threads make at least this share of n times the calls of one thread, scaled by
// what threads that share nothing reach on this machine.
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

// The calls per second of one thread alone, per command, measured before the runs side by side.
std::map<std::string, double>& OneThreadCallsPerSecond() {
    static std::map<std::string, double> rates;
    return rates;
}

// Calls per second of all threads together, against n times one thread's.
// MachineScaling for each thread count, measured before the benchmarks run.
std::map<int, double> machineScaling;

void TimeSideBySide(benchmark::State& state, const UnitCommand& command, DeviceHandle handle, int threads,
                    bool limited) {
    const auto ns = NsPerCall(state, command, handle);
    if (!ns) return;
    const double callsPerSecond = 1e9 / *ns;
    // Averaged over the threads, n times each thread's rate is the rate of all together.
    const double together = callsPerSecond * threads;
    auto& rates = OneThreadCallsPerSecond();
    if (threads == 1) rates[command.name] = callsPerSecond;
    const auto measured = rates.find(command.name);
    const double alone = measured == rates.end() ? 0.0 : measured->second;
    const double machine = machineScaling.at(threads);
    ReportFigure(state, together, "calls/s", limited && alone > 0 ? Limit::AtLeast : Limit::None,
                 kScalingLimit * threads * alone * machine);
    if (alone > 0) {
        state.counters["scaling"] =
            benchmark::Counter(together / (threads * alone), benchmark::Counter::kAvgThreads);
        state.counters["machine_scaling"] = benchmark::Counter(machine, benchmark::Counter::kAvgThreads);
    }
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
            Repeated(benchmark::RegisterBenchmark(
                         (std::string("overhead/monitor/") + command.name + "/side_by_side").c_str(),
                         [&command, fleet, threads, cores](benchmark::State& state) {
                             TimeSideBySide(state, command, fleet.monitor[static_cast<size_t>(state.thread_index())],
                                            threads, threads > 1 && threads <= cores);
                         })
                         ->Threads(threads)
                         ->UseRealTime());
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
    for (int threads = 1; threads <= kMaxThreads; threads *= 2) {
        machineScaling[threads] = Brief() ? 1.0 : MachineScaling(threads);
    }
    RegisterCommands(fleet);
    RegisterDeviceAlone();
    const int status = Run();
    RemoveAllDevices();
    return status;
}
