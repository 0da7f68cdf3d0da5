#pragma once

#include <memory>
#include <string>

#include "monitor_bus.h"
#include "registry/device_registry.h"
#include "serial_ports.h"
#include "virtual_clock.h"

namespace vrdx4::test {

using sim::Bytes;
using sim::DeviceKind;
using sim::DeviceModel;
using sim::Direction;
using sim::Fault;
using sim::FaultMatch;

// The in-process platform the unit tests run on: a simulated monitor bus and serial ports that
// share one wire log, and a virtual clock.
struct TestPlatform {
    sim::WireLog log;
    sim::SimulatedMonitorBus monitor{log};
    sim::SimulatedSerialPorts serial{log};
    VirtualClock clock;

    void Reset() {
        log.Clear();
        monitor.Clear();
        serial.Clear();
        clock.Reset();
    }
};

TestPlatform& Fake();

// "10 FF 01" -> {0x10, 0xFF, 0x01}
Bytes Hex(const std::string& text);

}  // namespace vrdx4::test
