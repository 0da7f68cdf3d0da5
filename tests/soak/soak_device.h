#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "device_model.h"

namespace vrdx4::soak {

enum class Transport { Monitor, Serial };

// A simulated device under soak and the handle under which the library knows it now. The handle
// changes only between rounds, while the device's worker waits.
struct SoakDevice {
    std::string name;
    Transport transport;
    std::shared_ptr<sim::DeviceModel> model;
    int32_t port = -1;           // serial units
    int32_t monitorHandle = -1;  // monitor devices
    int32_t handle = -1;

    bool IsTq580() const { return model->Kind() == sim::DeviceKind::Tq580; }
};

}  // namespace vrdx4::soak
