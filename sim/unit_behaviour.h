#pragma once

#include <array>
#include <cstdint>

#include "device_model.h"

namespace vrdx4::sim {

// What a simulated unit sees and how it behaves, within what the unit's command set leaves to it.
struct UnitSettings {
    // The patch in front of the colour sensor, CIE 1931 XYZ in cd/m2: by default a D65 white of
    // 120 cd/m2 (x 0.3127, y 0.3290).
    std::array<double, 3> patchXyz{114.05, 120.0, 130.67};
    // Relative noise of every reading (standard deviation; 0 for exact readings).
    double noise = 0.002;
    // Illuminance at the front and the upper sensor, lux.
    double frontLux = 320.0;
    double upperLux = 480.0;
    // Distance of the person in front of the presence sensor, mm (0: nobody there).
    uint32_t presenceDistanceMm = 650;
    // How long each write runs before the unit reports it completed.
    uint32_t writeDurationMs = 5;
    // How long the colour sensor warms up after the unit starts or is reset.
    uint32_t warmUpMs = 3000;
    // Seed of the noise, so that runs can be repeated.
    uint32_t seed = 1;
};

// Makes the model behave as a whole sensor unit, or a whole TQ580 device, behind every command:
// its identity, control and EEPROM, its measurements and its data sets. Without it a model is a
// plain register file, as the library's unit tests want it.
void InstallUnitBehaviour(DeviceModel& model, const UnitSettings& settings);

// When the colour sensor last started warming up (the unit's start, or a reset of target 0 or 1):
// a value of the model under this key, milliseconds of the steady clock, little-endian; not kept
// in the state file.
inline constexpr const char* kWarmUpStartKey = "~warm-up-start";
void StartWarmingUp(DeviceModel& model);

// The three parts of the behaviour, one file each.
void InstallIdentityBehaviour(DeviceModel& model, const UnitSettings& settings);     // unit_identity.cpp
void InstallMeasurementBehaviour(DeviceModel& model, const UnitSettings& settings);  // unit_measurements.cpp
void InstallDataSetBehaviour(DeviceModel& model, const UnitSettings& settings);      // unit_data_sets.cpp

}  // namespace vrdx4::sim
