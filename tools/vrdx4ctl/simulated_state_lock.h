#pragma once

#include <string>

namespace vrdx4ctl {

// Holds the simulated devices' state files (those named after statePath; nothing when it is null
// or empty) for the rest of the run, waiting for another run that holds them; the stop signals end
// the wait.
void LockSimulatedState(const char* statePath);

}  // namespace vrdx4ctl
