// Memory: the heap allocations of each command of the overhead benchmarks, and the memory of a
// process holding 100 registered devices, on canned units (the library's own share) and on units
// of the full simulator in process (what a process with the simulator holds).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "VRDX4.h"
#include "allocation_counter.h"
#include "bench_devices.h"
#include "bench_main.h"
#include "bench_platform.h"
#include "figure.h"
#include "resident_memory.h"
#include "simulated_channels.h"
#include "unit_behaviour.h"
#include "unit_commands.h"

namespace {

using namespace vrdx4::bench;
using SteadyClock = std::chrono::steady_clock;

// Both the number of registrations and the divisor of the per-device figures, so changing it keeps
// those averages right, but not the counter and benchmark names that say 100.
constexpr int kRegistered = 100;
constexpr double kKiB = 1024.0;

// The simulator's monitor bus, holding its units, as the library's monitor channel.
struct SimulatedMonitor {
    // The order of the members matters: the bus is built on the log and the channel on the bus,
    // and destruction runs the other way, so neither outlives what it refers to.
    vrdx4::sim::WireLog log;
    vrdx4::sim::SimulatedMonitorBus bus{log};
    vrdx4::test::MonitorAdapter channel{bus};
};

// Sets up one device, takes the allocation totals on either side of the loop and divides the
// difference by the iterations. The limit is the command's transfer count for the transport, so a
// command of two transfers may average at most two allocations a call.
void CountAllocations(benchmark::State& state, const UnitCommand& command, bool serial) {
    const vrdx4::DeviceHandle handle =
        serial ? AddFoundSerialUnit(0) : AddRegisteredMonitorUnit(CannedMonitor::kFirstHandle);
    // This call comes before the first total is taken, so allocations made only on first use stay
    // out of the average.
    if (command.call(handle) != VRDX4_OK) {
        state.SkipWithError("the command failed");
        RemoveAllDevices();
        return;
    }
    const Allocations before = AllocationsSoFar();
    for (auto _ : state) {
        if (command.call(handle) != VRDX4_OK) {
            state.SkipWithError("the command failed");
            // Leaves the loop rather than the function, so that the device is still removed at the
            // end.
            break;
        }
    }
    // Taken before anything is reported, since filling in the counters can allocate too.
    const Allocations after = AllocationsSoFar();
    const auto calls = static_cast<double>(state.iterations());
    ReportFigure(state, static_cast<double>(after.count - before.count) / calls, "allocations/call", Limit::AtMost,
                 serial ? command.serialTransfers : command.monitorTransfers);
    state.counters["bytes_per_call"] = static_cast<double>(after.bytes - before.bytes) / calls;
    RemoveAllDevices();
}

double MsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

// Registers the listed monitor devices 0x100, 0x101, ... as an application does, and reports how
// long all took and the first and the last alone; false at a failure.
bool RegisterAll(benchmark::State& state) {
    const auto start = SteadyClock::now();
    // The first and last registrations are timed apart to show whether the cost grows with the
    // devices already held. The handles run from 0x100 to 0x163. On a failure the ones registered
    // so far stay registered.
    for (int index = 0; index < kRegistered; ++index) {
        const auto one = SteadyClock::now();
        if (VRDX4_RegisterHandle(CannedMonitor::kFirstHandle + index) != VRDX4_OK) {
            state.SkipWithError("a registration failed");
            return false;
        }
        if (index == 0) state.counters["first_register_ms"] = MsSince(one);
        if (index == kRegistered - 1) state.counters["last_register_ms"] = MsSince(one);
    }
    state.counters["register_100_ms"] = MsSince(start);
    return true;
}

void HoldCannedDevices(benchmark::State& state) {
    for (auto _ : state) {
        RemoveAllDevices();
        // The list is sized before the baselines are read, so that storage it needs is not charged
        // to the registered devices.
        Bench().cannedMonitor.SetDeviceCount(kRegistered);
        const uint64_t heapBefore = LiveAllocatedBytes();
        const uint64_t residentBefore = vrdx4::soak::ResidentBytes();
        const uint64_t retrievalsBefore = Bench().cannedMonitor.Retrievals();
        if (!RegisterAll(state)) break;
        // Read while all 100 devices are still registered; after the removal below the difference
        // would no longer show what holding them takes.
        const uint64_t heapAfter = LiveAllocatedBytes();
        const uint64_t residentAfter = vrdx4::soak::ResidentBytes();
        ReportFigure(state, static_cast<double>(residentAfter) / kKiB, "KiB resident");
        state.counters["resident_before_kib"] = static_cast<double>(residentBefore) / kKiB;
        // The totals are unsigned, so each is converted before the subtraction. A total that fell
        // from 5000 to 4000 bytes then gives -10 a device instead of a huge wrapped number.
        state.counters["heap_per_device_b"] =
            (static_cast<double>(heapAfter) - static_cast<double>(heapBefore)) / kRegistered;
        state.counters["resident_per_device_b"] =
            (static_cast<double>(residentAfter) - static_cast<double>(residentBefore)) / kRegistered;
        // Counts how often the device list was read during the registrations: 100 would mean one
        // read for each device.
        state.counters["device_list_reads"] =
            static_cast<double>(Bench().cannedMonitor.Retrievals() - retrievalsBefore);
        RemoveAllDevices();
    }
}

// Measures in three stages: the empty start, the simulated units built, and the units registered
// with the library. The main figure is the resident memory of the whole process at the last stage.
void HoldSimulatedDevices(benchmark::State& state) {
    for (auto _ : state) {
        RemoveAllDevices();
        const uint64_t heapStart = LiveAllocatedBytes();
        const uint64_t residentStart = vrdx4::soak::ResidentBytes();
        auto simulated = std::make_unique<SimulatedMonitor>();
        vrdx4::sim::UnitSettings settings;
        settings.warmUpMs = 0;
        for (int index = 0; index < kRegistered; ++index) {
            auto model = std::make_shared<vrdx4::sim::DeviceModel>(vrdx4::sim::DeviceKind::SensorUnit);
            vrdx4::sim::InstallUnitBehaviour(*model, settings);
            // The behaviour has to be installed before this line, because the move leaves the
            // local pointer empty and the bus holding the model.
            simulated->bus.Attach(std::move(model));
        }
        // Taken before any registration, so the heap per unit covers the simulator alone, with the
        // log, bus and adapter shared out over the 100 units.
        const uint64_t heapUnits = LiveAllocatedBytes();
        const uint64_t residentUnits = vrdx4::soak::ResidentBytes();
        Bench().monitor.Use(simulated->channel);
        const bool registered = RegisterAll(state);
        const uint64_t residentAfter = vrdx4::soak::ResidentBytes();
        // The devices go while the simulated channel is still in use, and the canned one is put
        // back before the simulated one is destroyed at the end of the pass. The result of the
        // registration is checked only after both steps, so a failure gets the same cleanup.
        RemoveAllDevices();
        Bench().monitor.Use(Bench().cannedMonitor);
        if (!registered) break;
        ReportFigure(state, static_cast<double>(residentAfter) / kKiB, "KiB resident");
        state.counters["resident_before_kib"] = static_cast<double>(residentStart) / kKiB;
        state.counters["resident_with_units_kib"] = static_cast<double>(residentUnits) / kKiB;
        state.counters["simulated_unit_heap_b"] = static_cast<double>(heapUnits - heapStart) / kRegistered;
    }
}

}  // namespace

int main(int argc, char** argv) {
    Initialize(argc, argv);
    // First, while the heap holds little else.
    benchmark::RegisterBenchmark("memory/registered_100/canned", HoldCannedDevices)->Iterations(1);
    // Follows the canned case because memory freed by the simulator may stay resident and would
    // raise the canned baseline. One iteration is enough, as this takes a reading of memory rather
    // than an average time.
    benchmark::RegisterBenchmark("memory/registered_100/simulated", HoldSimulatedDevices)->Iterations(1);
    for (const UnitCommand& command : UnitCommands()) {
        for (const bool serial : {false, true}) {
            // The command is captured by reference, so the table behind UnitCommands must last
            // until Run has finished. The transport flag is copied, since the loop variable is
            // gone by then.
            benchmark::RegisterBenchmark(
                (std::string("memory/allocations/") + (serial ? "serial/" : "monitor/") + command.name).c_str(),
                [&command, serial](benchmark::State& state) { CountAllocations(state, command, serial); });
        }
    }
    // In place before the first benchmark runs; the canned case raises it to 100 for itself.
    Bench().cannedMonitor.SetDeviceCount(1);
    return Run();
}
