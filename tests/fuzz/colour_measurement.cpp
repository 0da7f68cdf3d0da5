// The colour measurement reply: three decimal texts at 0, 12 and 24 of 35 bytes, as the unit's
// XYZ/RGB result or the jig's XYZ counts, on every kind of device.
// Input: the device byte (support/fuzzed_device.h), an operation byte (bit 0: the measurement
// result or the jig's count result; bits 1-3: which outputs are null), then the device's answers.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "VRDX4.h"
#include "commands/colour_measurement.h"
#include "commands/command_table.h"
#include "fuzz_check.h"
#include "fuzzed_device.h"
#include "reference.h"

using namespace vrdx4;
using namespace vrdx4::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputReader in(data, size);
    const auto [made, op] = BeginDeviceRun(in);

    const bool jig = (op & 1) != 0;
    constexpr double kUntouched = std::numeric_limits<double>::quiet_NaN();
    std::array<double, 3> values{kUntouched, kUntouched, kUntouched};
    std::array<double*, 3> outputs{};
    for (size_t i = 0; i < 3; ++i) outputs[i] = (op >> (1 + i) & 1) != 0 ? nullptr : &values[i];

    CVRDX4Control* device = made.device.get();
    const int32_t result = jig ? GetColorXYZCountResult(device, outputs[0], outputs[1], outputs[2])
                               : GetColorMeasureResult(device, outputs[0], outputs[1], outputs[2]);
    if (result != VRDX4_OK) {
        // Outputs are written only on success.
        for (double value : values) FUZZ_CHECK(std::isnan(value));
        return 0;
    }
    const auto reply = jig ? FirstReadPayload(made, kPageColourData, kCodeJigCountResult, true)
                           : FirstReadPayload(made, kPageUnit, kCodeMeasureResult, true);
    FUZZ_CHECK(reply.size() >= 35);
    for (size_t i = 0; i < 3; ++i) {
        // Never NaN: a text is a number or nothing (0.0).
        if (outputs[i])
            FUZZ_CHECK(SameNumber(values[i], ReferenceDecimal(reply.subspan(12 * i, 11))));
        else
            FUZZ_CHECK(std::isnan(values[i]));
    }
    return 0;
}
