#pragma once

#include "monitor_bus.h"
#include "wire_log.h"

namespace vrdx4::soak {

// The monitor channel of this process. The soak defines the monitor library's six functions itself,
// answered by this bus, so that it holds every monitor device's model: the simulator's truth, and
// the place to inject faults at any moment.
sim::SimulatedMonitorBus& MonitorBus();
// Every exchange the bus answered; cleared now and then so that it does not grow without end.
sim::WireLog& MonitorWireLog();

}  // namespace vrdx4::soak
