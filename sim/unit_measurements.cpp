#include "unit_behaviour.h"

namespace vrdx4::sim {

void InstallMeasurementBehaviour(DeviceModel&, const UnitSettings&) {}

}  // namespace vrdx4::sim
