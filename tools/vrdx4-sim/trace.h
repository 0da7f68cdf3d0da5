#pragma once

#include <string>

#include "device_model.h"
#include "line_faults.h"

namespace vrdx4::sim {

// One exchange as a readable line: page, code, direction, PIN, payload, and the reply's status and
// payload, with the line fault that shaped it.
std::string DescribeExchange(const Bytes& request, const LineDelivery& reply);

// The marker of a fault that fired: its kind and the exchange it changed.
std::string DescribeFault(const FiredFault& fired);

}  // namespace vrdx4::sim
