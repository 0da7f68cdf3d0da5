// Stand-in for the monitor-control library. There is no monitor hardware behind it: it lists no
// devices unless the environment variable LIBMCTRL_SIMULATE names simulated ones (see README.md).
#include <cstdlib>

#include "libmctrl.h"
#include "monitor_bus.h"
#include "simulated_devices.h"
#include "util/no_destructor.h"

namespace {

struct SimulatedChannel {
    vrdx4::sim::WireLog log;
    vrdx4::sim::SimulatedMonitorBus bus{log};

    SimulatedChannel() {
        if (const char* list = std::getenv("LIBMCTRL_SIMULATE")) {
            for (auto& device : mctrl::ParseSimulatedDevices(list)) bus.Attach(std::move(device));
        }
    }
};

vrdx4::sim::SimulatedMonitorBus& Bus() {
    // Never destroyed: callers may still release the device list while the process unloads.
    static vrdx4::NoDestructor<SimulatedChannel> channel;
    return channel.get().bus;
}

}  // namespace

extern "C" {

int32_t PLATFORM_CALL DvReleaseEx(int32_t selector) { return Bus().ReleaseEx(selector); }

int32_t PLATFORM_CALL DvFindEx(int32_t selector) { return Bus().FindEx(selector); }

int32_t PLATFORM_CALL DvRetrieveEx(int32_t selector, int32_t index, int32_t* deviceHandle) {
    return Bus().RetrieveEx(selector, index, deviceHandle);
}

int32_t PLATFORM_CALL DvGetNumDevices(int32_t* count) { return Bus().GetNumDevices(count); }

int32_t PLATFORM_CALL DvGetFeatureArray(int32_t deviceHandle, int32_t* page, int32_t* code, uint8_t* buffer,
                                        int32_t* length) {
    return Bus().GetFeatureArray(deviceHandle, page, code, buffer, length);
}

int32_t PLATFORM_CALL DvSetFeatureArray(int32_t deviceHandle, int32_t* page, int32_t* code, uint8_t* buffer,
                                        int32_t* length) {
    return Bus().SetFeatureArray(deviceHandle, page, code, buffer, length);
}

}
