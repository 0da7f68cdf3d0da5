#include "serve_console.h"

#include <cctype>

#include <fmt/format.h>

#include "VRDX4.h"
#include "dataset_io.h"
#include "measurements.h"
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
        if (taken_ && VRDX4_ReleaseControl(*taken_) == VRDX4_OK) console_.SetHolder(Holder::kFree);
    }
    void Take() {
        if (console_.holder_ == Holder::kConsole) return;
        console_.TakeControlLocked();
        taken_ = console_.Chosen();
    }

private:
    Console& console_;
    std::optional<int32_t> taken_;
};

namespace {

// A name for the file that keeps only what every file system takes.
std::string FileNamePart(const std::string& text) {
    std::string part;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') part += c;
    }
    return part.empty() ? "unit" : part;
}

}  // namespace

Console::Console(Context& context) : context_(context), start_(std::chrono::steady_clock::now()) {}

std::unique_lock<std::mutex> Console::Lock() {
    {
        const std::lock_guard progress(progressMutex_);
        if (progress_.running) {
            throw CommandError(kExitBusy,
                               "The console is writing the unit's data sets; try again when that has ended.");
        }
    }
    return std::unique_lock(unitMutex_);
}

int32_t Console::Chosen() const {
    if (!chosen_) {
        throw CommandError(kExitNoUnit,
                           "No unit found. Check that it is connected and on, or use --simulate to try the simulated "
                           "unit; --port N=PATH names a serial adapter. Then search again.");
    }
    return *chosen_;
}

void Console::SetHolder(Holder holder) {
    holder_ = holder;
    holderSince_ = UtcNow();
}

nlohmann::json Console::UnitsLocked() const {
    return {{"units", units_}, {"chosen", chosen_ ? nlohmann::json(*chosen_) : nlohmann::json(nullptr)}};
}

nlohmann::json Console::Units() {
    const auto lock = Lock();
    return UnitsLocked();
}

nlohmann::json Console::Search(const std::string& transport) {
    const auto lock = Lock();
    context_.SetTransport(transport);
    const int32_t found = context_.Find();
    // A search rebuilds the library's tables, which gives back the control they held.
    SetHolder(Holder::kUnknown);
    units_.clear();
    chosen_.reset();
    for (int32_t handle = 0; handle < found; ++handle) units_.push_back(Identity(handle));
    if (found > 0) {
        chosen_ = 0;
        // The unit that --unit names, by handle or serial number, when it is among them.
        const std::string& wanted = context_.options().unit;
        for (const auto& unit : units_) {
            if (!wanted.empty() &&
                (std::to_string(unit["handle"].get<int32_t>()) == wanted || unit["serial"] == wanted))
                chosen_ = unit["handle"].get<int32_t>();
        }
    }
    return UnitsLocked();
}

nlohmann::json Console::Choose(int32_t handle) {
    const auto lock = Lock();
    if (handle < 0 || static_cast<size_t>(handle) >= units_.size()) {
        throw CommandError(kExitNoUnit, fmt::format("No unit has handle {}; search again for the units.", handle));
    }
    if (chosen_ != handle) {
        // The control of the unit left behind goes back with the choice of another.
        if (holder_ == Holder::kConsole) Check(VRDX4_ReleaseControl(*chosen_), "Giving back control");
        SetHolder(Holder::kUnknown);
    }
    chosen_ = handle;
    return UnitsLocked();
}

nlohmann::json Console::ControlState() const {
    static const char* const kNames[] = {"unknown", "free", "console", "other"};
    return {{"holder", kNames[static_cast<int>(holder_)]}, {"since", holderSince_}};
}

nlohmann::json Console::Status() {
    const auto lock = Lock();
    nlohmann::json status = UnitInfo(Chosen());
    status["control"] = ControlState();
    return status;
}

void Console::TakeControlLocked() {
    int32_t pin = 0;
    const int32_t result = VRDX4_GetControl(Chosen(), &pin);
    if (result == VRDX4_OK || result == VRDX4_ERR_ALREADY) {
        SetHolder(Holder::kConsole);
        return;
    }
    if (result == VRDX4_ERR_NO_CONTROL) SetHolder(Holder::kOther);
    Check(result, "Taking control");
}

nlohmann::json Console::Control(const std::string& action) {
    const auto lock = Lock();
    const int32_t handle = Chosen();
    if (action == "take") {
        TakeControlLocked();
    } else if (action == "release") {
        const int32_t result = VRDX4_ReleaseControl(handle);
        if (result == VRDX4_OK || result == VRDX4_ERR_NO_CONTROL) SetHolder(Holder::kFree);
        Check(result, "Giving back control");
    } else {
        Check(VRDX4_ForceRelease(handle), "Forcing control free");
        SetHolder(Holder::kFree);
    }
    return ControlState();
}

nlohmann::json Console::Reading() {
    const auto lock = Lock();
    const int32_t handle = Chosen();
    WorkControl control(*this);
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
    const auto lock = Lock();
    const int32_t handle = Chosen();
    const UnitIdentity unit = ReadIdentity(handle);
    return {{"unit", {{"model", unit.model}, {"serial", unit.serial}, {"firmware", unit.firmware}}},
            {"factory", ToJson(ReadDataSet(handle, SetKind::kFactory, {}))},
            {"user", ToJson(ReadDataSet(handle, SetKind::kUser, {}))}};
}

Backup Console::TakeBackup() {
    const auto lock = Lock();
    const DatasetFile file = ReadBackup(Chosen(), {});
    std::string stamp;
    for (const char c : file.takenAt) {
        if (c != '-' && c != ':') stamp += c;
    }
    return {fmt::format("vrdx4-{}-{}.json", FileNamePart(file.unit.serial), stamp), DatasetFileText(file)};
}

template <class Write>
nlohmann::json Console::RunWrite(const std::string& kind, size_t items, Write write) {
    const auto lock = Lock();
    const int32_t handle = Chosen();
    {
        const std::lock_guard progress(progressMutex_);
        progress_ = {true, kind, 0, items, {}, nullptr};
    }
    const ItemProgress progress = [this](const std::string& line) {
        const std::lock_guard guard(progressMutex_);
        progress_.done = progress_.items.size();
        progress_.items.push_back(line);
    };
    try {
        WorkControl control(*this);
        const ComparisonReport report = write(handle, control, progress);
        nlohmann::json result = report.value;
        result["text"] = report.text;
        const std::lock_guard guard(progressMutex_);
        progress_.running = false;
        progress_.done = progress_.total;
        return result;
    } catch (const CommandError& error) {
        const std::lock_guard guard(progressMutex_);
        progress_.running = false;
        progress_.failure = FailureJson(error);
        throw;
    } catch (...) {
        const std::lock_guard guard(progressMutex_);
        progress_.running = false;
        throw;
    }
}

nlohmann::json Console::Restore(const std::string& text, const std::string& source, const ImportOptions& options) {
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
                        control.Take();
                        const auto differences = WriteAndReadBack(handle, {{SetKind::kUser, &user}}, progress);
                        std::string text = fmt::format("Wrote the user data set to unit {}.\n", unit.serial);
                        if (user.calibType == kUnknownCalibType) text += CalibrationLeftText(SetKind::kUser);
                        return WithComparison(differences, {{"serial", unit.serial}, {"sets", {"user"}}}, text,
                                              "Read back: every item equals what was written.\n");
                    });
}

nlohmann::json Console::Progress() {
    const std::lock_guard guard(progressMutex_);
    return {{"running", progress_.running}, {"kind", progress_.kind},   {"done", progress_.done},
            {"total", progress_.total},     {"items", progress_.items}, {"failure", progress_.failure}};
}

nlohmann::json Console::UnderControl(
    const std::function<nlohmann::json(int32_t handle, const std::function<void()>& takeControl)>& work) {
    const auto lock = Lock();
    const int32_t handle = Chosen();
    WorkControl control(*this);
    return work(handle, [&] { control.Take(); });
}

void Console::End() {
    const std::lock_guard lock(unitMutex_);
    if (holder_ == Holder::kConsole && chosen_ && !context_.KeepsControl()) VRDX4_ReleaseControl(*chosen_);
}

}  // namespace vrdx4ctl::serve
