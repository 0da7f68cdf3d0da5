#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "replay_cursor.h"
#include "trace_reader.h"

namespace mctrl {

// The monitor devices of a recorded trace, played back: the listing calls answer as recorded, and
// each feature-array call with the recorded answer to the same call (page, code, get or set, and
// the bytes set or the length asked), in recorded order per device handle, or with
// LIBMCTRL_REPLAY_LENIENT=1 the first unused one that fits. A call the recording never saw fails
// as a missing reply does (-6); the first such divergence is reported on standard error and in
// LIBMCTRL_TRACE. LIBMCTRL_REPLAY_REPORT is kept current after every call; at unload a summary of a
// replay that diverged goes to standard error.
class ReplayedDevices {
public:
    struct Options {
        bool lenient = false;
        bool recordedTiming = false;  // LIBMCTRL_REPLAY_TIMING=1: each call lasts as long as recorded
        std::string reportPath;
    };
    ReplayedDevices(vrdx4::sim::Trace trace, Options options);

    int32_t FindEx(int32_t selector);
    int32_t ReleaseEx(int32_t selector);
    int32_t RetrieveEx(int32_t selector, int32_t index, int32_t* deviceHandle);
    int32_t GetNumDevices(int32_t* count);
    // `divergence` is set to the report of the first divergence when this call caused it.
    int32_t GetFeatureArray(int32_t deviceHandle, int32_t* page, int32_t* code, uint8_t* buffer, int32_t* length,
                            std::string& divergence);
    int32_t SetFeatureArray(int32_t deviceHandle, int32_t* page, int32_t* code, const uint8_t* buffer,
                            const int32_t* length, std::string& divergence);
    // The summary line ("libmctrl: replay diverged at ...") and the report file.
    void Report() const;

private:
    struct Device {
        std::vector<vrdx4::sim::RecordedFeatureExchange> exchanges;
        vrdx4::sim::ReplayCursor cursor;
        size_t calls = 0;
    };
    const vrdx4::sim::RecordedListingCall* Listed(const std::string& call, std::vector<int32_t> args);
    int32_t Exchange(int32_t deviceHandle, bool set, int32_t* page, int32_t* code, const uint8_t* data, int32_t* length,
                     uint8_t* buffer, std::string& divergence);
    size_t UnusedLocked() const;     // with mutex_ held
    void WriteReportFile() const;    // with mutex_ held

    const vrdx4::sim::Trace trace_;
    const Options options_;
    mutable std::mutex mutex_;
    std::map<int32_t, Device> devices_;
    std::map<std::pair<std::string, std::vector<int32_t>>, size_t> listingTaken_;
    vrdx4::sim::DivergenceLog divergences_;
    size_t replayed_ = 0;
};

// The devices of the trace LIBMCTRL_REPLAY names (none, after a message on standard error, when it
// cannot be read); null when it is unset.
std::unique_ptr<ReplayedDevices> ReplayedDevicesFromEnvironment();

}  // namespace mctrl
