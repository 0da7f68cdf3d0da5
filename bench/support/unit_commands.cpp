/*
 * Wraps library calls as functions taking just a handle, so that benchmarks can run them from one
 * table, and checks the record against the same SampleCorrectionValues that WriteRecord sends.
 */
#include "unit_commands.h"

#include <array>
#include <cmath>

#include "VRDX4.h"
#include "sample_values.h"

namespace vrdx4::bench {
namespace {

constexpr double kSmallLimitNs = 1000.0;
constexpr double kRecordLimitNs = 5000.0;
constexpr double kRecordWriteLimitNs = 3000.0;

int32_t ReadTwoBytes(int32_t handle) {
    int32_t mode = 0;
    return VRDX4_GetSensorMode(handle, &mode);
}

int32_t WriteTwoBytes(int32_t handle) { return VRDX4_SetSensorMode(handle, 1); }

int32_t WriteRecord(int32_t handle) {
    // Filled on the first call only, so that later calls do not time building the array.
    static const auto values = SampleCorrectionValues();
    return VRDX4C_SetColorSensorUserCorrecttionData(handle, values.data());
}

int32_t ReadRecord(int32_t handle) {
    // One buffer per thread, so that parallel readers never write to the same array.
    thread_local std::array<double, kSampleValueCount> values{};
    return VRDX4C_GetColorSensorUserCorrecttionData(handle, values.data());
}

constexpr UnitCommand kCommands[] = {
    {"read_2_bytes", ReadTwoBytes, kSmallLimitNs, 1, 1},
    {"write_2_bytes", WriteTwoBytes, kSmallLimitNs, 2, 1},
    {"write_647_bytes", WriteRecord, kRecordWriteLimitNs, 2, 1},
    {"read_647_bytes", ReadRecord, kRecordLimitNs, 1, 1},
};

}  // namespace

std::span<const UnitCommand> UnitCommands() { return kCommands; }

bool RecordReadsBack(int32_t handle) {
    std::array<double, kSampleValueCount> values{};
    if (VRDX4C_GetColorSensorUserCorrecttionData(handle, values.data()) != VRDX4_OK) return false;
    const auto expected = SampleCorrectionValues();
    for (size_t index = 0; index < values.size(); ++index) {
        // The 11-character texts round the values: index 53 is -2000.873456789, which fits as
        // -2000.87346, about 3.2e-6 off and within the tolerance.
        if (std::fabs(values[index] - expected[index]) > 1e-5) return false;
    }
    return true;
}

}  // namespace vrdx4::bench
