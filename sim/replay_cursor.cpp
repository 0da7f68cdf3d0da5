#include "replay_cursor.h"

#include <algorithm>
#include <cmath>

namespace vrdx4::sim {

std::optional<size_t> ReplayCursor::Take(const std::function<bool(size_t)>& fits) {
    std::optional<size_t> taken;
    if (lenient_) {
        for (size_t index = next_; index < used_.size() && !taken; ++index) {
            if (!used_[index] && fits(index)) taken = index;
        }
    } else if (next_ < used_.size() && fits(next_)) {
        taken = next_;
    }
    if (!taken) return std::nullopt;
    used_[*taken] = true;
    while (next_ < used_.size() && used_[next_]) ++next_;
    return taken;
}

std::optional<size_t> ReplayCursor::Next() const {
    return next_ < used_.size() ? std::optional<size_t>(next_) : std::nullopt;
}

size_t ReplayCursor::Unused() const { return static_cast<size_t>(std::count(used_.begin(), used_.end(), false)); }

bool DivergenceLog::Note(const std::string& text) {
    const std::lock_guard lock(mutex_);
    ++count_;
    if (first_) return false;
    first_ = text;
    return true;
}

std::optional<std::string> DivergenceLog::First() const {
    const std::lock_guard lock(mutex_);
    return first_;
}

size_t DivergenceLog::Count() const {
    const std::lock_guard lock(mutex_);
    return count_;
}

std::chrono::milliseconds RecordedDelay(double previousT, double t) {
    constexpr double kLongestSeconds = 10.0;
    const double seconds = t - previousT;
    if (!std::isfinite(seconds) || seconds <= 0) return std::chrono::milliseconds(0);
    return std::chrono::milliseconds(static_cast<int64_t>(std::min(seconds, kLongestSeconds) * 1000.0));
}

}  // namespace vrdx4::sim
