#pragma once

#include <atomic>

#include "transport/platform.h"

namespace vrdx4::bench {

// The monitor channel the library is bound to, passing every call to the channel chosen now. The
// choice changes only between benchmarks, never while a call runs.
class ForwardingMonitor final : public MonitorChannel {
public:
    explicit ForwardingMonitor(MonitorChannel& target) : target_(&target) {}
    void Use(MonitorChannel& target) { target_.store(&target); }

    int32_t ReleaseEx(int32_t selector) override { return Target().ReleaseEx(selector); }
    int32_t FindEx(int32_t selector) override { return Target().FindEx(selector); }
    int32_t RetrieveEx(int32_t selector, int32_t index, int32_t* deviceHandle) override {
        return Target().RetrieveEx(selector, index, deviceHandle);
    }
    int32_t GetNumDevices(int32_t* count) override { return Target().GetNumDevices(count); }
    int32_t GetFeatureArray(int32_t deviceHandle, int32_t* page, int32_t* code, uint8_t* buffer,
                            int32_t* length) override {
        return Target().GetFeatureArray(deviceHandle, page, code, buffer, length);
    }
    int32_t SetFeatureArray(int32_t deviceHandle, int32_t* page, int32_t* code, uint8_t* buffer,
                            int32_t* length) override {
        return Target().SetFeatureArray(deviceHandle, page, code, buffer, length);
    }

private:
    MonitorChannel& Target() const { return *target_.load(std::memory_order_relaxed); }
    std::atomic<MonitorChannel*> target_;
};

}  // namespace vrdx4::bench
