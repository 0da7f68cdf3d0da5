#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "device_model.h"

namespace vrdx4::sim {

// A fault as a user writes it: KIND[=VALUE][@PAGE:CODE[:read|write]][*TIMES], e.g. "no-reply@ff10:03",
// "zeros-ahead=600@ff10:03:read*1", "other-page=ff11", "vanish=2000*1". Pages and codes are hex
// with or without 0x, wherever they stand (after '@', and the values of other-page and
// other-command); milliseconds, byte counts and TIMES are decimal. Without *TIMES the fault applies
// to every matching exchange.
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

// A page or a code: hex digits, with or without 0x.
std::optional<uint32_t> ParseHex(std::string_view text);

std::string_view FaultName(Fault fault);
std::string_view FaultName(LineFault fault);
// The marker of a fault that fired, for a trace: "fault KIND: page PAGE code CODE read|write".
std::string DescribeFault(const FiredFault& fired);

// The kinds, for help texts: the device's own faults, and the faults of a serial line.
const char* DeviceFaultKinds();
const char* LineFaultKinds();

}  // namespace vrdx4::sim
