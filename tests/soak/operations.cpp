/*
 * Exercises the exported calls one operation at a time and compares each outcome with the
 * simulated device's own state. An operation that changes or measures something first takes
 * control, and writes also note the old state. It then arms the fault, makes the call under test
 * at once, checks the result code, and compares outputs and device state with the model. The fault
 * meets the next exchange, so any call placed between Arm and the call under test would use it up.
 * Calls made afterwards to read back or restore control must succeed.
 */
#include "operations.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "VRDX4.h"
#include "unit_truth.h"

namespace vrdx4::soak {
namespace {

constexpr char kUntouched = '#';
// Distinct from 0, so that an output left alone can be told from one that was cleared.
constexpr int32_t kUntouchedNumber = -7;
// The patch every simulated unit sees (a D65 white of 120 cd/m2) and the front illuminance; a
// measurement lies within a few percent of them.
constexpr std::array<double, 3> kPatchXyz{114.05, 120.0, 130.67};
constexpr double kFrontLux = 320.0;
constexpr double kNoiseBound = 0.05;

// A caller's text buffer, filled so that a write into it shows.
template <size_t N>
struct Buffer {
    // A Buffer<9> starts as eight '#' and a terminator. Since text() stops at the first zero byte,
    // even writing an empty string makes Untouched() false.
    Buffer() {
        bytes.fill(kUntouched);
        bytes.back() = '\0';
    }
    char* data() { return bytes.data(); }
    std::string text() const { return bytes.data(); }
    bool Untouched() const { return text() == std::string(N - 1, kUntouched); }
    std::array<char, N> bytes;
};

// The tolerance scales with the expected value, which must therefore be positive. For 120 it is 6,
// so 114 to 126 passes.
bool Near(double value, double expected) { return std::fabs(value - expected) <= expected * kNoiseBound; }

// The length includes the prefix: "SK" with length 8 gives SK and six random capitals. A prefix at
// or beyond the length comes back unchanged.
std::string RandomText(std::mt19937& random, const char* prefix, size_t length) {
    std::string text = prefix;
    while (text.size() < length) text.push_back(static_cast<char>('A' + random() % 26));
    return text;
}

// Neither kind is polled, so a failed completion during these reads still leaves VRDX4_OK due.
FirstExchange IdentityRead(const SoakDevice& device) {
    return device.IsTq580() ? FirstExchange::RawRead : FirstExchange::Read;
}

// The call makes two reads and the fault meets the first, the serial number's. That one decides
// the result, so the serial buffer must be either right or untouched, while the model name must be
// right in both cases.
void ReadIdentity(OperationRun& run, std::mt19937&) {
    const int32_t expected = run.Arm(IdentityRead(run.device()));
    Buffer<9> serial;
    Buffer<33> name;
    const int32_t result = run.Call(VRDX4_GetSerialModel(run.handle(), serial.data(), name.data()));
    run.ExpectResult(result, expected);
    const Identity truth = IdentityOf(run.model());
    if (result == VRDX4_OK) {
        run.Check(serial.text() == truth.serialNumber,
                  "serial number '" + serial.text() + "' where the device holds '" + truth.serialNumber + "'");
    } else {
        run.Check(serial.Untouched(), "a failed read wrote the serial number");
    }
    // The model name is read whatever the serial number's read gave.
    run.Check(name.text() == truth.modelName,
              "model name '" + name.text() + "' where the device holds '" + truth.modelName + "'");
}

void ReadFirmware(OperationRun& run, std::mt19937&) {
    const int32_t expected = run.Arm(IdentityRead(run.device()));
    int32_t first = kUntouchedNumber;
    int32_t second = kUntouchedNumber;
    const int32_t result = run.Call(VRDX4_GetFirmVersion(run.handle(), &first, &second));
    run.ExpectResult(result, expected);
    // On failure both numbers must still hold the filler; a single one written would be a
    // mismatch.
    const auto truth = result == VRDX4_OK ? FirmwareOf(run.model()) : std::array{kUntouchedNumber, kUntouchedNumber};
    run.Check(first == truth[0] && second == truth[1],
              "firmware " + std::to_string(first) + "." + std::to_string(second) + " where " +
                  std::to_string(truth[0]) + "." + std::to_string(truth[1]) + " was due");
}

void ReadSensorMode(OperationRun& run, std::mt19937&) {
    const int32_t expected = run.Arm(IdentityRead(run.device()));
    int32_t mode = kUntouchedNumber;
    const int32_t result = run.Call(VRDX4_GetSensorMode(run.handle(), &mode));
    run.ExpectResult(result, expected);
    const int32_t truth = result == VRDX4_OK ? SensorModeOf(run.model()) : 0;  // a failed read leaves 0
    run.Check(mode == truth, "sensor mode " + std::to_string(mode) + " where " + std::to_string(truth) + " was due");
}

// Compares three things: the result code, what the device holds afterwards, and what the library
// reads back.
void WriteSerialNumber(OperationRun& run, std::mt19937& random) {
    if (!EnsureControl(run)) return;
    const std::string before = IdentityOf(run.model()).serialNumber;
    const std::string wanted = RandomText(random, "SK", 8);
    // On a TQ580 device the call's first exchange is a raw read, so the fault meets that instead
    // of the write. A failed completion there goes unnoticed, and the new number must still
    // arrive.
    const int32_t expected = run.Arm(run.device().IsTq580() ? FirstExchange::RawRead : FirstExchange::Write);
    const int32_t result = run.Call(VRDX4_SetSerialModel(run.handle(), wanted.c_str(), nullptr));
    run.ExpectResult(result, expected);
    const std::string truth = IdentityOf(run.model()).serialNumber;
    if (result == VRDX4_OK) {
        run.Check(truth == wanted, "the device holds '" + truth + "' after writing '" + wanted + "'");
    } else {
        // A failure does not tell whether the device had already taken the value, so the old and
        // the new number are both accepted. Anything else, such as a mixture of the two, is a
        // mismatch.
        run.Check(truth == before || truth == wanted, "the device holds '" + truth + "' after a failed write");
    }
    Buffer<9> back;
    // The fault was for one exchange only, so this read has to succeed. It is compared with what
    // the device holds, not with the wanted text, which may not have arrived.
    if (run.Must(run.Call(VRDX4_GetSerialModel(run.handle(), back.data(), nullptr)),
                 "reading the serial number back")) {
        run.Check(back.text() == truth, "read back '" + back.text() + "' where the device holds '" + truth + "'");
    }
}

void WriteRange(OperationRun& run, std::mt19937& random) {
    if (!EnsureControl(run)) return;
    const int32_t before = FrontRangeOf(run.model());
    // The range is 0 or 1 and may equal the present one, in which case the check of the device's
    // state cannot tell whether the write took place.
    const auto wanted = static_cast<int32_t>(random() % 2);
    const int32_t expected = run.Arm(FirstExchange::Write);
    const int32_t result = run.Call(VRDX4_SetFrontIlluminanceSensorRange(run.handle(), wanted));
    run.ExpectResult(result, expected);
    const int32_t truth = FrontRangeOf(run.model());
    // With 0 before and 1 wanted, success requires 1, while a failure allows either.
    run.Check(result == VRDX4_OK ? truth == wanted : truth == before || truth == wanted,
              "the device holds range " + std::to_string(truth));
    int32_t back = kUntouchedNumber;
    if (run.Must(run.Call(VRDX4_GetFrontIlluminanceSensorRange(run.handle(), &back)), "reading the range back")) {
        run.Check(back == truth, "read back range " + std::to_string(back));
    }
}

void ReadRange(OperationRun& run, std::mt19937&) {
    // A TQ580 device's read is followed by completion polling.
    const int32_t expected = run.Arm(run.device().IsTq580() ? FirstExchange::PolledRead : FirstExchange::Read);
    int32_t range = kUntouchedNumber;
    const int32_t result = run.Call(VRDX4_GetFrontIlluminanceSensorRange(run.handle(), &range));
    run.ExpectResult(result, expected);
    // Unlike the sensor mode, the range output must stay as it was when the read fails.
    const int32_t truth = result == VRDX4_OK ? FrontRangeOf(run.model()) : kUntouchedNumber;
    run.Check(range == truth, "range " + std::to_string(range) + " where " + std::to_string(truth) + " was due");
}

void MeasureXyz(OperationRun& run, std::mt19937&) {
    if (!EnsureControl(run)) return;
    const int32_t expected = run.Arm(FirstExchange::Write);
    // Starts at -1 so that the zeros due after a failure must have been written by the call.
    std::array<double, 3> xyz{-1.0, -1.0, -1.0};
    const int32_t result = run.Call(VRDX4_MeasureXYZ(run.handle(), &xyz[0], &xyz[1], &xyz[2]));
    run.ExpectResult(result, expected);
    if (result != VRDX4_OK) {
        run.Check(xyz == std::array{0.0, 0.0, 0.0}, "a failed measurement left other than zeros");
        return;
    }
    const auto truth = LastXyzOf(run.model());
    // Compared exactly, because the library has to pass on the very numbers the device measured.
    // Only Y appears in the message, so a mismatch in X or Z can show two equal values.
    run.Check(xyz == truth, "XYZ " + std::to_string(xyz[1]) + " where the device measured " + std::to_string(truth[1]));
    // Guards against library and model agreeing on a value that is far from the patch.
    run.Check(Near(xyz[0], kPatchXyz[0]) && Near(xyz[1], kPatchXyz[1]) && Near(xyz[2], kPatchXyz[2]),
              "XYZ beyond the patch's noise");
}

void MeasureLux(OperationRun& run, std::mt19937&) {
    if (!EnsureControl(run)) return;
    const int32_t expected = run.Arm(FirstExchange::Write);
    double lux = -1.0;
    const int32_t result = run.Call(VRDX4_MeasureFrontIlluminanceByLux(run.handle(), &lux));
    run.ExpectResult(result, expected);
    if (result != VRDX4_OK) {
        // As with XYZ, a failed measurement has to overwrite the -1 with zero.
        run.Check(lux == 0.0, "a failed measurement left " + std::to_string(lux));
        return;
    }
    const double truth = LastFrontLuxOf(run.model());
    run.Check(lux == truth, std::to_string(lux) + " lux where the device measured " + std::to_string(truth));
    // Allows 5 percent of 320, so 304 to 336 lux.
    run.Check(Near(lux, kFrontLux), std::to_string(lux) + " lux is beyond the sensor's noise");
}

// Gives control back and takes it again whatever the outcome, so that the operation ends with the
// device held and the library's PIN matching.
void GiveBackControl(OperationRun& run, std::mt19937&) {
    if (!EnsureControl(run)) return;
    const int32_t expected = run.Arm(FirstExchange::Write);
    const int32_t result = run.Call(VRDX4_ReleaseControl(run.handle()));
    run.ExpectResult(result, expected);
    // A held PIN of 0 means that nobody holds the device.
    if (result == VRDX4_OK) run.Check(run.model().HeldPin() == 0, "the device is still held after the give-back");
    int32_t pin = 0;
    const int32_t again = run.Call(VRDX4_GetControl(run.handle(), &pin));
    if (result == VRDX4_OK) {
        run.Must(again, "taking control again");
    } else {
        // A failed give-back leaves the PIN with the library.
        run.Check(again == VRDX4_ERR_ALREADY, "after a failed give-back taking control gave " + Hex(again));
        // VRDX4_ERR_ALREADY shows only that the library kept its PIN, not that the device still
        // honours it. The forced release clears this doubt, and the next call obtains a fresh PIN
        // for the comparison below.
        run.Must(run.Call(VRDX4_ForceRelease(run.handle())), "the forced release");
        run.Must(run.Call(VRDX4_GetControl(run.handle(), &pin)), "taking control after the forced release");
    }
    run.Check(pin != 0 && pin == run.model().HeldPin(), "the library's PIN is not the one the device issued");
}

void WriteDescription(OperationRun& run, std::mt19937& random) {
    if (!EnsureControl(run)) return;
    const std::string beforeText = UserDescriptionOf(run.model());
    const auto beforeDay = UserCorrectionDayOf(run.model());
    const std::string wanted = RandomText(random, "", 16);
    // Days stop at 28 so that the date exists in every month; years run from 2000 to 2099. The
    // braces fix the order of the three draws, so a given generator state yields the same date.
    const std::array<int32_t, 3> day{static_cast<int32_t>(2000 + random() % 100),
                                     static_cast<int32_t>(1 + random() % 12), static_cast<int32_t>(1 + random() % 28)};
    const int32_t expected = run.Arm(FirstExchange::Write);
    const int32_t result = run.Call(VRDX4_SetColorSensorDateDesc(run.handle(), wanted.c_str(), day[0], day[1], day[2]));
    run.ExpectResult(result, expected);
    const std::string truthText = UserDescriptionOf(run.model());
    const auto truthDay = UserCorrectionDayOf(run.model());
    if (result == VRDX4_OK) {
        run.Check(truthText == wanted && truthDay == day, "the device holds '" + truthText + "' after the write");
    } else {
        // The call ends at its first failure: the description's write here, so the day is as it was.
        run.Check((truthText == beforeText || truthText == wanted) && truthDay == beforeDay,
                  "the device holds '" + truthText + "' after a failed write");
    }
    // Sixteen characters and the terminator.
    Buffer<17> text;
    std::array<int32_t, 3> back{};
    if (run.Must(run.Call(VRDX4_GetColorSensorDateDesc(run.handle(), text.data(), &back[0], &back[1], &back[2])),
                 "reading the description back")) {
        run.Check(text.text() == truthText && back == truthDay, "read back '" + text.text() + "'");
    }
}

// An operation has to be listed here to be reached through Operations(). Changing the order
// changes which operation an index stands for.
constexpr std::array kOperations{
    Operation{"identity read", ReadIdentity},
    Operation{"firmware read", ReadFirmware},
    Operation{"sensor mode read", ReadSensorMode},
    Operation{"serial number write", WriteSerialNumber},
    Operation{"range write", WriteRange},
    Operation{"range read", ReadRange},
    Operation{"XYZ measurement", MeasureXyz},
    Operation{"lux measurement", MeasureLux},
    Operation{"control give-back", GiveBackControl},
    Operation{"description write", WriteDescription},
};

}  // namespace

// The span points into a table with static storage, so it stays valid for the whole run.
std::span<const Operation> Operations() { return kOperations; }

// Returns true only when the library and the device agree on a PIN other than 0. Call it before
// Arm, since its own exchanges would otherwise meet the fault. VRDX4_ERR_ALREADY is as good as
// success here, but the call must still fill in the PIN.
bool EnsureControl(OperationRun& run) {
    int32_t pin = 0;
    int32_t result = run.Call(VRDX4_GetControl(run.handle(), &pin));
    if (result == VRDX4_ERR_NO_CONTROL) {
        // Held under a PIN that no object has any more (a registration that was purged).
        run.Must(run.Call(VRDX4_ForceRelease(run.handle())), "the forced release");
        result = run.Call(VRDX4_GetControl(run.handle(), &pin));
    }
    // The PIN is compared only if taking control worked, so a failure there is reported once and
    // not twice.
    return run.Check(result == VRDX4_OK || result == VRDX4_ERR_ALREADY, "taking control gave " + Hex(result)) &&
           run.Check(pin != 0 && pin == run.model().HeldPin(), "the library's PIN is not the one the device holds");
}

// Does not arm the run's fault, so the call must succeed and both numbers must be right. This
// shows that the device answers normally again.
void ReadFirmwareOnce(OperationRun& run) {
    int32_t first = kUntouchedNumber;
    int32_t second = kUntouchedNumber;
    if (run.Must(run.Call(VRDX4_GetFirmVersion(run.handle(), &first, &second)), "the next call")) {
        const auto truth = FirmwareOf(run.model());
        run.Check(first == truth[0] && second == truth[1], "the next call read a wrong firmware version");
    }
}

}  // namespace vrdx4::soak
