/*
 * Gives each serial unit a new pseudo-terminal and publishes its path in the environment variable
 * of its port; the destructor removes the variables.
 */
#include "serial_units.h"

#include <cstdlib>
#include <string>

namespace vrdx4::soak {
namespace {

constexpr int kPorts = 5;

std::string PortVariable(int port) { return "LIBSERIAL_PORT" + std::to_string(port); }

}  // namespace

SerialUnits::~SerialUnits() {
    terminals_.clear();
    for (int port = 0; port < kPorts; ++port) unsetenv(PortVariable(port).c_str());
}

bool SerialUnits::Renew() {
    terminals_.clear();
    // Every port is first pointed at a missing path, so a port without a unit, or one after a
    // failed terminal, keeps no stale path.
    for (int port = 0; port < kPorts; ++port) setenv(PortVariable(port).c_str(), "/nonexistent/vrdx4-soak-port", 1);
    for (SoakDevice* unit : units_) {
        terminals_.push_back(std::make_unique<sim::PtyUnit>(unit->model, sim::PtyUnit::Options{}));
        if (!terminals_.back()->ok()) return false;
        setenv(PortVariable(unit->port).c_str(), terminals_.back()->slavePath().c_str(), 1);
    }
    return true;
}

}  // namespace vrdx4::soak
