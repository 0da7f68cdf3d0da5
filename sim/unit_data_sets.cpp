#include "unit_behaviour.h"

namespace vrdx4::sim {

void InstallDataSetBehaviour(DeviceModel&, const UnitSettings&) {}

}  // namespace vrdx4::sim
