#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "device_model.h"

namespace vrdx4::sim::tool {

// One --line-fault option: KIND[=AMOUNT][@PAGE:CODE[:read|write]][*TIMES], e.g. "zeros-ahead=600",
// "other-command=0x02@ff10:03:read", "late=31000*1". Numbers are decimal or 0x-prefixed hex; PAGE and
// CODE are hex. Without *TIMES the fault applies to every matching exchange.
struct LineFaultOption {
    LineFault fault;
    uint32_t amount = 0;
    FaultMatch match;
    int times = -1;
};

std::optional<LineFaultOption> ParseLineFault(std::string_view text, std::string& error);

// The kinds, as the option names them, for --help.
const char* LineFaultKinds();

}  // namespace vrdx4::sim::tool
