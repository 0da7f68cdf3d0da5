#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "device_model.h"

namespace vrdx4::sim {

// A fault as a user writes it: KIND[=VALUE][@PAGE:CODE[:read|write]][*TIMES], e.g. "no-reply@ff10:03",
// "zeros-ahead=600@ff10:03:read*1", "vanish=2000*1". Numbers are decimal or 0x-prefixed hex; PAGE
// and CODE are hex. Without *TIMES the fault applies to every matching exchange.
struct FaultRequest {
    // Exactly one of the two kinds.
    std::optional<Fault> deviceFault;
    std::optional<LineFault> lineFault;
    uint32_t amount = 0;
    FaultMatch match;
    int times = -1;
};

std::optional<FaultRequest> ParseFaultRequest(std::string_view text, std::string& error);
// Several faults separated by ';'.
std::optional<std::vector<FaultRequest>> ParseFaultRequests(std::string_view text, std::string& error);

void Inject(DeviceModel& model, const FaultRequest& fault);

// The kinds, for help texts: the device's own faults, and the faults of a serial line.
const char* DeviceFaultKinds();
const char* LineFaultKinds();

}  // namespace vrdx4::sim
