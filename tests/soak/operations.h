#pragma once

#include <random>
#include <span>

#include "operation_run.h"

namespace vrdx4::soak {

// An application's use of one feature, with the call under test and the checks of its outcome.
struct Operation {
    const char* name;
    void (*run)(OperationRun& run, std::mt19937& random);
};

std::span<const Operation> Operations();

// Takes control of the device, taking it back first from an object that is gone.
bool EnsureControl(OperationRun& run);
// A plain identity read that must succeed and carry the device's firmware version.
void ReadFirmwareOnce(OperationRun& run);

}  // namespace vrdx4::soak
