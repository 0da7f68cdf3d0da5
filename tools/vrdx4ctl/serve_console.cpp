/*
 * Turns the web page's requests into calls on one chosen measuring unit and returns the answers as
 * JSON. Two mutexes divide the work: unitMutex_ is held across the calls to the unit, while
 * stateMutex_ guards the remembered units, holder, status, data sets and write progress, and is
 * held just long enough to copy or change them. Where both are needed, unitMutex_ is taken first.
 * Work that needs control of the unit borrows it through WorkControl, which leaves a debt in owed_
 * when the return fails; later operations try to settle that debt. Writes of data sets go through
 * RunWrite, whose progress other threads can read while it runs.
 */
#include "serve_console.h"

#include <cctype>
#include <utility>

#include <fmt/format.h>

#include "VRDX4.h"
#include "dataset_io.h"
#include "measurements.h"
#include "run_end.h"
#include "serve_failure.h"
#include "unit_info.h"

namespace vrdx4ctl::serve {

using namespace dataset;

// Control for one piece of work: taken when the console does not hold it, and then given back
// when the work ends, however it ends.
class Console::WorkControl {
public:
    explicit WorkControl(Console& console) : console_(console) {}
    WorkControl(const WorkControl&) = delete;
    WorkControl& operator=(const WorkControl&) = delete;
    ~WorkControl() {
        // Runs with unitMutex_ still held, because its users declare the lock before the
        // WorkControl and locals are destroyed in reverse order. It locks stateMutex_ through
        // WorkControlEnded, so that mutex must be free by then.
        if (taken_) console_.WorkControlEnded(*taken_, VRDX4_ReleaseControl(*taken_));
    }
    void Take() {
        // Control the user took on the page covers the work as well. Returning here leaves taken_
        // empty, so the destructor does not give the user's control away.
        if (console_.userHolds_) return;
        console_.GiveBackOwedLocked();
        console_.TakeControlLocked();
        // Set after TakeControlLocked has succeeded: when that throws, taken_ stays empty and
        // nothing is released.
        taken_ = console_.Chosen();
        const std::lock_guard state(console_.stateMutex_);
        // Must follow TakeControlLocked, since SetHolder inside it clears forWork_.
        console_.forWork_ = true;
    }

private:
    Console& console_;
    std::optional<int32_t> taken_;
};

namespace {

// A name for the file that keeps only what every file system takes.
std::string FileNamePart(const std::string& text) {
    // Letters, digits, '-' and '_' stay and the rest is dropped: "AB 12/7" gives "AB127", and a
    // text with nothing left gives "unit". The cast matters because std::isalnum is undefined for
    // negative char values.
    std::string part;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') part += c;
    }
    return part.empty() ? "unit" : part;
}

}  // namespace

// start_ is the zero point for the "seconds" of Reading, on the steady clock, so that a change of
// the system time does not shift the readings.
Console::Console(Context& context) : context_(context), start_(std::chrono::steady_clock::now()) {}

std::unique_lock<std::mutex> Console::Lock() {
    {
        // Looked at before unitMutex_ is requested, because a write holds that mutex from start to
        // end and a caller would otherwise wait for all of it.
        const std::lock_guard state(stateMutex_);
        if (progress_.running) {
            throw CommandError(kExitBusy,
                               "The console is writing the unit's data sets; try again when that has ended.");
        }
    }
    return std::unique_lock(unitMutex_);
}

int32_t Console::Chosen() const {
    // Locks stateMutex_ itself, and std::mutex is not recursive: code that already holds it must
    // read chosen_ directly, as Status does.
    const std::lock_guard state(stateMutex_);
    if (!chosen_) {
        throw CommandError(kExitNoUnit,
                           "No unit found. Check that it is connected and on, or use --simulate to try the simulated "
                           "unit; --port N=PATH names a serial adapter. Then search again.");
    }
    return *chosen_;
}

void Console::SetHolder(Holder holder) {
    const std::lock_guard state(stateMutex_);
    // The time moves only when the holder changes, so taking control again while the console has
    // it keeps the first time.
    if (holder != holder_) holderSince_ = UtcNow();
    holder_ = holder;
    forWork_ = false;
}

void Console::SetChosen(std::optional<int32_t> handle, Holder holder) {
    // Needs unitMutex_ held and stateMutex_ free, because SetHolder locks and releases the latter
    // before it is locked again below. Clearing userHolds_ here keeps the rule that the flag is
    // set only while a unit is chosen, on which End relies.
    userHolds_ = false;
    owed_.reset();
    SetHolder(holder);
    const std::lock_guard state(stateMutex_);
    // The status survives when the same unit stays chosen; the data sets are dropped either way.
    if (chosen_ != handle) {
        status_ = nullptr;
        statusAt_.clear();
    }
    dataSets_ = nullptr;
    chosen_ = handle;
}

void Console::GiveBackOwedLocked() {
    if (!owed_) return;
    const int32_t handle = *owed_;
    const int32_t result = VRDX4_ReleaseControl(handle);
    // The debt is settled when the unit takes control back or reports that there was none to give.
    // With another result owed_ stays set for the next attempt. Only a real release proves the
    // unit free, so the holder is left alone otherwise.
    if (result == VRDX4_OK || result == VRDX4_ERR_NO_CONTROL) owed_.reset();
    if (result == VRDX4_OK) SetHolder(Holder::kFree);
}

// Control taken for work goes back; when the unit does not take it back (it was lost), the
// library keeps the PIN, which goes back at the next piece of work, and who holds the unit is
// not known until then.
void Console::WorkControlEnded(int32_t handle, int32_t result) {
    if (result == VRDX4_OK) {
        owed_.reset();
        SetHolder(Holder::kFree);
        return;
    }
    // VRDX4_ERR_NO_CONTROL means there is nothing left to give back, so no debt is recorded; who
    // holds the unit is still unknown.
    if (result != VRDX4_ERR_NO_CONTROL) owed_ = handle;
    SetHolder(Holder::kUnknown);
}

nlohmann::json Console::UnitsLocked() const {
    const std::lock_guard state(stateMutex_);
    return {{"units", units_}, {"chosen", chosen_ ? nlohmann::json(*chosen_) : nlohmann::json(nullptr)}};
}

nlohmann::json Console::Units() { return UnitsLocked(); }

nlohmann::json Console::Search(const std::string& transport) {
    const auto lock = Lock();
    context_.SetTransport(transport);
    const int32_t found = context_.Find();
    // A search rebuilds the library's tables, which gives back the control they held.
    std::vector<nlohmann::json> units;
    for (int32_t handle = 0; handle < found; ++handle) units.push_back(Identity(handle));
    std::optional<int32_t> chosen;
    if (found > 0) {
        // The first unit is the default, and stays chosen when --unit is empty or matches nothing.
        // With three units found and --unit 2, the loop moves the choice from handle 0 to handle
        // 2.
        chosen = 0;
        // The unit that --unit names, by handle or serial number, when it is among them.
        const std::string& wanted = context_.options().unit;
        for (const auto& unit : units) {
            if (!wanted.empty() &&
                (std::to_string(unit["handle"].get<int32_t>()) == wanted || unit["serial"] == wanted))
                chosen = unit["handle"].get<int32_t>();
        }
    }
    {
        const std::lock_guard state(stateMutex_);
        units_ = std::move(units);
        // Handles are numbered afresh by each search, so handle 0 may now be a different unit.
        // Emptying the choice first makes SetChosen see a change and drop the old status even when
        // the number is the same.
        chosen_.reset();
    }
    SetChosen(chosen, Holder::kUnknown);
    return UnitsLocked();
}

nlohmann::json Console::Choose(int32_t handle) {
    const auto lock = Lock();
    // The sign is tested before the cast, which would turn -1 into a huge size_t. With two units,
    // handles 0 and 1 pass; after a search that found none, no handle does.
    if (handle < 0 || static_cast<size_t>(handle) >= UnitsLocked()["units"].size()) {
        throw CommandError(kExitNoUnit, fmt::format("No unit has handle {}; search again for the units.", handle));
    }
    if (Chosen() != handle) {
        // The control of the unit left behind goes back with the choice of another.
        GiveBackOwedLocked();
        // A failure here throws before SetChosen, so the old unit stays chosen and userHolds_
        // stays set.
        if (userHolds_) Check(VRDX4_ReleaseControl(Chosen()), "Giving back control");
        SetChosen(handle, Holder::kUnknown);
    }
    return UnitsLocked();
}

nlohmann::json Console::ControlState() const {
    // Indexed by the value of Holder, so the order must match the enumerators: kConsole is 2 and
    // gives "console". A new holder needs its name at the same position.
    static const char* const kNames[] = {"unknown", "free", "console", "other"};
    const std::lock_guard state(stateMutex_);
    return {{"holder", kNames[static_cast<int>(holder_)]}, {"since", holderSince_}, {"forWork", forWork_}};
}

nlohmann::json Console::Status() {
    const int32_t handle = Chosen();
    bool current = false;
    // A busy unit normally does not hold up the page: the lock is tried, and without it the last
    // status read is returned with "current" false.
    std::unique_lock unit(unitMutex_, std::try_to_lock);
    if (!unit.owns_lock()) {
        // With nothing read of this unit yet, the status waits for the call before it, unless
        // that is a write of the data sets (which the answer then reports).
        bool nothingRead = false;
        {
            const std::lock_guard state(stateMutex_);
            nothingRead = !status_.is_object() && !progress_.running;
        }
        if (nothingRead) unit.lock();
    }
    if (unit.owns_lock()) {
        GiveBackOwedLocked();
        nlohmann::json info = UnitInfo(handle);
        const std::lock_guard state(stateMutex_);
        // The handle was read before unitMutex_ was held, so another unit may have been chosen
        // meanwhile. Its status must not be overwritten with this one's fields; the answer then
        // carries what is stored, marked as not current.
        if (chosen_ == handle) {
            status_ = std::move(info);
            statusAt_ = UtcNow();
            current = true;
        }
    }
    nlohmann::json status;
    {
        // The block ends before ControlState and Progress are called, since both lock stateMutex_
        // again and would deadlock inside it.
        const std::lock_guard state(stateMutex_);
        status = status_.is_object() ? status_ : nlohmann::json::object();
        status["read"] = {{"at", statusAt_.empty() ? nlohmann::json(nullptr) : nlohmann::json(statusAt_)},
                          {"current", current}};
    }
    status["control"] = ControlState();
    status["write"] = Progress();
    return status;
}

void Console::TakeControlLocked() {
    int32_t pin = 0;
    const int32_t result = VRDX4_GetControl(Chosen(), &pin);
    // Control that the console already has counts as success, so taking it twice is harmless.
    if (result == VRDX4_OK || result == VRDX4_ERR_ALREADY) {
        SetHolder(Holder::kConsole);
        return;
    }
    // The holder is recorded before Check throws, so the page can show "other" after a refused
    // take.
    SetHolder(result == VRDX4_ERR_NO_CONTROL ? Holder::kOther : Holder::kUnknown);
    Check(result, "Taking control");
}

nlohmann::json Console::Control(const std::string& action) {
    const auto lock = Lock();
    const int32_t handle = Chosen();
    if (action == "take") {
        TakeControlLocked();
        userHolds_ = true;
        // The control now belongs to the user; a debt left from earlier work must not release it
        // at the next operation.
        owed_.reset();
    } else if (action == "release") {
        const int32_t result = VRDX4_ReleaseControl(handle);
        // Having no control to give back leaves the same state as a release, so the flags are
        // cleared before Check looks at the result. With another error the console still counts as
        // holder.
        if (result == VRDX4_OK || result == VRDX4_ERR_NO_CONTROL) {
            SetHolder(Holder::kFree);
            userHolds_ = false;
            owed_.reset();
        }
        Check(result, "Giving back control");
    } else {
        // Reached by any action other than the two above. Check comes first, so a failed call
        // leaves the holder and the flags unchanged.
        Check(VRDX4_ForceRelease(handle), "Forcing control free");
        SetHolder(Holder::kFree);
        userHolds_ = false;
        owed_.reset();
    }
    return ControlState();
}

nlohmann::json Console::Reading() {
    const auto lock = Lock();
    const int32_t handle = Chosen();
    WorkControl control(*this);
    // A failure to take control ends the whole reading. From here on, a CommandError costs just
    // the part it came from: that part becomes null and its error joins "errors", while the other
    // parts are still taken.
    control.Take();
    nlohmann::json reading = {
        {"seconds", std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count()}};
    nlohmann::json errors = nlohmann::json::array();
    const auto part = [&](const char* name, const std::function<nlohmann::json()>& take) {
        try {
            reading[name] = take();
        } catch (const CommandError& error) {
            reading[name] = nullptr;
            errors.push_back(FailureJson(error));
        }
    };
    part("xyz", [&] { return TakeXyz(handle); });
    part("front", [&] { return Lux("front").take(handle); });
    part("upper", [&] { return Lux("upper").take(handle); });
    part("presence", [&] { return Presence(handle).take(handle); });
    reading["errors"] = errors;
    return reading;
}

nlohmann::json Console::DataSets() {
    std::unique_lock unit(unitMutex_, std::try_to_lock);
    if (!unit.owns_lock()) {
        {
            const std::lock_guard state(stateMutex_);
            if (dataSets_.is_object()) {
                nlohmann::json sets = dataSets_;
                sets["current"] = false;
                return sets;
            }
        }
        // Nothing is remembered, so this waits for the call that runs, or fails at once when that
        // is a write of data sets.
        unit = Lock();
    }
    const int32_t handle = Chosen();
    const UnitIdentity identity = ReadIdentity(handle);
    nlohmann::json sets = {
        {"unit", {{"model", identity.model}, {"serial", identity.serial}, {"firmware", identity.firmware}}},
        {"factory", ToJson(ReadDataSet(handle, SetKind::kFactory, {}))},
        {"user", ToJson(ReadDataSet(handle, SetKind::kUser, {}))}};
    const std::lock_guard state(stateMutex_);
    // Stored before "current" is added, so the remembered copy does not carry the flag; whoever
    // reads it sets the flag for its own answer.
    if (chosen_ == handle) dataSets_ = sets;
    sets["current"] = true;
    return sets;
}

Backup Console::TakeBackup() {
    const auto lock = Lock();
    const DatasetFile file = ReadBackup(Chosen(), {});
    std::string stamp;
    for (const char c : file.takenAt) {
        // Colons are not allowed in file names on Windows. A time part of 12:30:05 becomes 123005.
        if (c != '-' && c != ':') stamp += c;
    }
    return {fmt::format("vrdx4-{}-{}.json", FileNamePart(file.unit.serial), stamp), DatasetFileText(file)};
}

template <class Write>
nlohmann::json Console::RunWrite(const std::string& kind, size_t items, Write write) {
    // Held until the write has ended and its control has gone back. Lock and Chosen can throw
    // before progress_ is replaced, so a refused request leaves the progress of the earlier write
    // as it was.
    const auto lock = Lock();
    const int32_t handle = Chosen();
    // Clears running on success and failure alike; if it stayed set, Lock would refuse all later
    // work. The remembered data sets go too, because even a failed write may have changed some
    // items.
    const auto ended = [this](nlohmann::json result, nlohmann::json failure) {
        const std::lock_guard state(stateMutex_);
        progress_.running = false;
        progress_.result = std::move(result);
        progress_.failure = std::move(failure);
        dataSets_ = nullptr;
    };
    {
        const std::lock_guard state(stateMutex_);
        progress_ = {true, kind, 0, items, {}, nullptr, nullptr, false};
    }
    const ItemProgress progress = [this](const std::string& line) {
        const std::lock_guard state(stateMutex_);
        // Counts the lines before the new one, so the newest item shows as under way: after the
        // third line done is 2. The last step is added when the write ends without being stopped.
        progress_.done = progress_.items.size();
        progress_.items.push_back(line);
    };
    try {
        GiveBackOwedLocked();
        // A signal stops the write after its item, and what was written is read back.
        const run_end::StoppableWrite stoppable;
        WorkControl control(*this);
        const ComparisonReport report = write(handle, control, progress);
        nlohmann::json result = report.value;
        result["text"] = report.text;
        const bool stopped = result.value("stopped", false);
        ended(result, nullptr);
        // Declared after control, so it is unlocked before control's destructor runs, which needs
        // stateMutex_ to record the release.
        const std::lock_guard state(stateMutex_);
        if (stopped) stoppedBy_ = run_end::StopSignal();
        progress_.stopped = stopped;
        if (!stopped) progress_.done = progress_.total;
        return result;
    } catch (const CommandError& error) {
        // The stack has unwound by now, so control taken for the write was given back before the
        // failure is published.
        ended(nullptr, FailureJson(error));
        throw;
    } catch (...) {
        ended(nullptr, nullptr);
        throw;
    }
}

nlohmann::json Console::Restore(const std::string& text, const std::string& source, const ImportOptions& options) {
    // Doubled because items are written and then read back: with 30 user and 20 factory items, a
    // restore of both sets has a total of 100, and one without the factory set 60.
    const size_t items = 2 * (ItemCount(SetKind::kUser) + (options.factory ? ItemCount(SetKind::kFactory) : 0));
    return RunWrite("restore", items, [&](int32_t handle, WorkControl& control, const ItemProgress& progress) {
        // The whole file is checked before the unit is touched.
        const DatasetFile file = ParseDatasetFile(text, source);
        return ImportDatasets(
            handle, file, source, options, [&] { control.Take(); }, progress);
    });
}

nlohmann::json Console::WriteUserSet(const nlohmann::json& set) {
    return RunWrite("user", 2 * ItemCount(SetKind::kUser),
                    [&](int32_t handle, WorkControl& control, const ItemProgress& progress) {
                        const DataSet user = ParseDataSet(set, SetKind::kUser, "the edit");
                        const UnitIdentity unit = ReadIdentity(handle);
                        // Taken after the edit has been parsed and the identity read, so an
                        // invalid edit fails without touching control.
                        control.Take();
                        // Holds a pointer to user, which must therefore outlive the write. The
                        // same list says what to write and what to read back.
                        const SetsToWrite sets = {{SetKind::kUser, &user}};
                        const WriteOutcome outcome = WriteAndReadBack(handle, sets, sets, progress);
                        const nlohmann::json value = {{"serial", unit.serial}, {"sets", {"user"}}};
                        if (outcome.stopped) {
                            return StoppedReport(
                                *outcome.stopped, value,
                                fmt::format("The write of the user data set to unit {} was stopped.\n", unit.serial));
                        }
                        std::string text = fmt::format("Wrote the user data set to unit {}.\n", unit.serial);
                        if (user.calibType == kUnknownCalibType) text += CalibrationLeftText(SetKind::kUser);
                        return WithComparison(outcome.differences, value, text,
                                              "Read back: every item equals what was written.\n");
                    });
}

nlohmann::json Console::Progress() {
    // Needs stateMutex_ alone, so it can be polled while a write holds unitMutex_.
    const std::lock_guard state(stateMutex_);
    return {{"running", progress_.running}, {"kind", progress_.kind},     {"done", progress_.done},
            {"total", progress_.total},     {"items", progress_.items},   {"failure", progress_.failure},
            {"result", progress_.result},   {"stopped", progress_.stopped}};
}

nlohmann::json Console::UnderControl(
    const std::function<nlohmann::json(int32_t handle, const std::function<void()>& takeControl)>& work) {
    const auto lock = Lock();
    const int32_t handle = Chosen();
    WorkControl control(*this);
    // Control is taken when work calls the function, and not at all if it never does. The function
    // refers to a local object, so work must not keep it after returning.
    return work(handle, [&] { control.Take(); });
}

void Console::End() {
    // Locks the mutex directly, because Lock would throw during a write, where the end has to wait
    // for it.
    const std::lock_guard lock(unitMutex_);
    if (std::exchange(ended_, true)) return;
    GiveBackOwedLocked();
    // userHolds_ implies a chosen unit, so Chosen does not throw here. KeepsControl spares only
    // control the user took; a debt from work is tried above in either case.
    if (userHolds_ && !context_.KeepsControl()) VRDX4_ReleaseControl(Chosen());
}

int Console::WriteStoppedBy() const {
    // Stays 0 until a write is stopped, and later writes that finish do not reset it.
    const std::lock_guard state(stateMutex_);
    return stoppedBy_;
}

}  // namespace vrdx4ctl::serve
