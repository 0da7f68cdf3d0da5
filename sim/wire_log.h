#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace vrdx4::sim {

using Bytes = std::vector<uint8_t>;

enum class Exchange { FeatureGet, FeatureSet, SerialTransfer };

// One exchange as it crossed the wire, byte for byte.
struct WireEntry {
    Exchange exchange;
    int32_t target;    // monitor device handle, or serial port handle
    int32_t page = 0;  // feature arrays only
    int32_t code = 0;
    int32_t length = 0;     // feature arrays: the length asked for or sent; serial: the bytes waited for
    Bytes sent;             // feature set: the array; serial: the request packet
    Bytes received;         // feature get: the array returned; serial: the bytes delivered
    int32_t timeoutMs = 0;  // serial only
    int32_t result = 0;
};

// Keeps every exchange for tests to read; a log made with `keeps` false (the stand-in monitor
// library's, which runs as long as its host) keeps nothing.
class WireLog {
public:
    explicit WireLog(bool keeps = true) : keeps_(keeps) {}
    void Add(WireEntry entry) {
        if (!keeps_) return;
        std::lock_guard lock(mutex_);
        entries_.push_back(std::move(entry));
    }
    std::vector<WireEntry> Entries() const {
        std::lock_guard lock(mutex_);
        return entries_;
    }
    size_t Size() const {
        std::lock_guard lock(mutex_);
        return entries_.size();
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        entries_.clear();
    }

private:
    const bool keeps_;
    mutable std::mutex mutex_;
    std::vector<WireEntry> entries_;
};

}  // namespace vrdx4::sim
