#pragma once

namespace vrdx4::bench {

// How n threads that share nothing scale on this machine: the rounds per second of n threads
// together over n times those of one, for a round like a call's own work (a small heap block
// filled and freed, a little arithmetic). Frequency boost and cores that share their execution
// units keep it below 1 on many machines, whatever the code. Measured once per thread count.
double MachineScaling(int threads);

}  // namespace vrdx4::bench
