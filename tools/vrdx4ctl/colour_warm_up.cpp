#include "colour_warm_up.h"

#include "VRDX4.h"
#include "call_log.h"

namespace vrdx4ctl {

void WarnWhileColourSensorWarmsUp(int32_t handle) {
    static bool asked = false;
    if (asked || !call_log::WarningsShown()) return;
    asked = true;
    int32_t warmingUp = 0;
    const int32_t result = VRDX4_GetColorSensorWarmingUp(handle, &warmingUp);
    call_log::Call("Reading whether the colour sensor warms up", result);
    if (result == VRDX4_OK && warmingUp != 0)
        call_log::Warn("the colour sensor is still warming up; its readings drift until it is done");
}

}  // namespace vrdx4ctl
