/*
 * Reads and sets the sensor mode, 0 or 1, by one of two routes: devices for which IsSensorUnit
 * returns 1 use the unit's command path, others raw access to a TQ580 page. A successful set also
 * updates the cached mode.
 */
#include "commands/sensor_mode.h"

#include <array>

#include "VRDX4.h"
#include "commands/command_table.h"
#include "registry/call_frame.h"
#include "transport/gateway.h"

namespace vrdx4 {
namespace {

// A TQ580 device needs this long to settle after its mode was written.
constexpr uint32_t kTq580ModeSettleMs = 3000;

}  // namespace

int32_t GetSensorMode(CVRDX4Control* device, int32_t* mode) {
    if (!mode) {
        return VRDX4_ERR_FAIL;
    }
    *mode = 0;
    std::array<uint8_t, 2> payload{};
    const int32_t result = IsSensorUnit(device) == 1 ? ReadCommand(device, kPageUnitMode, kCodeUnitSensorMode, payload)
                                                     : RawRead(device, kPageTq580Mode, kCodeTq580SensorMode, payload);
    // Any non-zero low byte counts as mode 1; on failure the output keeps the 0 set above.
    if (result == 0) {
        *mode = payload[0] != 0 ? 1 : 0;
    }
    return result;
}

int32_t SetSensorMode(CVRDX4Control* device, int32_t mode) {
    if (mode != 0 && mode != 1) {
        return VRDX4_ERR_PARAM;
    }
    const std::array<uint8_t, 2> payload{static_cast<uint8_t>(mode), 0};
    if (IsSensorUnit(device) == 1) {
        const int32_t result = WriteWithCompletion(device, kPageUnitMode, kCodeUnitSensorMode, payload);
        // The cache follows the device only after success, so a failed write keeps the former mode
        // there.
        if (result == VRDX4_OK) {
            SetCachedSensorMode(device, mode);
        }
        return result;
    }
    const int32_t result = RawWrite(device, kPageTq580Mode, kCodeTq580SensorMode, payload);
    // The wait runs even after a failed write and comes before the cache update, so this route
    // holds the caller for three seconds.
    GetPlatform().clock.SleepMs(kTq580ModeSettleMs);
    if (result == 0) {
        SetCachedSensorMode(device, mode);
    }
    return result;
}

}  // namespace vrdx4

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetSensorMode(int32_t handle, int32_t* mode) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetSensorMode(device, mode); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetSensorMode(int32_t handle, int32_t mode) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::SetSensorMode(device, mode); });
}
}
