#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "fault_request.h"
#include "soak_device.h"

namespace vrdx4::soak {

// How a call's first exchange goes: a read without completion polling, a read that a TQ580 device
// follows with polling, a raw read, or a write (polled on the monitor channel, acknowledged in its
// reply on the serial line).
enum class FirstExchange { Read, PolledRead, RawRead, Write };

// One fault for the next exchange on a device, injected with sim::Inject: the device's own, or
// (serial only) the line's.
using FaultChoice = sim::FaultRequest;

// Only faults that end within the exchange are chosen: none that leaves the line waiting out its 30 s.
FaultChoice RandomFault(Transport transport, std::mt19937& random);
std::string FaultName(const FaultChoice& fault);

// The result the call must give when the fault meets its first exchange. `lastCommandFailed` is the
// device's last-command status before the call, which a TQ580 device's polling reads back after a
// failed transfer.
int32_t ExpectedResult(Transport transport, FirstExchange first, const FaultChoice& fault, bool lastCommandFailed);

}  // namespace vrdx4::soak
