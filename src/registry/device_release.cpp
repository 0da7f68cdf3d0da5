#include "registry/device_release.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "registry/busy_lock.h"
#include "registry/device_registry.h"
#include "transport/gateway.h"
#include "transport/serial_control.h"

namespace vrdx4 {
namespace {

constexpr int32_t kMonitorSelector = 2;

// How long the unload waits, all devices together, for calls still running on them.
constexpr int kUnloadClaimTries = 25;

// At process exit a reply has this long to come; there is no one left to wait for a late one.
constexpr int32_t kExitReplyTimeoutMs = 1000;

// The control-return write's payload: empty on the monitor channel, where the PIN travels in the
// array's prefix; the PIN itself on the serial line, where it also travels in the header.
std::span<const uint8_t> GiveBackPayload(const CVRDX4Control& device, std::array<uint8_t, 2>& pinBytes) {
    const uint16_t pin = device.controlPin.load();
    pinBytes = {static_cast<uint8_t>(pin >> 8), static_cast<uint8_t>(pin & 0xFF)};
    return device.commPath == kCommSerial ? std::span<const uint8_t>(pinBytes) : std::span<const uint8_t>();
}

void GiveBackControl(CVRDX4Control& device) {
    if (device.controlPin.load() == 0) {
        return;
    }
    std::array<uint8_t, 2> pinBytes{};
    if (WriteCommand(&device, kPageUnit, kCodeControlPin, GiveBackPayload(device, pinBytes)) == 0) {
        device.controlPin.store(0);
    }
}

// Gives back, disconnects and drops each device in order, so that its port is closed before the
// next one is released; a call still running on one finishes on it, on a closed line.
void Release(std::vector<DevicePtr> devices) {
    for (DevicePtr& device : devices) {
        GiveBackControl(*device);
        device->Disconnect();
        device.reset();
    }
}

void ReleaseClaimingEach(std::vector<DevicePtr> devices, int& triesLeft) {
    Clock& clock = GetPlatform().clock;
    for (DevicePtr& device : devices) {
        std::optional<BusyClaim> claim = TryClaimDevice(device);
        while (!claim && triesLeft > 0) {
            clock.SleepMs(kBusyRetryMs);
            --triesLeft;
            claim = TryClaimDevice(device);
        }
        if (claim) {
            GiveBackControl(*device);
        }
        device->Disconnect();
        claim.reset();
        device.reset();
    }
}

}  // namespace

void ReleaseFoundDevices() { Release(Registry().TakeFound()); }

void ReleaseRegisteredDevices() { Release(Registry().TakeRegistered()); }

void UnloadDevices() {
    int triesLeft = kUnloadClaimTries;
    ReleaseClaimingEach(Registry().TakeFound(), triesLeft);
    ReleaseClaimingEach(Registry().TakeRegistered(), triesLeft);
    GetPlatform().monitor.ReleaseEx(kMonitorSelector);
}

void GiveBackControlAtProcessExit() {
    for (CVRDX4Control* device : Registry().CloseAtProcessExit()) {
        // A flag that is claimed stays so: the thread that claimed it is gone, perhaps mid-exchange.
        if (device->controlPin.load() == 0 || !device->busy.TryClaimWithoutLocking()) {
            continue;
        }
        if (auto* serial = dynamic_cast<CVRDX4ControlSerial*>(device)) {
            serial->SetReplyTimeout(kExitReplyTimeoutMs);
        }
        // The write alone: its reply or status would change nothing now.
        std::array<uint8_t, 2> pinBytes{};
        device->Write(kPageUnit, kCodeControlPin, GiveBackPayload(*device, pinBytes));
    }
}

}  // namespace vrdx4
