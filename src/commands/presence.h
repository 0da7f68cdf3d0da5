/*
 * Declares the device-level calls for the human-presence sensor that the exports pass on to; each
 * returns a result code, and the getters deliver their values through pointers.
 */
#pragma once

#include <cstdint>

#include "VRDX4.h"
#include "transport/device_control.h"

// The human-presence sensor. One function per VRDX4C_ export, on the device its call resolved
// (null when the device named nothing).
namespace vrdx4 {

int32_t GetHumanDetectOnOff(CVRDX4Control* device, int32_t* flag);
int32_t SetHumanDetectOnOff(CVRDX4Control* device, int32_t flag);
// Delivers 0 to 3, or 0xFFFF after a failed read or an unexpected value.
int32_t GetHumanDetectStatus(CVRDX4Control* device, int32_t* status);
int32_t GetHumanDetectMode(CVRDX4Control* device, int32_t* mode);
int32_t SetHumanDetectMode(CVRDX4Control* device, int32_t mode);
// Unlike the other getters here, the correction getters accept null for either word.
int32_t GetHumanDetectCorrectionShort(CVRDX4Control* device, uint16_t* first, uint16_t* second);
int32_t SetHumanDetectCorrectionShort(CVRDX4Control* device, uint16_t first, uint16_t second);
int32_t GetHumanDetectCorrectionLong(CVRDX4Control* device, uint16_t* first, uint16_t* second);
int32_t SetHumanDetectCorrectionLong(CVRDX4Control* device, uint16_t first, uint16_t second);
// Start a measurement before reading its result; the result call does not start one itself.
int32_t StartHumanDetectMeasureVolt(CVRDX4Control* device);
int32_t GetHumanDetectResultVolt(CVRDX4Control* device, uint16_t* volt);
int32_t StartHumanDetectMeasureDistance(CVRDX4Control* device);
int32_t GetHumanDetectResultDistance(CVRDX4Control* device, uint16_t* distance);

}  // namespace vrdx4
