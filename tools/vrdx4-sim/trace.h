#pragma once

#include <string>

#include "line_faults.h"

namespace vrdx4::sim {

// One exchange as a readable line: page, code, direction, PIN, payload, and the reply's status and
// payload, with the line fault that shaped it.
std::string DescribeExchange(const Bytes& request, const LineDelivery& reply);

}  // namespace vrdx4::sim
