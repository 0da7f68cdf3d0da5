#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "device_model.h"

namespace vrdx4::soak {

// What the library must report for a device, read from the simulated device's own registers.
struct Identity {
    std::string serialNumber;
    std::string modelName;
};
Identity IdentityOf(const sim::DeviceModel& model);
std::array<int32_t, 2> FirmwareOf(const sim::DeviceModel& model);
int32_t SensorModeOf(const sim::DeviceModel& model);
int32_t FrontRangeOf(const sim::DeviceModel& model);
// The last measurements the device made, as its result records hold them.
std::array<double, 3> LastXyzOf(const sim::DeviceModel& model);
double LastFrontLuxOf(const sim::DeviceModel& model);
// The user data set's description and correction day.
std::string UserDescriptionOf(const sim::DeviceModel& model);
std::array<int32_t, 3> UserCorrectionDayOf(const sim::DeviceModel& model);

}  // namespace vrdx4::soak
