#include "unit_behaviour.h"

namespace vrdx4::sim {

// The measuring sensors, one file each; a TQ580 device measures as a sensor unit does.
void InstallColourSensorBehaviour(DeviceModel& model, const UnitSettings& settings);  // unit_colour.cpp
void InstallAmbientBehaviour(DeviceModel& model, const UnitSettings& settings);       // unit_ambient.cpp

void InstallMeasurementBehaviour(DeviceModel& model, const UnitSettings& settings) {
    InstallColourSensorBehaviour(model, settings);
    InstallAmbientBehaviour(model, settings);
}

}  // namespace vrdx4::sim
