#include "device_release.h"

#include <array>
#include <span>

#include "registry/device_registry.h"
#include "transport/gateway.h"

namespace vrdx4 {
namespace {

constexpr int32_t kMonitorSelector = 2;

// The control-return write: on the monitor channel the PIN travels in the array's prefix, on the
// serial line it is also the payload.
void GiveBackControl(DeviceHandle handle, const CVRDX4Control& device) {
    const uint16_t pin = device.controlPin.load();
    if (pin == 0) {
        return;
    }
    const std::array<uint8_t, 2> pinPayload{static_cast<uint8_t>(pin >> 8), static_cast<uint8_t>(pin & 0xFF)};
    std::span<const uint8_t> payload;
    if (device.commPath == kCommSerial) {
        payload = pinPayload;
    }
    WriteCommand(handle, kPageUnit, kCodeControlPin, payload);
}

}  // namespace

void ReleaseFoundDevices() {
    DeviceRegistry& registry = Registry();
    const size_t count = registry.FoundCount();
    for (size_t index = 0; index < count; ++index) {
        const DeviceHandle handle = static_cast<DeviceHandle>(index);
        if (DevicePtr device = registry.LookupDevice(handle)) {
            GiveBackControl(handle, *device);
        }
        registry.DetachFound(index);
    }
    registry.ClearFound();
}

void ReleaseRegisteredDevices() {
    DeviceRegistry& registry = Registry();
    const size_t count = registry.RegisteredCount();
    for (size_t index = 0; index < count; ++index) {
        const DeviceHandle handle = kFirstRegisteredHandle + static_cast<DeviceHandle>(index);
        if (DevicePtr device = registry.LookupDevice(handle)) {
            GiveBackControl(handle, *device);
        }
    }
    registry.ClearRegistered();
}

void UnloadDevices() {
    ReleaseFoundDevices();
    ReleaseRegisteredDevices();
    GetPlatform().monitor.ReleaseEx(kMonitorSelector);
}

}  // namespace vrdx4
