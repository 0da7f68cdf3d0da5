#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "device_model.h"

namespace mctrl {

// Parses the device list of LIBMCTRL_SIMULATE: names separated by commas, each "unit" (a sensor
// unit) or "tq580". Unknown names are skipped.
std::vector<std::shared_ptr<vrdx4::sim::DeviceModel>> ParseSimulatedDevices(std::string_view list);

}  // namespace mctrl
