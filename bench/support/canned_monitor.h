#pragma once

#include <atomic>
#include <cstdint>

#include "canned_payloads.h"
#include "transport/platform.h"

namespace vrdx4::bench {

// A monitor channel whose devices answer at once from canned payloads and accept every write:
// its own cost is a copy of the reply, so what a benchmark times around it is the library's.
// Lists `count` devices with the monitor device handles 0x100, 0x101, ...
class CannedMonitor final : public MonitorChannel {
public:
    static constexpr int32_t kFirstHandle = 0x100;

    explicit CannedMonitor(const CannedPayloads& payloads) : payloads_(payloads) {}

    void SetDeviceCount(int32_t count) { count_.store(count); }
    // How often the device list was walked, one entry per call.
    uint64_t Retrievals() const { return retrievals_.load(); }

    int32_t ReleaseEx(int32_t selector) override;
    int32_t FindEx(int32_t selector) override;
    int32_t RetrieveEx(int32_t selector, int32_t index, int32_t* deviceHandle) override;
    int32_t GetNumDevices(int32_t* count) override;
    int32_t GetFeatureArray(int32_t deviceHandle, int32_t* page, int32_t* code, uint8_t* buffer,
                            int32_t* length) override;
    int32_t SetFeatureArray(int32_t deviceHandle, int32_t* page, int32_t* code, uint8_t* buffer,
                            int32_t* length) override;

private:
    bool Listed(int32_t deviceHandle) const;

    const CannedPayloads& payloads_;
    std::atomic<int32_t> count_{0};
    std::atomic<uint64_t> retrievals_{0};
};

}  // namespace vrdx4::bench
