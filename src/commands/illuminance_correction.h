#pragma once

#include <cstdint>

#include "transport/device_control.h"

namespace vrdx4 {

// One correction point, by its code: an illuminance in integer and hundredths and a voltage
// reading. Both refuse to run in sensor mode 0. The read leaves null or unread outputs untouched;
// the write takes the low 16 bits of the voltage and refuses an illuminance the record cannot hold
// (VRDX4_ERR_PARAM).
int32_t ReadIlluminanceCorrectionPoint(uint8_t code, CVRDX4Control* device, double* lux, uint16_t* volt);
int32_t WriteIlluminanceCorrectionPoint(uint8_t code, CVRDX4Control* device, double lux, uint32_t volt);

}  // namespace vrdx4
