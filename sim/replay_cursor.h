#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace vrdx4::sim {

// Which recorded exchange of one device answers a request: the next one in recorded order, or
// (lenient) the first unused one that fits wherever it is. Not thread-safe.
class ReplayCursor {
public:
    ReplayCursor(size_t count, bool lenient) : used_(count, false), lenient_(lenient) {}
    // The exchange that answers, marked used; nullopt when none fits.
    std::optional<size_t> Take(const std::function<bool(size_t index)>& fits);
    // The next unused exchange in recorded order, for a report.
    std::optional<size_t> Next() const;
    size_t Unused() const;

private:
    std::vector<bool> used_;
    size_t next_ = 0;  // the first unused
    bool lenient_;
};

// The divergences of a replay, from any thread: the first one's description and how many.
class DivergenceLog {
public:
    // True for the first divergence.
    bool Note(const std::string& text);
    std::optional<std::string> First() const;
    size_t Count() const;

private:
    mutable std::mutex mutex_;
    std::optional<std::string> first_;
    size_t count_ = 0;
};

// How long a recorded reply took: the time from the previous call on its device to its own, within
// [0, 10 s] whatever the trace says.
std::chrono::milliseconds RecordedDelay(double previousT, double t);

}  // namespace vrdx4::sim
