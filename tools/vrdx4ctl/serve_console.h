#pragma once

// The web console's side of the unit: every library call of the server goes through here, one at
// a time (the library takes no calls during a search), on the unit the page chose.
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

    // The chosen unit's identity and settings, and who holds its control.
    nlohmann::json Status();
    // "take", "release" (give back) or "force" (free it whoever holds it).
    nlohmann::json Control(const std::string& action);

    // XYZ with its chromaticity, CCT and Duv, front and upper illuminance, presence; a part
    // that fails is null with its error in "errors".
    nlohmann::json Reading();

    // Every item of both data sets.
    nlohmann::json DataSets();
    Backup TakeBackup();
    // A backup's text restored as 'dataset import' does: validated whole before anything is
    // written, written, read back, compared.
    // source names the file in the messages.
    nlohmann::json Restore(const std::string& text, const std::string& source, const dataset::ImportOptions& options);
    // A user data set (as DataSets gives it) validated, written and read back.
    nlohmann::json WriteUserSet(const nlohmann::json& set);
    // How far the write that runs (or ran last) has come.
    nlohmann::json Progress();

    // At the end: gives back the control that the console holds, unless --keep-control.
    void End();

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
    nlohmann::json UnitsLocked() const;
    nlohmann::json ControlState() const;
    void TakeControlLocked();
    // A write of data sets under the lock, its progress kept for Progress (from its check of what
    // is to be written on); its report with "text".
    template <class Write>
    nlohmann::json RunWrite(const std::string& kind, size_t items, Write write);

    Context& context_;
    const std::chrono::steady_clock::time_point start_;
    std::mutex unitMutex_;  // every library call
    std::vector<nlohmann::json> units_;
    std::optional<int32_t> chosen_;
    Holder holder_ = Holder::kUnknown;
    std::string holderSince_;

    mutable std::mutex progressMutex_;  // progress_ alone, so that it can be read during a write
    struct WriteProgress {
        bool running = false;
        std::string kind;
        size_t done = 0;
        size_t total = 0;
        std::vector<std::string> items;
        nlohmann::json failure;
    } progress_;
};

}  // namespace vrdx4ctl::serve
