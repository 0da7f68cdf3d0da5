#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fault_choice.h"
#include "soak_device.h"

namespace vrdx4::soak {

// What a run of the soak counted.
struct Tally {
    size_t calls = 0;
    size_t operations = 0;
    size_t faultsInjected = 0;
    size_t failuresSeen = 0;  // calls under test that failed
    std::map<std::string, size_t> faultsByKind;
    size_t mismatchCount = 0;             // results or data that disagreed with the simulator's truth
    std::vector<std::string> mismatches;  // the first ones, in full

    void Add(const Tally& other);
    void Mismatch(std::string what);
};

// One operation on one device: counts its calls, arms its fault for the call under test, and checks
// results and data against the simulated device.
class OperationRun {
public:
    OperationRun(SoakDevice& device, std::string operation, std::optional<FaultChoice> fault, Tally& tally);

    SoakDevice& device() { return device_; }
    sim::DeviceModel& model() { return *device_.model; }
    int32_t handle() const { return device_.handle; }

    // Every exported call's result passes through here.
    int32_t Call(int32_t result);
    // A call that must succeed: preparing the device, reading back what the call under test did.
    bool Must(int32_t result, const std::string& what);
    // Arms the fault, if this run has one, to meet the next exchange; returns what the call under test
    // must give.
    int32_t Arm(FirstExchange first);
    void ExpectResult(int32_t result, int32_t expected);
    bool Check(bool holds, const std::string& what);

    bool faulted() const { return fault_.has_value(); }

private:
    SoakDevice& device_;
    std::string operation_;
    std::optional<FaultChoice> fault_;
    Tally& tally_;
};

std::string Hex(int32_t result);

}  // namespace vrdx4::soak
