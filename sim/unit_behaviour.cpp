/*
 * Gives the model its write duration, then installs its identity, measurement and data set
 * behaviour, all from one UnitSettings.
 */
#include "unit_behaviour.h"

#include <chrono>

namespace vrdx4::sim {

void InstallUnitBehaviour(DeviceModel& model, const UnitSettings& settings) {
    model.SetWriteDuration(std::chrono::milliseconds(settings.writeDurationMs));
    InstallIdentityBehaviour(model, settings);
    InstallMeasurementBehaviour(model, settings);
    InstallDataSetBehaviour(model, settings);
}

}  // namespace vrdx4::sim
