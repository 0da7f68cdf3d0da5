#pragma once

#include <cstdint>

namespace vrdx4ctl {

// Before the run's first colour measurement: a warning line while the colour sensor still warms
// up, when warnings are shown (call_log.h). Asks the unit only then.
void WarnWhileColourSensorWarmsUp(int32_t handle);

}  // namespace vrdx4ctl
