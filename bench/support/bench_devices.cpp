/*
 * Puts units straight into the registry's two tables and takes them out again. Each adder builds a
 * device on the platform from GetPlatform() and gives it a pin and a sensor mode before it is
 * appended, so nobody finds it in a table without them.
 */
#include "bench_devices.h"

#include <memory>

#include "registry/device_release.h"
#include "transport/serial_control.h"
#include "transport/usb_control.h"

namespace vrdx4::bench {
namespace {

DevicePtr WithControl(DevicePtr device) {
    device->controlPin.store(kHeldPin);
    device->sensorMode.store(1);
    return device;
}

}  // namespace

DeviceHandle AddRegisteredMonitorUnit(int32_t monitorDeviceHandle) {
    return Registry().AppendRegistered(
        WithControl(std::make_shared<CVRDX4ControlUSB>(GetPlatform(), monitorDeviceHandle)));
}

DeviceHandle AddFoundSerialUnit(int32_t port) {
    const Platform& platform = GetPlatform();
    int32_t portHandle = -1;
    // Open reports success as 1, not 0; on another result no device is built and the tables stay
    // as they were.
    if (platform.serial.Open(port, &portHandle) != 1) return kNoDevice;
    return Registry().AppendFound(WithControl(std::make_shared<CVRDX4ControlSerial>(platform, portHandle)));
}

void RemoveAllDevices() {
    ReleaseFoundDevices();
    ReleaseRegisteredDevices();
}

}  // namespace vrdx4::bench
