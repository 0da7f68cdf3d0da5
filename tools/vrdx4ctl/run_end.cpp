/*
 * Takes the stop signals on a thread of its own and turns them into state that the command's
 * threads look at between library calls. Start blocks the signals and runs that thread; TakeSignal
 * counts them and chooses between asking for a stop, deferring for a write and ending at once.
 * StopPoint throws Interrupted on the command's thread, so that clean-up runs by unwinding, while
 * an end at once parks that thread and exits from the signal thread. Everything shared lives in
 * one RunState, and Finish settles under its mutex which of the two ends the process.
 */
#include "run_end.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include <fmt/format.h>

#include "terminal_output.h"

namespace vrdx4ctl::run_end {
namespace {

using Clock = std::chrono::steady_clock;
// Counted from the last deferred signal: one deferred at 0 s lets a signal at 2 s end the run,
// while one at 4 s is deferred anew and starts a new window.
constexpr auto kThirdSignalWindow = std::chrono::seconds(3);

// The atomic members are read without the mutex, by StopAsked for one; the others are touched only
// with it held. The condition variable serves two waits, for a stop in SleepUntil and for parked
// in EndAtOnce.
struct RunState {
    std::mutex mutex;
    std::condition_variable stopped;
    std::atomic<int> stopSignal{0};
    std::atomic<bool> endingAtOnce{false};
    std::atomic<bool> keepsControl{false};
    std::atomic<bool> handled{false};  // a stop handler takes the first signal
    // kStoppable makes stop points obey a signal even though a stop handler took it. kReadingBack
    // lets them pass again, but a second signal is still deferred.
    enum WriteStop { kNoWrite, kStoppable, kReadingBack };
    std::atomic<int> stoppableWrite{kNoWrite};
    bool finished = false;
    bool parked = false;  // a thread stopped for an end at once
    // AskToStop counts too, so after a closed output the first real signal is already the second.
    int signals = 0;
    std::function<void()> stopHandler;
    struct Write {
        std::string item, duration, mixed;
    };
    std::optional<Write> write;
    std::optional<Clock::time_point> deferredAt;  // when a signal was deferred for the write
    std::vector<std::string> atOnceNotes;
    std::vector<std::string> report;
};

RunState& State() {
    static RunState* state = new RunState;  // outlives every thread, also during exit()
    return *state;
}

sigset_t StopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals, signal);
    return signals;
}

// How long an end at once waits for the command's thread to reach a point where it stops.
constexpr auto kParkWait = std::chrono::seconds(5);

// The calling thread stops for good; an end at once waits for that before it ends the process.
[[noreturn]] void ParkForever() {
    RunState& state = State();
    {
        const std::lock_guard lock(state.mutex);
        // Set under the mutex, so that the wait in EndAtOnce cannot miss it.
        state.parked = true;
    }
    // A thread in SleepUntil may wait on the same variable, so waking just one could wake the
    // wrong one.
    state.stopped.notify_all();
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

// Called with the mutex held, on the signal thread: ends the process now. Once the command's
// thread has stopped after its library call, exit() runs the library's unload, which gives back
// the control it holds; a call that does not end within 5 s leaves control with the unit.
[[noreturn]] void EndAtOnce(RunState& state, std::unique_lock<std::mutex>& lock, const std::string& why) {
    // Set while the mutex is still held since TakeSignal checked finished: Finish then either came
    // before and the signal was ignored, or sees this flag and parks.
    state.endingAtOnce = true;
    std::string text = "\nvrdx4ctl: " + why + "\n";
    for (const auto& note : state.atOnceNotes) text += note + "\n";
    // The first signal gives the status: SIGTERM followed by Ctrl-C ends with 128 + 15 = 143.
    const int status = 128 + (state.stopSignal != 0 ? state.stopSignal.load() : SIGINT);
    // ParkForever needs the mutex, so it is not held during the output.
    lock.unlock();
    terminal::Err(text);
    // quick_exit runs the tool's own clean-up (temporary files) but not the library's unload.
    if (state.keepsControl) std::quick_exit(status);
    lock.lock();
    // The predicate also covers a thread that parked before this wait began.
    if (!state.stopped.wait_for(lock, kParkWait, [&] { return state.parked; })) {
        lock.unlock();
        terminal::Err(
            "The unit's running call did not end: control may stay taken ('vrdx4ctl control force' frees it).\n");
        std::quick_exit(status);
    }
    lock.unlock();
    std::exit(status);
}

void TakeSignal(int signal) {
    RunState& state = State();
    std::unique_lock lock(state.mutex);
    if (state.finished) return;
    ++state.signals;
    if (state.signals == 1) {
        state.stopSignal = signal;
        if (state.stopHandler) {
            // Copied and called without the mutex, since a handler that calls back into these
            // functions would otherwise deadlock, and SetStopHandler may replace the original
            // meanwhile.
            const auto handler = state.stopHandler;
            lock.unlock();
            handler();
            return;
        }
        state.stopped.notify_all();
        return;
    }
    // Looked at before stoppableWrite, because an item can be written while a StoppableWrite lives
    // and its message names what would be left mixed.
    if (state.write) {
        const auto now = Clock::now();
        if (!state.deferredAt || now - *state.deferredAt > kThirdSignalWindow) {
            state.deferredAt = now;
            const std::string text = fmt::format(
                "\nvrdx4ctl: writing {}, which takes {}; the run stops after it. Another signal within 3 s stops "
                "at once and leaves {} a mix of the file and the unit.\n",
                state.write->item, state.write->duration, state.write->mixed);
            lock.unlock();
            terminal::Err(text);
            return;
        }
        EndAtOnce(state, lock,
                  fmt::format("stopped at once, during the write of {}: {} now mixes the file and the unit (the items "
                              "before it are the file's, the ones after it the unit's; that item may be either).",
                              state.write->item, state.write->mixed));
    }
    if (state.stoppableWrite != RunState::kNoWrite) {
        const auto now = Clock::now();
        if (!state.deferredAt || now - *state.deferredAt > kThirdSignalWindow) {
            state.deferredAt = now;
            lock.unlock();
            terminal::Err(
                "\nvrdx4ctl: the write stops after its item and reads back what it wrote; the run stops after "
                "that. Another signal within 3 s stops at once.\n");
            return;
        }
        EndAtOnce(state, lock, "stopped at once, before the read-back of what was written ended.");
    }
    EndAtOnce(state, lock, "stopped at once");
}

}  // namespace

void Start() {
    const sigset_t signals = StopSignals();
    // sigwait needs the signals blocked in every thread, and new threads inherit the mask; a
    // thread started earlier could still be hit by the default action, which ends the process.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    ::signal(SIGPIPE, SIG_IGN);
    std::thread([signals] {
        for (;;) {
            int signal = 0;
            if (sigwait(&signals, &signal) == 0) TakeSignal(signal);
        }
    }).detach();
}

bool StopAsked() {
    const RunState& state = State();
    // With a stop handler set, a signal is the handler's business and stop points pass, except
    // during a stoppable write that is not yet reading back.
    return state.stopSignal != 0 && (!state.handled || state.stoppableWrite == RunState::kStoppable);
}

int StopSignal() { return State().stopSignal; }

void StopPoint() {
    // Comes before the throw: unwinding would start the command's clean-up while the process is
    // being ended.
    WaitIfEndingAtOnce();
    if (StopAsked()) throw Interrupted(StopSignal());
}

void AskToStop(int signal) {
    RunState& state = State();
    const std::lock_guard lock(state.mutex);
    // An earlier signal keeps its place, and with it the exit status.
    if (state.stopSignal == 0) state.stopSignal = signal;
    ++state.signals;
    state.stopped.notify_all();
}

bool SleepUntil(Clock::time_point deadline) {
    RunState& state = State();
    std::unique_lock lock(state.mutex);
    // The wait returns the predicate's value, so a stop already asked for gives false at once and
    // a deadline reached gives true.
    return !state.stopped.wait_until(lock, deadline, [&] { return StopAsked(); });
}

void SetStopHandler(std::function<void()> handler) {
    RunState& state = State();
    const std::lock_guard lock(state.mutex);
    // Kept beside the handler so that StopAsked needs no lock. After an empty handler is set, a
    // signal taken earlier takes effect at the next stop point.
    state.handled = static_cast<bool>(handler);
    state.stopHandler = std::move(handler);
}

void SetKeepsControl(bool keeps) { State().keepsControl = keeps; }

ItemWrite::ItemWrite(std::string item, std::string duration, std::string mixed) {
    RunState& state = State();
    const std::lock_guard lock(state.mutex);
    // There is room for one item: a second ItemWrite alive at the same time would replace the
    // first, and either destructor clears it.
    state.write = RunState::Write{std::move(item), std::move(duration), std::move(mixed)};
    // Each item gives its own warning first; a signal deferred during the item before does not
    // count.
    state.deferredAt.reset();
}

ItemWrite::~ItemWrite() {
    RunState& state = State();
    const std::lock_guard lock(state.mutex);
    state.write.reset();
}

StoppableWrite::StoppableWrite() {
    RunState& state = State();
    const std::lock_guard lock(state.mutex);
    state.stoppableWrite = RunState::kStoppable;
    state.deferredAt.reset();
}

StoppableWrite::~StoppableWrite() {
    RunState& state = State();
    const std::lock_guard lock(state.mutex);
    state.stoppableWrite = RunState::kNoWrite;
}

bool ReadBackAfterStop() {
    RunState& state = State();
    const std::lock_guard lock(state.mutex);
    if (state.stoppableWrite == RunState::kNoWrite) return false;
    // From here StopAsked is false while a handler is set, so the read-back's stop points do not
    // throw.
    state.stoppableWrite = RunState::kReadingBack;
    return true;
}

AtOnceNote::AtOnceNote(std::string note) {
    RunState& state = State();
    const std::lock_guard lock(state.mutex);
    state.atOnceNotes.push_back(std::move(note));
}

AtOnceNote::~AtOnceNote() {
    RunState& state = State();
    const std::lock_guard lock(state.mutex);
    // Removes the newest note, whichever object that belongs to, so notes must end in the reverse
    // order of their making, as nested scopes do.
    state.atOnceNotes.pop_back();
}

void Report(std::string line) {
    RunState& state = State();
    const std::lock_guard lock(state.mutex);
    state.report.push_back(std::move(line));
}

std::vector<std::string> TakeReport() {
    RunState& state = State();
    const std::lock_guard lock(state.mutex);
    return std::exchange(state.report, {});
}

std::vector<std::string> ReportLines() {
    RunState& state = State();
    const std::lock_guard lock(state.mutex);
    return state.report;
}

void Finish() {
    RunState& state = State();
    std::unique_lock lock(state.mutex);
    if (state.endingAtOnce) {
        // ParkForever locks the same mutex, which is not recursive.
        lock.unlock();
        ParkForever();
    }
    state.finished = true;
}

void WaitIfEndingAtOnce() {
    if (State().endingAtOnce) ParkForever();
}

std::string SignalName(int signal) {
    switch (signal) {
        case SIGINT: return "Ctrl-C (SIGINT)";
        case SIGTERM: return "SIGTERM";
        case SIGHUP: return "the terminal was closed (SIGHUP)";
        // Comes from AskToStop; the signal thread does not wait for SIGPIPE.
        case SIGPIPE: return "the output was closed (broken pipe)";
        default: return fmt::format("signal {}", signal);
    }
}

}  // namespace vrdx4ctl::run_end
