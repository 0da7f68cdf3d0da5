/*
 * Drives the library from many threads at once for a set time and returns a record of the calls.
 * RunLoad first searches and registers on its own thread, then starts the workers beside one
 * thread each for searching, registering and making a device vanish. All of them share one Run,
 * which carries the stop flag, hands out call numbers and collects results under a mutex. Stopping
 * is cooperative: threads finish their current call or sleep before they are joined and the
 * outcome is taken.
 */
#include "stress_load.h"

#include <array>
#include <atomic>
#include <mutex>
#include <random>
#include <thread>

#include "VRDX4.h"
#include "device_calls.h"

namespace vrdx4::stress {
namespace {

using Clock = std::chrono::steady_clock;

// What a registration returns when it registered the device but could not read its sensor mode.
constexpr int32_t kRegisteredWithoutSensorMode = 3;

// What the threads of one run share.
class Run {
public:
    explicit Run(const LoadPlan& plan) : plan_(plan) {}

    const LoadPlan& plan() const { return plan_; }
    bool Stopped() const { return stop_.load(); }
    void Stop() { stop_.store(true); }

    // Makes one call tagged as its kind and keeps its record and result.
    template <class Call>
    int32_t Tagged(CallKind kind, const std::string& name, Call&& call) {
        // Numbers start at 1 and are unique across threads; 0 is left for a call that keeps no
        // record.
        const uint64_t id = nextCall_.fetch_add(1);
        const CallScope scope(id, kind);
        const SteadyTime start = Clock::now();
        const int32_t result = call();
        const SteadyTime end = Clock::now();
        // Locked only after the call, so the calls themselves can overlap. Records can therefore
        // stand out of number order.
        const std::lock_guard lock(mutex_);
        outcome_.calls.push_back({id, kind, start, end});
        ++outcome_.resultsByCall[name][result];
        if (kind == CallKind::DeviceCall) ++outcome_.deviceCalls;
        return result;
    }

    void Registered(int32_t monitorHandle, SteadyTime start, SteadyTime end) {
        const std::lock_guard lock(mutex_);
        outcome_.registrations.push_back({monitorHandle, start, end});
    }
    void Searched(int32_t found) {
        const std::lock_guard lock(mutex_);
        outcome_.searchResults.push_back(found);
    }
    void Problem(std::string problem) {
        const std::lock_guard lock(mutex_);
        outcome_.problems.push_back(std::move(problem));
    }
    LoadOutcome Take() {
        const std::lock_guard lock(mutex_);
        // Empties the store, so it belongs after all threads have ended.
        return std::move(outcome_);
    }

private:
    const LoadPlan& plan_;
    std::atomic<bool> stop_{false};
    std::atomic<uint64_t> nextCall_{1};
    std::mutex mutex_;
    LoadOutcome outcome_;
};

void Search(Run& run) {
    const int32_t found = run.Tagged(CallKind::Search, "Find", [&] { return VRDX4_Find(run.plan().searchType); });
    run.Searched(found);
}

void Register(Run& run, int32_t monitorHandle) {
    const SteadyTime start = Clock::now();
    const int32_t result =
        run.Tagged(CallKind::Unguarded, "RegisterHandle", [&] { return VRDX4_RegisterHandle(monitorHandle); });
    // A device that was already registered gives another code and adds no entry. The recorded span
    // encloses the call, as its start is taken before it.
    if (result == VRDX4_OK || result == kRegisteredWithoutSensorMode)
        run.Registered(monitorHandle, start, Clock::now());
}

// The colour sensor's firmware read, which meets the vanishing fault.
void MakeVanish(Run& run, int32_t handle) {
    // Kept under a name of its own, which separates its results from the ordinary device calls.
    run.Tagged(CallKind::DeviceCall, "vanishing call", [&] {
        std::array<char, 11> version{};
        return VRDX4_GetColorSensorFirmVersion(handle, version.data());
    });
}

void Work(Run& run, uint32_t seed) {
    std::mt19937 random(seed);
    const auto cases = DeviceCallCases();
    const auto& handles = run.plan().handles;
    while (!run.Stopped()) {
        // The handle list must not be empty, or the remainder divides by zero.
        const int32_t handle = handles[random() % handles.size()];
        const DeviceCallCase& call = cases[random() % cases.size()];
        std::string problem;
        run.Tagged(CallKind::DeviceCall, call.name, [&] { return call.run(handle, random, problem); });
        if (!problem.empty()) run.Problem(std::string(call.name) + " on " + std::to_string(handle) + ": " + problem);
    }
}

void SearchAgainAndAgain(Run& run) {
    while (!run.Stopped()) {
        Search(run);
        std::this_thread::sleep_for(run.plan().searchEvery);
    }
}

void RegisterAgainAndAgain(Run& run) {
    while (!run.Stopped()) {
        for (int32_t monitorHandle : run.plan().registeredMonitorHandles) {
            Register(run, monitorHandle);
            VRDX4_GetHandleIndex(monitorHandle);
            const CallScope scope(0, CallKind::Unguarded);
            VRDX4_ValidHandle(monitorHandle);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// A call of its own thread: on a TQ580 device it polls until the device is back.
void VanishAgainAndAgain(Run& run, uint32_t seed) {
    std::mt19937 random(seed);
    const auto& vanishing = run.plan().vanishingHandles;
    // With no devices to vanish the thread ends at once; this also guards the remainder below.
    while (!vanishing.empty() && !run.Stopped()) {
        std::this_thread::sleep_for(run.plan().vanishEvery);
        MakeVanish(run, vanishing[random() % vanishing.size()]);
    }
}

}  // namespace

LoadOutcome RunLoad(const LoadPlan& plan) {
    Run run(plan);
    Search(run);
    for (int32_t monitorHandle : plan.registeredMonitorHandles) Register(run, monitorHandle);

    std::vector<std::jthread> threads;
    for (int worker = 0; worker < plan.workers; ++worker) {
        // Each worker has its own seed: with seed 7 and three workers 7, 8 and 9, while the
        // vanishing thread gets 1007.
        threads.emplace_back([&run, seed = plan.seed + static_cast<uint32_t>(worker)] { Work(run, seed); });
    }
    threads.emplace_back([&run] { SearchAgainAndAgain(run); });
    threads.emplace_back([&run] { RegisterAgainAndAgain(run); });
    threads.emplace_back([&run, seed = plan.seed + 1000u] { VanishAgainAndAgain(run, seed); });
    std::this_thread::sleep_for(plan.duration);
    run.Stop();
    // Joins the threads; a long call can carry the run past its duration.
    threads.clear();
    return run.Take();
}

}  // namespace vrdx4::stress
