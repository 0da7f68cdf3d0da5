#pragma once

// The web console's side of the unit: every library call of the server goes through here, one at
// a time (the library takes no calls during a search), on the unit the page chose. What it last
// learnt (units, status, data sets, the write's progress) is kept apart, so that reads of it never
// wait behind a library call.
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "context.h"
#include "dataset_import.h"
#include "unit_settings.h"

namespace vrdx4ctl::serve {

// A backup as 'dataset export' writes it, with the file name to save it under.
struct Backup {
    std::string fileName;
    std::string text;
};

class Console {
public:
    explicit Console(Context& context);
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // The units of the last search and the chosen one's handle (null without units).
    nlohmann::json Units();
    // Searches again ("all", "monitor" or "serial"); a search gives back any control held.
    nlohmann::json Search(const std::string& transport);
    nlohmann::json Choose(int32_t handle);

    // The chosen unit's identity and settings (UnitInfo's fields), read afresh when no library call
    // runs, else as last read; never waits. Beside them:
    //   "read": {"at": UTC time of the fields or null, "current": read for this request},
    //   "control": {"holder": "unknown" | "free" | "console" | "other", "since": UTC time,
    //               "forWork": the console holds it only for the reading or write that runs},
    //   "write": what Progress gives, so that a page that loads during a write shows it.
    nlohmann::json Status();
    // "take", "release" (give back) or "force" (free it whoever holds it).
    nlohmann::json Control(const std::string& action);

    // XYZ with its chromaticity, CCT and Duv, front and upper illuminance, presence; a part
    // that fails is null with its error in "errors".
    nlohmann::json Reading();

    // Every item of both data sets, with "current": false when they were read earlier and a
    // library call runs now.
    nlohmann::json DataSets();
    Backup TakeBackup();
    // A backup's text restored as 'dataset import' does: validated whole before anything is
    // written, written, read back, compared.
    // source names the file in the messages.
    nlohmann::json Restore(const std::string& text, const std::string& source, const dataset::ImportOptions& options);
    // A user data set (as DataSets gives it) validated, written and read back.
    nlohmann::json WriteUserSet(const nlohmann::json& set);
    // How far the write that runs (or ran last) has come: {"running", "kind" ("restore", "user"),
    // "done", "total", "items" (the lines of progress), "failure" (or null), "result" (the
    // finished write's report, or null), "stopped" (a signal stopped it between items)}.
    nlohmann::json Progress();

    // At the end, after the write that runs: gives back the control that the console holds, unless
    // --keep-control (control taken only for a piece of work goes back regardless). Once is enough.
    void End();
    // The signal that stopped a write between items, or 0.
    int WriteStoppedBy() const;

    // ---- The unit's settings and a restore's preview (serve_console_settings.cpp) ----

    using SettingChange = std::function<settings::Report(int32_t handle, const settings::TakeControl& takeControl)>;
    // A setting changed as vrdx4ctl changes it (under control taken for it when the console does
    // not hold it), then read back: its value with "text" as vrdx4ctl prints it, and for items
    // that could not be read "errors" and "failure".
    nlohmann::json Setting(const SettingChange& change);
    // Every setting as the unit holds it; nothing is changed.
    nlohmann::json Settings();
    // What a backup holds and how it differs from the unit, item by item: checked as Restore
    // checks it ("refusal": what Restore would refuse it for), nothing written.
    nlohmann::json PreviewRestore(const std::string& text, const std::string& source,
                                  const dataset::ImportOptions& options);

private:
    // Under the lock, on the chosen unit, with the control that work takes (through takeControl)
    // given back when it ends (serve_console_settings.cpp).
    nlohmann::json UnderControl(
        const std::function<nlohmann::json(int32_t handle, const std::function<void()>& takeControl)>& work);
    // ---- end of the settings' block ----

private:
    enum class Holder { kUnknown, kFree, kConsole, kOther };
    class WorkControl;

    // The unit's lock, after the request before (each is short); while data sets are written, a
    // busy failure at once.
    std::unique_lock<std::mutex> Lock();
    int32_t Chosen() const;
    void SetHolder(Holder holder);
    // The unit chosen (or none), both mutexes held: search and choice.
    void SetChosen(std::optional<int32_t> handle, Holder holder);
    nlohmann::json UnitsLocked() const;
    nlohmann::json ControlState() const;
    void TakeControlLocked();
    // Control taken for a piece of work that could not be given back then goes back now.
    void GiveBackOwedLocked();
    void WorkControlEnded(int32_t handle, int32_t result);
    // A write of data sets under the lock, its progress kept for Progress (from its check of what
    // is to be written on); its report with "text".
    template <class Write>
    nlohmann::json RunWrite(const std::string& kind, size_t items, Write write);

    Context& context_;
    const std::chrono::steady_clock::time_point start_;
    std::mutex unitMutex_;  // every library call, and what only they use:
    bool userHolds_ = false;         // the page took control
    std::optional<int32_t> owed_;    // control taken for work that the unit did not take back
    bool ended_ = false;

    mutable std::mutex stateMutex_;  // what follows, never held across a library call
    std::vector<nlohmann::json> units_;
    std::optional<int32_t> chosen_;
    Holder holder_ = Holder::kUnknown;
    std::string holderSince_;
    bool forWork_ = false;
    nlohmann::json status_;  // UnitInfo of the chosen unit, as last read
    std::string statusAt_;
    nlohmann::json dataSets_;  // as last read, null when a write or another unit made it stale
    int stoppedBy_ = 0;
    struct WriteProgress {
        bool running = false;
        std::string kind;
        size_t done = 0;
        size_t total = 0;
        std::vector<std::string> items;
        nlohmann::json failure;
        nlohmann::json result;
        bool stopped = false;
    } progress_;
};

}  // namespace vrdx4ctl::serve
