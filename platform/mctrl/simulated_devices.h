#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "device_model.h"

namespace mctrl {

// A simulated device and the file that keeps its state ("" for none).
struct SimulatedDevice {
    std::shared_ptr<vrdx4::sim::DeviceModel> model;
    std::string statePath;
};

// The devices the environment asks for: LIBMCTRL_SIMULATE names them ("unit" or "tq580", separated
// by commas; unknown names are skipped). LIBMCTRL_PATCH, LIBMCTRL_NOISE, LIBMCTRL_SEED,
// LIBMCTRL_WRITE_MS and LIBMCTRL_WARM_UP_MS set their behaviour, LIBMCTRL_FAULTS their faults
// (';'-separated), LIBMCTRL_STATE the state files (StatePath).
// A setting that cannot be read is reported on standard error and left at its default.
std::vector<SimulatedDevice> SimulatedDevicesFromEnvironment();

// Where the number-th device of a kind keeps its state, so that no device ever loads another
// kind's: FILE, FILE.2, ... for units; FILE.tq580, FILE.tq580.2, ... for TQ580 devices.
std::string StatePath(const std::string& file, vrdx4::sim::DeviceKind kind, size_t number);

// The names alone, as LIBMCTRL_SIMULATE lists them.
std::vector<std::shared_ptr<vrdx4::sim::DeviceModel>> ParseSimulatedDevices(std::string_view list);

}  // namespace mctrl
