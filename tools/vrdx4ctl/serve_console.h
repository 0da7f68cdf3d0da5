#pragma once

// The web console's side of the unit: every library call of the server goes through here, one at
// a time (the library takes no calls during a search), on the unit the page chose.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "context.h"
#include "dataset_import.h"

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
