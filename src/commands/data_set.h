#pragma once

#include "transport/device_control.h"

namespace vrdx4 {

// The two colour data sets of the unit; many items exist once in each, under different codes.
enum class DataSet { Factory, User };

// The set the device's high-level calls work on: Factory unless the user set was selected (and
// Factory for a device that names nothing).
DataSet ChosenDataSet(const CVRDX4Control* device);

}  // namespace vrdx4
