/*
 * Puts simulated units into the device tables as if they had been found or registered, and hands
 * back the handle, the model behind it and the handle used on the wire. A test adds a unit, may
 * then give it control, and afterwards reads the shared wire log for what its call sent.
 */
#include "device_test.h"

#include "transport/command_address.h"
#include "transport/serial_control.h"
#include "transport/usb_control.h"

namespace vrdx4::test {

DeviceTest::Added DeviceTest::AddMonitorUnit(DeviceKind kind, bool registered) {
    auto model = std::make_shared<DeviceModel>(kind);
    const int32_t monitorHandle = Fake().monitor.Attach(model);
    auto device = std::make_shared<CVRDX4ControlUSB>(GetPlatform(), monitorHandle);
    device->isSensorUnit.store(kind == DeviceKind::SensorUnit ? 1 : 0);
    const DeviceHandle handle = registered ? Registry().AppendRegistered(device) : Registry().AppendFound(device);
    return {handle, model, monitorHandle};
}

DeviceTest::Added DeviceTest::AddSerialUnit(int32_t port) {
    auto model = std::make_shared<DeviceModel>(DeviceKind::SensorUnit);
    Fake().serial.Attach(port, model);
    int32_t portHandle = -1;
    EXPECT_EQ(Fake().serial.Open(port, &portHandle), 1);
    const DeviceHandle handle =
        Registry().AppendFound(std::make_shared<CVRDX4ControlSerial>(GetPlatform(), portHandle));
    return {handle, model, portHandle};
}

void DeviceTest::HoldControl(const Added& device, uint16_t pin) {
    device.model->SetNextPin(pin);
    // Issue the PIN on the model side without a logged exchange.
    device.model->HandleRead(kPageUnit, kCodeControlPin, 2, std::nullopt);
    // The library's object must hold the same PIN as the model. Clearing the log last keeps this
    // setup out of the exchanges a test counts.
    Registry().LookupDevice(device.handle)->controlPin.store(pin);
    Fake().log.Clear();
}

sim::WireEntry DeviceTest::OnlyExchange() {
    const auto entries = Fake().log.Entries();
    EXPECT_EQ(entries.size(), 1u);
    // The size check is not fatal, so an empty log must not reach front().
    return entries.empty() ? sim::WireEntry{} : entries.front();
}

}  // namespace vrdx4::test
