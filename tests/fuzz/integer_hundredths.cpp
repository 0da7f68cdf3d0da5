// Integer and hundredths (two little-endian words, I + H x 0.01) wherever a reply carries them:
// the illuminance results, the illuminance correction points, the correction threshold, the
// target brightness and temperature of both calibration records. A failed read leaves the
// documented preset (0.0) or the outputs untouched.
// Input: the device byte (support/fuzzed_device.h), an operation byte, then the device's answers.
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

#include "VRDX4.h"
#include "commands/calib_data.h"
#include "commands/codecs.h"
#include "commands/command_table.h"
#include "commands/correction_points.h"
#include "commands/illuminance.h"
#include "commands/illuminance_correction.h"
#include "fuzz_check.h"
#include "fuzzed_device.h"
#include "reference.h"

using namespace vrdx4;
using namespace vrdx4::fuzz;

namespace {

constexpr double kUntouched = std::numeric_limits<double>::quiet_NaN();

DataSet SetOf(uint8_t op) { return (op & 0x80) != 0 ? DataSet::User : DataSet::Factory; }

// A reading that is preset to 0.0 before the exchange.
void CheckReading(const FuzzedDevice& made, uint8_t op) {
    double value = kUntouched;
    CVRDX4Control* device = made.device.get();
    const DataSet set = SetOf(op);
    int32_t result = 0;
    uint16_t page = kPageUnit;
    uint8_t code = 0;
    switch (op % 3) {
        case 0: result = GetFrontIlluminanceResultLux(device, &value), code = kCodeFrontLux; break;
        case 1: result = GetUpperIlluminanceResultLux(device, &value), code = kCodeUpperLux; break;
        default:
            result = GetCorrectionThreshold(device, set, &value);
            page = kPageColourData;
            code = CodeFor(kCorrectionThresholdCodes, set);
            break;
    }
    if (result != VRDX4_OK) {
        FUZZ_CHECK(value == 0.0);
        return;
    }
    const auto reply = FirstReadPayload(made, page, code, true);
    FUZZ_CHECK(reply.size() >= 4 && value == ReferenceHundredths(reply));
}

void CheckCorrectionPoint(const FuzzedDevice& made, uint8_t op) {
    double lux = kUntouched;
    uint16_t volt = 0x5A5A;
    const uint8_t code = static_cast<uint8_t>(kCodeFrontCorrectionFirst + op % 9);
    const bool nullLux = (op & 0x10) != 0;
    const bool nullVolt = (op & 0x20) != 0;
    const int32_t result =
        ReadIlluminanceCorrectionPoint(code, made.device.get(), nullLux ? nullptr : &lux, nullVolt ? nullptr : &volt);
    if (made.sensorMode == 0) FUZZ_CHECK(result == VRDX4_ERR_NOT_AVAILABLE && NothingSent());
    if (result != VRDX4_OK || nullLux) FUZZ_CHECK(std::isnan(lux));
    if (result != VRDX4_OK || nullVolt) FUZZ_CHECK(volt == 0x5A5A);
    if (result != VRDX4_OK) return;
    const auto reply = FirstReadPayload(made, kPageUnitMode, code, true);
    FUZZ_CHECK(reply.size() >= 6);
    if (!nullLux) FUZZ_CHECK(lux == ReferenceHundredths(reply));
    if (!nullVolt) FUZZ_CHECK(volt == (reply[4] | reply[5] << 8));
}

// Target brightness and temperature: bytes 0-3 and 4-7 of the calibration data record and of its
// short form.
void CheckTarget(const FuzzedDevice& made, uint8_t op) {
    double bright = kUntouched;
    double temp = kUntouched;
    int32_t type = 0x5A5A;
    const DataSet set = SetOf(op);
    const bool shortForm = (op & 1) != 0;
    const int32_t result = shortForm ? GetTargetBrightAndTemp(made.device.get(), set, &bright, &temp, &type)
                                     : GetCalibData(made.device.get(), set, &bright, &temp, &type, nullptr);
    if (result != VRDX4_OK) {
        FUZZ_CHECK(std::isnan(bright) && std::isnan(temp) && type == 0x5A5A);
        return;
    }
    const auto reply = FirstReadPayload(made, kPageColourData,
                                        CodeFor(shortForm ? kTargetBrightAndTempCodes : kCalibDataCodes, set), true);
    FUZZ_CHECK(reply.size() >= 9);
    FUZZ_CHECK(bright == ReferenceHundredths(reply) && temp == ReferenceHundredths(reply.subspan(4)));
    FUZZ_CHECK(type == 0 || type == 1 || type == 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputReader in(data, size);
    const auto [made, op] = BeginDeviceRun(in);
    switch (op >> 6 & 3) {
        case 0: {
            // The words themselves, at any offset that leaves room for them.
            const auto bytes = in.Rest();
            if (bytes.size() >= 4) {
                const size_t offset = op % (bytes.size() - 3);
                const double value = GetIntegerHundredths(bytes, offset);
                FUZZ_CHECK(value == ReferenceHundredths(bytes.subspan(offset)));
                FUZZ_CHECK(value >= 0.0 && value <= 65535.0 + 655.35);
            }
            break;
        }
        case 1: CheckReading(made, op); break;
        case 2: CheckCorrectionPoint(made, op); break;
        default: CheckTarget(made, op); break;
    }
    return 0;
}
