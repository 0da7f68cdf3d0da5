#pragma once

#include <cstdint>

#include "VRDX4.h"
#include "transport/device_control.h"

// The colour sensor's state: identity, arm, jig mode, warming-up. One function per VRDX4C_ export, on the device its
// call resolved (null when the device named nothing).
namespace vrdx4 {

int32_t GetColorSensorSerialNumber(CVRDX4Control* device, char* serial);
int32_t GetColorSensorFirmVersion(CVRDX4Control* device, char* version);
int32_t GetColorSensorStatus(CVRDX4Control* device, int32_t* status);
int32_t SetColorSensorStatus(CVRDX4Control* device, int32_t status);
int32_t GetArmMoveCounter(CVRDX4Control* device, uint32_t* count);
int32_t SetArmMoveCounter(CVRDX4Control* device, uint32_t count);
int32_t GetOrbitWarmingUp(CVRDX4Control* device, int32_t* warmingUp);
int32_t SetOrbitWarmingUp(CVRDX4Control* device, int32_t warmingUp);
int32_t GetColorSensorJiguMode(CVRDX4Control* device, int32_t* jigMode);
int32_t SetColorSensorJiguMode(CVRDX4Control* device, int32_t jigMode);

}  // namespace vrdx4
