#include "colour_warm_up.h"

#include <atomic>

#include "VRDX4.h"
#include "call_log.h"

namespace vrdx4ctl {

void WarnWhileColourSensorWarmsUp(int32_t handle) {
    // Asked once a run; the web console measures from several threads.
    static std::atomic<bool> asked = false;
    if (!call_log::WarningsShown() || asked.exchange(true)) return;
    int32_t warmingUp = 0;
    const int32_t result = VRDX4_GetColorSensorWarmingUp(handle, &warmingUp);
    call_log::Call("Reading whether the colour sensor warms up", result);
    if (result == VRDX4_OK && warmingUp != 0)
        call_log::Warn("the colour sensor is still warming up; its readings drift until it is done");
}

}  // namespace vrdx4ctl
