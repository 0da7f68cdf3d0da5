#pragma once

// How a run of the tool ends. SIGINT, SIGTERM, SIGHUP and a closed output ask the command to
// stop; it stops at its next stop point, between library calls, so that the call that runs
// always finishes and the command's clean-up (sensor mode, control) runs on the main thread.
// A second signal ends the run at once, except while a data-set item is written: that item is
// finished first, unless a third signal follows within 3 s.
#include <chrono>
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace vrdx4ctl::run_end {

// Thrown at a stop point once the run was asked to stop; the exit status is 128 + signal.
class Interrupted : public std::exception {
public:
    explicit Interrupted(int signal) : signal_(signal) {}
    int signal() const { return signal_; }
    const char* what() const noexcept override { return "interrupted"; }

private:
    int signal_;
};

// Blocks the stop signals in every thread to come, ignores SIGPIPE (a closed output then fails
// its write) and starts the thread that takes the signals. Call first in main.
void Start();

// Throws Interrupted when the run was asked to stop.
void StopPoint();
bool StopAsked();
// The signal that asked to stop, or 0.
int StopSignal();
// A stop asked from within: a closed output is SIGPIPE.
void AskToStop(int signal);

// Sleeps until the deadline; returns early (false) when the run is asked to stop.
bool SleepUntil(std::chrono::steady_clock::time_point deadline);

// For a command that runs until it is stopped (serve): the first signal calls the handler in
// place of asking for a stop. Set an empty handler before the command ends.
void SetStopHandler(std::function<void()> handler);

// For a write in a command that runs until it is stopped (serve): while it lives, the signal that
// the stop handler takes also stops the write at its next stop point, and a second signal between
// items or during the read-back is deferred like one during an item.
class StoppableWrite {
public:
    StoppableWrite();
    StoppableWrite(const StoppableWrite&) = delete;
    StoppableWrite& operator=(const StoppableWrite&) = delete;
    ~StoppableWrite();
};
// Called where a stop ended the writes: true when a StoppableWrite lives, and from then on stop
// points pass, so that what was written can be read back; false elsewhere (the stop ends the run).
bool ReadBackAfterStop();

// Ending at once skips the library's unload when the unit's control is to stay taken.
void SetKeepsControl(bool keeps);

// While it lives, a second signal does not end the run: the write of `item` (which takes
// `duration`) is finished first; a third signal within 3 s ends it at once, leaving `mixed`
// ("the user data set") part the file's and part the unit's.
class ItemWrite {
public:
    ItemWrite(std::string item, std::string duration, std::string mixed);
    ItemWrite(const ItemWrite&) = delete;
    ItemWrite& operator=(const ItemWrite&) = delete;
    ~ItemWrite();
};

// While it lives, an end at once also says `note` (e.g. the sensor mode that stays switched).
class AtOnceNote {
public:
    explicit AtOnceNote(std::string note);
    AtOnceNote(const AtOnceNote&) = delete;
    AtOnceNote& operator=(const AtOnceNote&) = delete;
    ~AtOnceNote();
};

// Lines of the report printed after the "interrupted" line (or after a failure): what was done.
void Report(std::string line);
std::vector<std::string> TakeReport();
// The lines reported so far, which stay for the end of the run.
std::vector<std::string> ReportLines();

// The run's own end begins: from now on signals are ignored. When the run is already ending at
// once on the signal thread, the calling thread waits for that end instead.
void Finish();
// A thread that reaches output or a failure while the run ends at once waits for that end.
void WaitIfEndingAtOnce();

// "Ctrl-C", "SIGTERM", ...: how the report names the signal.
std::string SignalName(int signal);

}  // namespace vrdx4ctl::run_end
