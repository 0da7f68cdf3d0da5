// The dynamic linker binds the library's calls of these functions to this program's definitions,
// ahead of the stand-in monitor library it also loads.
#include "monitor_channel.h"

#include "common/no_destructor.h"
#include "libmctrl.h"

namespace vrdx4::soak {
namespace {

struct Channel {
    sim::WireLog log;
    sim::SimulatedMonitorBus bus{log};
};

Channel& TheChannel() {
    // Never destroyed: the library's unload still reaches the channel after the static destructors.
    static platform::NoDestructor<Channel> channel;
    return channel.get();
}

}  // namespace

sim::SimulatedMonitorBus& MonitorBus() { return TheChannel().bus; }
sim::WireLog& MonitorWireLog() { return TheChannel().log; }

}  // namespace vrdx4::soak

#define SOAK_EXPORT __attribute__((visibility("default")))

extern "C" {

SOAK_EXPORT int32_t DvReleaseEx(int32_t selector) { return vrdx4::soak::MonitorBus().ReleaseEx(selector); }

SOAK_EXPORT int32_t DvFindEx(int32_t selector) { return vrdx4::soak::MonitorBus().FindEx(selector); }

SOAK_EXPORT int32_t DvRetrieveEx(int32_t selector, int32_t index, int32_t* deviceHandle) {
    return vrdx4::soak::MonitorBus().RetrieveEx(selector, index, deviceHandle);
}

SOAK_EXPORT int32_t DvGetNumDevices(int32_t* count) { return vrdx4::soak::MonitorBus().GetNumDevices(count); }

SOAK_EXPORT int32_t DvGetFeatureArray(int32_t deviceHandle, int32_t* page, int32_t* code, uint8_t* buffer,
                                      int32_t* length) {
    return vrdx4::soak::MonitorBus().GetFeatureArray(deviceHandle, page, code, buffer, length);
}

SOAK_EXPORT int32_t DvSetFeatureArray(int32_t deviceHandle, int32_t* page, int32_t* code, uint8_t* buffer,
                                      int32_t* length) {
    return vrdx4::soak::MonitorBus().SetFeatureArray(deviceHandle, page, code, buffer, length);
}
}
