/*
 * Lets the library talk to the simulator through the same interface as to the other monitor
 * channels. Each override passes its arguments to the bus unchanged and returns the bus's result,
 * so handles and return codes are the simulator's own.
 */
#pragma once

#include "monitor_bus.h"
#include "transport/platform.h"

namespace vrdx4::bench {

// The simulator's monitor bus as the library's monitor channel.
class SimulatedMonitor final : public MonitorChannel {
public:
    SimulatedMonitor() = default;
    // The reference is good only as long as this object lives.
    sim::SimulatedMonitorBus& bus() { return bus_; }

    int32_t ReleaseEx(int32_t selector) override { return bus_.ReleaseEx(selector); }
    int32_t FindEx(int32_t selector) override { return bus_.FindEx(selector); }
    int32_t RetrieveEx(int32_t selector, int32_t index, int32_t* deviceHandle) override {
        return bus_.RetrieveEx(selector, index, deviceHandle);
    }
    int32_t GetNumDevices(int32_t* count) override { return bus_.GetNumDevices(count); }
    int32_t GetFeatureArray(int32_t deviceHandle, int32_t* page, int32_t* code, uint8_t* buffer,
                            int32_t* length) override {
        return bus_.GetFeatureArray(deviceHandle, page, code, buffer, length);
    }
    int32_t SetFeatureArray(int32_t deviceHandle, int32_t* page, int32_t* code, uint8_t* buffer,
                            int32_t* length) override {
        return bus_.SetFeatureArray(deviceHandle, page, code, buffer, length);
    }

private:
    // Must stay declared ahead of bus_: members are built in declaration order and the bus is
    // given this log, which is then also destroyed after it.
    sim::WireLog log_;
    sim::SimulatedMonitorBus bus_{log_};
};

}  // namespace vrdx4::bench
