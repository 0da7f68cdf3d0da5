#pragma once

#include <string>

namespace vrdx4ctl {

// Holds the simulated unit's state file (statePath, or nothing when null or empty) for the rest
// of the run, waiting for another run that holds it; the stop signals end the wait.
void LockSimulatedState(const char* statePath);

}  // namespace vrdx4ctl
