#include "registry/registration.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "VRDX4.h"
#include "commands/command_table.h"
#include "commands/sensor_mode.h"
#include "common/no_destructor.h"
#include "registry/model_name.h"
#include "transport/command_address.h"
#include "transport/gateway.h"
#include "transport/usb_control.h"

namespace vrdx4 {
namespace {

constexpr int32_t kAnySelector = -1;
constexpr size_t kPinPrefixSize = 2;
constexpr uint8_t kTq580CapabilityBit = 0x02;

// True when the monitor library does not list the device now, or cannot say. The list is read up
// to the device's own entry.
bool DeviceAbsent(int32_t monitorDeviceHandle) {
    MonitorChannel& monitor = GetPlatform().monitor;
    int32_t attached = 0;
    if (monitor.GetNumDevices(&attached) < 0) {
        return true;
    }
    for (int32_t index = 0; index < attached; ++index) {
        int32_t listed = 0;
        monitor.RetrieveEx(kAnySelector, index, &listed);
        if (listed == monitorDeviceHandle) {
            return false;
        }
    }
    return true;
}

// Every device the monitor library lists now, sorted; nullopt when it cannot say.
std::optional<std::vector<int32_t>> ListedDevices() {
    MonitorChannel& monitor = GetPlatform().monitor;
    int32_t attached = 0;
    if (monitor.GetNumDevices(&attached) < 0) {
        return std::nullopt;
    }
    std::vector<int32_t> listed;
    listed.reserve(static_cast<size_t>(std::max(attached, 0)));
    for (int32_t index = 0; index < attached; ++index) {
        int32_t device = 0;
        monitor.RetrieveEx(kAnySelector, index, &device);
        listed.push_back(device);
    }
    std::sort(listed.begin(), listed.end());
    return listed;
}

// Page, code and length are copied into locals because the monitor call takes them by address. A
// negative result means failure, which is why the callers test for >= 0.
int32_t ReadFeature(int32_t monitorDeviceHandle, uint8_t code, std::span<uint8_t> array) {
    int32_t page = kPageUnit;
    int32_t featureCode = code;
    int32_t length = static_cast<int32_t>(array.size());
    return GetPlatform().monitor.GetFeatureArray(monitorDeviceHandle, &page, &featureCode, array.data(), &length);
}

// One read of the device list, matched against every registered device; the later entries move
// down in place of those removed.
void PurgeVanishedDevices() {
    const auto listed = ListedDevices();
    Registry().RemoveRegisteredWhere([&](const CVRDX4Control& device) {
        return !listed || !std::binary_search(listed->begin(), listed->end(), device.deviceId);
    });
}

bool IsRegistered(int32_t monitorDeviceHandle) { return GetHandleIndex(monitorDeviceHandle) != -1; }

}  // namespace

bool IsValidSensorUnitHandle(int32_t monitorDeviceHandle) {
    if (DeviceAbsent(monitorDeviceHandle)) {
        return false;
    }
    // The array is 34 bytes: the name starts after the two-byte prefix, which must be cut off
    // before the comparison.
    std::array<uint8_t, kPinPrefixSize + kModelNameFieldSize> array{};
    return ReadFeature(monitorDeviceHandle, kCodeModelName, array) >= 0 &&
           IsUnitModelName(std::span(array).subspan(kPinPrefixSize));
}

bool IsValidTq580Handle(int32_t monitorDeviceHandle) {
    if (DeviceAbsent(monitorDeviceHandle)) {
        return false;
    }
    // No prefix is skipped here; the first byte holds the capabilities. A value of 0x06 passes the
    // 0x02 test, 0x05 does not.
    std::array<uint8_t, 2> capabilities{};
    return ReadFeature(monitorDeviceHandle, kCodeCapabilities, capabilities) >= 0 &&
           (capabilities[0] & kTq580CapabilityBit) != 0;
}

int32_t RegisterHandle(int32_t monitorDeviceHandle) {
    // Two registrations never interleave: a purge must not remove by a position that another
    // one has just shifted, nor a registration read its device under a handle that moved.
    static platform::NoDestructor<std::mutex> registering;  // still there for calls made during exit
    const std::lock_guard oneRegistration(registering.get());
    // Both tests run every time, the sensor unit's first.
    const bool unitBefore = IsValidSensorUnitHandle(monitorDeviceHandle);
    const bool tq580Before = IsValidTq580Handle(monitorDeviceHandle);
    if (!unitBefore && !tq580Before) {
        return VRDX4_ERR_FAIL;
    }
    PurgeVanishedDevices();
    if (IsRegistered(monitorDeviceHandle)) {
        return VRDX4_ERR_ALREADY;
    }
    // This second pair of answers, not the first, sets the flag below. A handle that passes both
    // tests is treated as a sensor unit.
    const bool isUnit = IsValidSensorUnitHandle(monitorDeviceHandle);
    const bool isTq580 = IsValidTq580Handle(monitorDeviceHandle);
    if (!isUnit && !isTq580) {
        return VRDX4_ERR_FAIL;
    }
    auto device = std::make_shared<CVRDX4ControlUSB>(GetPlatform(), monitorDeviceHandle);
    // Set before the append, since other threads can reach the device as soon as it is in the
    // table. The flag starts at 1, and a TQ580 left that way would be asked for its status through
    // the sensor unit's command.
    device->isSensorUnit.store(isUnit ? 1 : 0);
    if (Registry().AppendRegistered(device) == kNoDevice) {
        return VRDX4_ERR_FAIL;  // the library is being unloaded
    }
    int32_t mode = 0;
    // The entry stays registered even when this read fails; the cache then holds mode 0 and the
    // caller gets a distinct result.
    if (GetSensorMode(device.get(), &mode) != VRDX4_OK) {
        SetCachedSensorMode(device.get(), 0);
        return kRegisteredWithoutSensorMode;
    }
    SetCachedSensorMode(device.get(), mode);
    return VRDX4_OK;
}

DeviceHandle GetHandleIndex(int32_t monitorDeviceHandle) {
    // The search runs on a snapshot without the lock held, so the position it finds is only as
    // current as that copy.
    const auto registered = Registry().Registered();
    for (size_t index = 0; index < registered.size(); ++index) {
        if (registered[index] && registered[index]->deviceId == monitorDeviceHandle) {
            return kFirstRegisteredHandle + static_cast<DeviceHandle>(index);
        }
    }
    return -1;
}

}  // namespace vrdx4
