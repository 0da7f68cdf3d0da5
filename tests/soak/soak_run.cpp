/*
 * Runs simulated devices under load for a set time and judges whether the process's memory stayed
 * flat. MakeDevices builds the devices, round 0 gives them handles, and then one thread per device
 * loops in Work. Run, on the calling thread, closes the gate at each interval, searches and
 * registers the devices again, samples memory and lets the workers go on. The gate is what
 * protects the device handles and the tallies, neither of which has a lock of its own. Shutdown
 * depends on its order: stop flag, gate, join, closing search, terminals.
 */
#include "soak_run.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <random>
#include <thread>

#include "VRDX4.h"
#include "monitor_channel.h"
#include "operations.h"
#include "resident_memory.h"
#include "serial_units.h"
#include "unit_behaviour.h"

namespace vrdx4::soak {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int32_t kSearchAll = 0;
constexpr int32_t kSearchNothing = 5;
constexpr auto kVanishing = 300ms;

// Workers pass the gate around each operation; the round waits until none is inside and keeps
// them out until it is done.
class PauseGate {
public:
    // Waits on the paused flag and counts the caller in under one lock, so no worker can slip in
    // between Pause setting the flag and reading the count. Every Enter needs one Leave, or the
    // next Pause waits for ever.
    void Enter() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !paused_; });
        ++inside_;
    }
    void Leave() {
        const std::lock_guard lock(mutex_);
        --inside_;
        // Workers held back in Enter and the round in Pause wait on the same condition variable,
        // so waking just one could wake a worker that goes back to sleep and leave the round
        // waiting.
        changed_.notify_all();
    }
    void Pause() {
        std::unique_lock lock(mutex_);
        paused_ = true;
        changed_.wait(lock, [&] { return inside_ == 0; });
    }
    void Resume() {
        const std::lock_guard lock(mutex_);
        paused_ = false;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool paused_ = false;
    int inside_ = 0;
};

class Soak {
public:
    explicit Soak(const SoakSettings& settings) : settings_(settings) { MakeDevices(); }

    SoakReport Run();

private:
    void MakeDevices();
    void Round(size_t number, Tally& tally);
    void SearchAgain(Tally& tally);
    void RegisterAgain(size_t number, Tally& tally);
    void Work(SoakDevice& device, uint32_t seed, Tally& tally);

    const SoakSettings settings_;
    // Held by pointer so that the addresses in the three lists below stay valid while the vector
    // grows.
    std::vector<std::unique_ptr<SoakDevice>> devices_;
    std::vector<SoakDevice*> monitorUnits_;
    std::vector<SoakDevice*> tq580s_;
    std::vector<SoakDevice*> serialUnits_;
    std::unique_ptr<SerialUnits> terminals_;
    SoakDevice everyDevice_{"the round", Transport::Monitor, nullptr};  // names the round's own checks
    PauseGate gate_;
    std::atomic<bool> stop_{false};
};

std::shared_ptr<sim::DeviceModel> NewModel(sim::DeviceKind kind, uint32_t seed) {
    auto model = std::make_shared<sim::DeviceModel>(kind);
    sim::UnitSettings behaviour;
    behaviour.warmUpMs = 0;
    behaviour.writeDurationMs = 2;
    behaviour.seed = seed;
    sim::InstallUnitBehaviour(*model, behaviour);
    return model;
}

void Soak::MakeDevices() {
    uint32_t seed = settings_.seed;
    const auto add = [&](std::string name, Transport transport, sim::DeviceKind kind) {
        devices_.push_back(
            std::make_unique<SoakDevice>(SoakDevice{std::move(name), transport, NewModel(kind, ++seed)}));
        return devices_.back().get();
    };
    // Monitor units first and the TQ580 devices after them, as the monitor list and the search order them.
    for (int index = 0; index < settings_.monitorUnits; ++index) {
        SoakDevice* unit =
            add("monitor unit " + std::to_string(index), Transport::Monitor, sim::DeviceKind::SensorUnit);
        unit->monitorHandle = MonitorBus().Attach(unit->model);
        monitorUnits_.push_back(unit);
    }
    for (int index = 0; index < settings_.tq580Devices; ++index) {
        SoakDevice* device = add("TQ580 device " + std::to_string(index), Transport::Monitor, sim::DeviceKind::Tq580);
        device->monitorHandle = MonitorBus().Attach(device->model);
        tq580s_.push_back(device);
    }
    for (int port = 0; port < settings_.serialUnits; ++port) {
        SoakDevice* unit =
            add("serial unit on port " + std::to_string(port), Transport::Serial, sim::DeviceKind::SensorUnit);
        unit->port = port;
        serialUnits_.push_back(unit);
    }
    terminals_ = std::make_unique<SerialUnits>(serialUnits_);
}

// The search closes the ports, the terminals are renewed, and the search finds every unit again:
// monitor units first, then the serial units by port.
void Soak::SearchAgain(Tally& tally) {
    OperationRun round(everyDevice_, "search", std::nullopt, tally);
    round.Check(round.Call(VRDX4_Find(kSearchNothing)) == 0, "a search for nothing found something");
    round.Check(terminals_->Renew(), "no pseudo-terminal for a serial unit");
    MonitorWireLog().Clear();
    const int32_t found = round.Call(VRDX4_Find(kSearchAll));
    round.Check(found == settings_.monitorUnits + settings_.serialUnits, "the search found " + std::to_string(found));
    // The two loops mirror the search order: with one monitor unit and two serial units the
    // handles are 0, 1 and 2. The path checks below catch a swap between the two groups.
    int32_t handle = 0;
    for (SoakDevice* unit : monitorUnits_) unit->handle = handle++;
    for (SoakDevice* unit : serialUnits_) unit->handle = handle++;
    for (SoakDevice* unit : monitorUnits_) {
        round.Check(VRDX4_GetCommunicationPath(unit->handle) == VRDX4_PATH_MONITOR, unit->name + " is not where found");
    }
    for (SoakDevice* unit : serialUnits_) {
        round.Check(VRDX4_GetCommunicationPath(unit->handle) == VRDX4_PATH_SERIAL, unit->name + " is not where found");
    }
}

// First every TQ580 device is registered. In later rounds one of them vanishes for a moment: a
// registration of another purges it, and it is registered again once it is back, under a new handle.
void Soak::RegisterAgain(size_t number, Tally& tally) {
    if (tq580s_.empty()) return;
    OperationRun round(everyDevice_, "registration", std::nullopt, tally);
    if (number == 0) {
        for (SoakDevice* device : tq580s_)
            round.Must(round.Call(VRDX4_RegisterHandle(device->monitorHandle)), "registering " + device->name);
    } else if (tq580s_.size() >= 2) {
        // The round number picks the pair in turn: with two devices, round 1 removes device 1 and
        // registers device 0, and round 2 does the reverse. A single device skips this branch,
        // since the purge needs a second one to register.
        SoakDevice& gone = *tq580s_[number % tq580s_.size()];
        SoakDevice& other = *tq580s_[(number + 1) % tq580s_.size()];
        gone.model->VanishFor(kVanishing);
        round.Check(round.Call(VRDX4_RegisterHandle(other.monitorHandle)) == VRDX4_ERR_ALREADY,
                    "registering a registered device again");
        round.Check(VRDX4_GetHandleIndex(gone.monitorHandle) == -1, gone.name + " was not purged while away");
        const auto deadline = Clock::now() + 5s;
        while (!gone.model->Present() && Clock::now() < deadline) std::this_thread::sleep_for(10ms);
        round.Must(round.Call(VRDX4_RegisterHandle(gone.monitorHandle)), "registering " + gone.name + " again");
    }
    for (SoakDevice* device : tq580s_) {
        // Read again for every device, not just the one that vanished. An index of -1, the answer
        // for a device that is not registered, fails the check.
        device->handle = VRDX4_GetHandleIndex(device->monitorHandle);
        round.Check(device->handle >= 1000, device->name + " has no handle");
    }
}

void Soak::Round(size_t number, Tally& tally) {
    for (const auto& device : devices_) device->model->ClearFaults();
    SearchAgain(tally);
    RegisterAgain(number, tally);
    // New device objects work with the factory data set; the soak writes the user set.
    for (const auto& device : devices_) {
        OperationRun prepare(*device, "round preparation", std::nullopt, tally);
        if (EnsureControl(prepare)) {
            prepare.Must(prepare.Call(VRDX4_SetColorSensorDataIndex(device->handle, 3, 0)),
                         "selecting the user data set");
        }
    }
}

void Soak::Work(SoakDevice& device, uint32_t seed, Tally& tally) {
    std::mt19937 random(seed);
    const auto operations = Operations();
    for (;;) {
        gate_.Enter();
        // Checked after entering, because the workers that waited through the last round are let
        // in once the flag is set; they leave again without another operation.
        if (stop_.load()) {
            gate_.Leave();
            return;
        }
        const Operation& operation = operations[random() % operations.size()];
        std::optional<FaultChoice> fault;
        if (static_cast<int>(random() % 100) < settings_.faultPercent) fault = RandomFault(device.transport, random);
        OperationRun run(device, operation.name, fault, tally);
        operation.run(run, random);
        device.model->ClearFaults();  // one that met no exchange
        ++tally.operations;
        // The call following a fault must succeed, which shows that the library recovered. It runs
        // before Leave, so no round can come between the fault and this check.
        if (fault) {
            OperationRun after(device, std::string("the call after ") + operation.name, std::nullopt, tally);
            ReadFirmwareOnce(after);
        }
        gate_.Leave();
    }
}

SoakReport Soak::Run() {
    SoakReport report;
    const auto seconds = std::chrono::seconds(settings_.seconds);
    // A 20 s run with default settings has rounds every 4 s and a warm-up of 5 s. The divisions
    // are in whole seconds, so a 3 s run gives 0 for both; the interval is then raised to 1 s.
    const auto interval = settings_.roundSeconds > 0 ? std::chrono::seconds(settings_.roundSeconds)
                                                     : std::clamp<std::chrono::milliseconds>(seconds / 5, 1s, 10s);
    const auto warmUp = settings_.warmUpSeconds >= 0 ? std::chrono::seconds(settings_.warmUpSeconds)
                                                     : std::min<std::chrono::seconds>(seconds / 4, 60s);
    const auto start = Clock::now();
    const auto end = start + seconds;
    const auto sample = [&] {
        const MemorySample now{std::chrono::duration<double>(Clock::now() - start).count(), ResidentBytes(),
                               HeapInUseBytes()};
        // Zero bytes means that no start sample has been taken. In the 20 s run the round at 4 s
        // falls within the warm-up, so the sample after the round at 8 s becomes the base.
        if (report.start.bytes == 0 && Clock::now() >= start + warmUp) report.start = now;
        report.end = now;
        report.highestBytes = std::max(report.highestBytes, now.bytes);
    };
    // One tally for each worker, sized once before the threads start, so that the references they
    // hold stay valid. A worker adds to its own without a lock.
    std::vector<Tally> tallies(devices_.size());
    // While the workers wait at the gate their tallies stand still.
    const auto progress = [&](size_t number) {
        if (!settings_.progress) return;
        Tally sum = report.tally;
        for (const Tally& tally : tallies) sum.Add(tally);
        std::printf(
            "round %zu at %.0f s: resident %.2f MiB, heap %.2f MiB, operations %zu, calls %zu, faults %zu, "
            "mismatches %zu\n",
            number, report.end.atSeconds, static_cast<double>(report.end.bytes) / (1024.0 * 1024.0),
            static_cast<double>(report.end.heapBytes) / (1024.0 * 1024.0), sum.operations, sum.calls,
            sum.faultsInjected, sum.mismatchCount);
        std::fflush(stdout);
    };

    // Must finish before the threads start, since the handles are -1 until then. It is not counted
    // in the report's rounds and takes no memory sample.
    Round(0, report.tally);
    std::vector<std::jthread> workers;
    for (size_t index = 0; index < devices_.size(); ++index) {
        workers.emplace_back([this, &tallies, index] {
            Work(*devices_[index], settings_.seed + 100 + static_cast<uint32_t>(index), tallies[index]);
        });
    }
    for (size_t number = 1;; ++number) {
        // Counted from the start rather than from the last round, so a long round does not shift
        // the later ones; the cap puts the last round at the end of the run.
        std::this_thread::sleep_until(std::min(start + interval * static_cast<int64_t>(number), end));
        gate_.Pause();
        Round(number, report.tally);
        ++report.rounds;
        sample();
        progress(number);
        if (Clock::now() >= end) break;
        gate_.Resume();
    }
    // The flag is set while the gate is still shut from the last round, so that no worker starts
    // another operation. Clearing the vector joins the threads, and only then are the tallies
    // final.
    stop_.store(true);
    gate_.Resume();
    workers.clear();
    for (const Tally& tally : tallies) report.tally.Add(tally);
    if (report.start.bytes == 0) report.start = report.end;  // a run shorter than its warm-up
    VRDX4_Find(kSearchNothing);                              // closes the ports while the terminals are still there
    // SearchAgain needs the terminals, so a Soak object is good for one run only.
    terminals_.reset();

    report.memoryChecked = !UnderSanitizer();
    // Both limits must hold. At the defaults, 0.5 MiB more resident memory passes, but 300 KiB
    // more heap fails. A falling figure passes: the limit is added to the start, and no unsigned
    // subtraction can wrap.
    report.memoryFlat =
        !report.memoryChecked || (report.end.bytes <= report.start.bytes + settings_.memoryLimitBytes &&
                                  report.end.heapBytes <= report.start.heapBytes + settings_.heapLimitBytes);
    return report;
}

}  // namespace

SoakReport RunSoak(const SoakSettings& settings) { return Soak(settings).Run(); }

}  // namespace vrdx4::soak
