#pragma once

#include <gtest/gtest.h>

#include <array>

#include "VRDX4.h"

#include "registry/device_release.h"
#include "transport/gateway.h"
#include "test_platform.h"

namespace vrdx4::test {

// The device a handle names now, for the layers below the exported calls; null when it names
// nothing. The table keeps it alive.
inline CVRDX4Control* Dev(DeviceHandle handle) { return Registry().LookupDevice(handle).get(); }

inline constexpr uint8_t kCodeSomeRead = 0x30;

// One 2-byte read through the gateway, the body of a typical exported call.
inline int32_t ReadOnce(CVRDX4Control* device) {
    std::array<uint8_t, 2> buffer{};
    return ReadCommand(device, kPageUnitMode, kCodeSomeRead, buffer);
}

// Gives each test empty device tables and a fresh simulated platform, and puts devices in the
// tables the way discovery and registration do.
class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override { Fake().Reset(); }
    void TearDown() override {
        ReleaseFoundDevices();
        ReleaseRegisteredDevices();
        Fake().Reset();
    }

    struct Added {
        DeviceHandle handle;
        std::shared_ptr<DeviceModel> model;
        int32_t wireTarget;  // monitor device handle or serial port handle
    };

    Added AddMonitorUnit(DeviceKind kind = DeviceKind::SensorUnit, bool registered = false);
    Added AddSerialUnit(int32_t port = 0);
    // Takes control the way a successful acquire does: the unit issues the PIN, the object keeps it.
    void HoldControl(const Added& device, uint16_t pin = 0x1234);

    static sim::WireEntry OnlyExchange();
    static std::vector<sim::WireEntry> Wire() { return Fake().log.Entries(); }
};

}  // namespace vrdx4::test
