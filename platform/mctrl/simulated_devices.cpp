/*
 * Builds the simulated devices that the environment describes. Behaviour settings and faults are
 * read first and apply to all devices alike; then each named model gets its behaviour, its saved
 * state and its faults, in that order. State files are kept apart by kind and by position within
 * the kind. Values that cannot be parsed are reported and passed over, so a bad setting does not
 * stop the list from being built.
 */
#include "mctrl/simulated_devices.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "common/environment.h"
#include "fault_request.h"
#include "unit_behaviour.h"
#include "unit_settings_text.h"

namespace mctrl {
namespace {

void Warn(const char* variable, const std::string& problem) {
    std::fprintf(stderr, "libmctrl: %s: %s; the default stays\n", variable, problem.c_str());
}

// A whole-number setting, when the variable is set.
void ReadCount(const char* variable, uint32_t& value) {
    // The value is assigned only after a successful parse, so the caller's default survives both
    // an unset variable and a bad one.
    const std::string text = platform::EnvironmentValue(variable);
    if (text.empty()) return;
    std::string error;
    if (const auto count = vrdx4::sim::ParseCount(text, error)) {
        value = *count;
    } else {
        Warn(variable, error);
    }
}

vrdx4::sim::UnitSettings SettingsFromEnvironment() {
    vrdx4::sim::UnitSettings settings;
    std::string error;
    if (const std::string patch = platform::EnvironmentValue("LIBMCTRL_PATCH"); !patch.empty()) {
        if (const auto xyz = vrdx4::sim::ParsePatch(patch, error)) {
            settings.patchXyz = *xyz;
        } else {
            Warn("LIBMCTRL_PATCH", error);
        }
    }
    if (const std::string noise = platform::EnvironmentValue("LIBMCTRL_NOISE"); !noise.empty()) {
        char* end = nullptr;
        const double value = std::strtod(noise.c_str(), &end);
        // The whole text has to be consumed: "0.5x" leaves end at the x and is refused. The bounds
        // 0 and 1 themselves are accepted.
        if (end != noise.c_str() + noise.size() || value < 0 || value > 1) {
            Warn("LIBMCTRL_NOISE", "a number from 0 to 1 is wanted");
        } else {
            settings.noise = value;
        }
    }
    ReadCount("LIBMCTRL_SEED", settings.seed);
    ReadCount("LIBMCTRL_WRITE_MS", settings.writeDurationMs);
    ReadCount("LIBMCTRL_WARM_UP_MS", settings.warmUpMs);
    return settings;
}

}  // namespace

std::string StatePath(const std::string& file, vrdx4::sim::DeviceKind kind, size_t number) {
    const std::string ofKind = kind == vrdx4::sim::DeviceKind::Tq580 ? file + ".tq580" : file;
    // Numbering starts at 1, and the first device of a kind carries no number.
    return number <= 1 ? ofKind : ofKind + "." + std::to_string(number);
}

std::vector<std::shared_ptr<vrdx4::sim::DeviceModel>> ParseSimulatedDevices(std::string_view list) {
    std::vector<std::shared_ptr<vrdx4::sim::DeviceModel>> devices;
    while (!list.empty()) {
        const size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        // Names must match exactly, spaces included: "unit, tq580" yields only the unit, because
        // the second name begins with a space.
        if (name == "unit") {
            devices.push_back(std::make_shared<vrdx4::sim::DeviceModel>(vrdx4::sim::DeviceKind::SensorUnit));
        } else if (name == "tq580") {
            devices.push_back(std::make_shared<vrdx4::sim::DeviceModel>(vrdx4::sim::DeviceKind::Tq580));
        }
        // Without a further comma, substr has already taken the rest as the last name, and the
        // empty view ends the loop.
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    }
    return devices;
}

std::vector<SimulatedDevice> SimulatedDevicesFromEnvironment() {
    const auto settings = SettingsFromEnvironment();
    std::string error;
    std::vector<vrdx4::sim::FaultRequest> faults;
    if (const std::string text = platform::EnvironmentValue("LIBMCTRL_FAULTS"); !text.empty()) {
        if (auto parsed = vrdx4::sim::ParseFaultRequests(text, error)) {
            // A serial line's faults have nothing to act on here: said, not silently kept.
            for (auto& fault : *parsed) {
                if (!fault.lineFault) {
                    faults.push_back(fault);
                } else {
                    Warn("LIBMCTRL_FAULTS", std::string(vrdx4::sim::FaultName(*fault.lineFault)) +
                                                " is a fault of a serial line, not of the monitor channel");
                }
            }
        } else {
            // When the text does not parse, no faults are injected at all.
            Warn("LIBMCTRL_FAULTS", error);
        }
    }
    const std::string state = platform::EnvironmentValue("LIBMCTRL_STATE");
    std::vector<SimulatedDevice> devices;
    std::map<vrdx4::sim::DeviceKind, size_t> ofKind;
    for (auto& model : ParseSimulatedDevices(platform::EnvironmentValue("LIBMCTRL_SIMULATE"))) {
        vrdx4::sim::InstallUnitBehaviour(*model, settings);
        // Read before the model is moved into the device below, after which the pointer is empty.
        const auto kind = model->Kind();
        // Each kind counts for itself: "unit,tq580,unit" gives the numbers 1, 1 and 2, hence FILE,
        // FILE.tq580 and FILE.2.
        const size_t number = ++ofKind[kind];
        SimulatedDevice device{std::move(model), state.empty() ? std::string() : StatePath(state, kind, number)};
        if (!device.statePath.empty() && !vrdx4::sim::CheckStateWritable(device.statePath, error)) {
            std::fprintf(stderr, "libmctrl: LIBMCTRL_STATE: %s; the state is not kept\n", error.c_str());
            // Clearing the path skips the load below and also the saving after each later write,
            // which ignores devices without a path.
            device.statePath.clear();
        }
        if (!device.statePath.empty() && !vrdx4::sim::LoadStateFile(*device.model, device.statePath, error)) {
            Warn("LIBMCTRL_STATE", error);
        }
        // Each device receives every fault that was kept; a request is not used up by the first
        // one.
        for (const auto& fault : faults) vrdx4::sim::Inject(*device.model, fault);
        devices.push_back(std::move(device));
    }
    return devices;
}

}  // namespace mctrl
