#pragma once

#include <memory>
#include <vector>

#include "pty_unit.h"
#include "soak_device.h"

namespace vrdx4::soak {

// The serial units' pseudo-terminals behind ports 0 to 4 (a port without a unit points at nothing).
// Each round serves the same device models on fresh terminals, so that what a terminal keeps of its
// exchanges does not grow through the run.
class SerialUnits {
public:
    explicit SerialUnits(std::vector<SoakDevice*> units) : units_(std::move(units)) {}
    SerialUnits(const SerialUnits&) = delete;
    SerialUnits& operator=(const SerialUnits&) = delete;
    ~SerialUnits();

    // Call while no port is open. False when a terminal could not be made.
    bool Renew();

private:
    std::vector<SoakDevice*> units_;
    std::vector<std::unique_ptr<sim::PtyUnit>> terminals_;
};

}  // namespace vrdx4::soak
