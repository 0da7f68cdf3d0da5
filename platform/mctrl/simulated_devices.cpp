#include "mctrl/simulated_devices.h"

namespace mctrl {

std::vector<std::shared_ptr<vrdx4::sim::DeviceModel>> ParseSimulatedDevices(std::string_view list) {
    std::vector<std::shared_ptr<vrdx4::sim::DeviceModel>> devices;
    while (!list.empty()) {
        const size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        if (name == "unit") {
            devices.push_back(std::make_shared<vrdx4::sim::DeviceModel>(vrdx4::sim::DeviceKind::SensorUnit));
        } else if (name == "tq580") {
            devices.push_back(std::make_shared<vrdx4::sim::DeviceModel>(vrdx4::sim::DeviceKind::Tq580));
        }
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    }
    return devices;
}

}  // namespace mctrl
