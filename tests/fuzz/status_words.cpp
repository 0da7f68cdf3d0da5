// Status words: the last-command status of both kinds of device and the completion polling built
// on it, and every flag, enumeration and word a command reads, on every kind of device. Only the
// low byte of a flag or enumeration word counts; values outside what is documented read as the
// documented stand-in; a failed read leaves the documented preset.
// Input: the device byte (support/fuzzed_device.h), an operation byte, then the device's answers.
#include <array>
#include <cstdint>
#include <iterator>
#include <span>

#include "VRDX4.h"
#include "commands/colour_gain.h"
#include "commands/colour_measurement.h"
#include "commands/colour_sensor_state.h"
#include "commands/command_table.h"
#include "commands/control.h"
#include "commands/data_set_selection.h"
#include "commands/illuminance.h"
#include "commands/presence.h"
#include "commands/reset_eeprom.h"
#include "commands/sensor_mode.h"
#include "fuzz_check.h"
#include "fuzzed_device.h"
#include "transport/gateway.h"

using namespace vrdx4;
using namespace vrdx4::fuzz;

namespace {

// Put in an output before the call, so that a later comparison shows whether the command wrote to
// it.
constexpr int32_t kUntouched = 0x5A5A5A5A;
constexpr int32_t kUntouchedWord = 0x5A5A;  // kUntouched as it stands in a 16-bit output
constexpr int32_t kUnknown = 0xFFFF;
// Matches no sensor mode, so CheckWordCommand never expects a refusal for rows that carry it.
constexpr int32_t kNoGate = -1;

using Reply = std::span<const uint8_t>;

// Low byte first: 0x34, 0x12 reads as 0x1234. There is no bounds check, so the reply must hold at
// least at + 2 bytes.
uint16_t Word(Reply reply, size_t at) { return static_cast<uint16_t>(reply[at] | reply[at + 1] << 8); }

// One row describes a reading command completely: how to run it, which exchange in the log belongs
// to it, and what the output must be when it is refused, fails or succeeds. CheckWordCommand needs
// no knowledge of the single commands.
struct WordCommand {
    uint16_t page;
    uint8_t code;
    int32_t refusedMode;  // the sensor mode that refuses it before anything is sent
    int32_t preset;       // the output after a failed read
    int32_t (*run)(CVRDX4Control* device, int32_t* output);
    int32_t (*expected)(Reply reply);  // the output after a successful read
};

// Gives a command with a narrower or unsigned output the signature that the table needs. The
// marker goes in through the cast and whatever the command leaves comes back out, so an untouched
// 16-bit output returns as 0x5A5A, not as the full marker.
template <class T, int32_t (*Command)(CVRDX4Control*, T*)>
int32_t Widened(CVRDX4Control* device, int32_t* output) {
    T value = static_cast<T>(*output);
    const int32_t result = Command(device, &value);
    *output = static_cast<int32_t>(value);
    return result;
}

// With largest 2, the reply 0x02, 0x01 gives 2 because the second byte is ignored, while 0x03,
// 0x00 gives the fallback.
int32_t LowUpTo(Reply reply, int32_t largest, int32_t otherwise) { return reply[0] <= largest ? reply[0] : otherwise; }
// The reply 0x00, 0x01 is therefore 0, although the word as a whole is not zero.
int32_t Flag(Reply reply) { return reply[0] != 0 ? 1 : 0; }

// The operation byte selects a row by position, and the number of rows is part of the modulus in
// the entry point, so adding or moving a row changes which command an existing input runs. A
// preset of kUntouched means that a failed read must leave the output alone.
const WordCommand kWordCommands[] = {
    {kPageUnit, kCodeMeasureStart, kNoGate, kUnknown, GetColorMeasureMode,
     [](Reply r) { return LowUpTo(r, 2, kUnknown); }},
    {kPageUnit, kCodeZeroCalib, kNoGate, kUnknown, GetColorSensorZeroCalibResult,
     [](Reply r) { return LowUpTo(r, 1, kUnknown); }},
    {kPageUnit, kCodeArmStatus, kNoGate, kUnknown, GetColorSensorStatus,
     [](Reply r) { return LowUpTo(r, 1, kUnknown); }},
    {kPageUnit, kCodePresenceStatus, 1, kUnknown, GetHumanDetectStatus,
     [](Reply r) { return LowUpTo(r, 3, kUnknown); }},
    {kPageUnit, kCodePresenceMode, 1, 0, GetHumanDetectMode, [](Reply r) { return LowUpTo(r, 3, 0); }},
    {kPageUnit, kCodePresenceOnOff, 1, 0, GetHumanDetectOnOff, Flag},
    {kPageColourData, kCodeGainMode, kNoGate, 0, GetColorSensorGainMode, Flag},
    {kPageUnit, kCodeWarmingUp, kNoGate, 0, GetOrbitWarmingUp, Flag},
    {kPageColourData, kCodeJigMode, kNoGate, 0, GetColorSensorJiguMode, Flag},
    {kPageColourData, kCodeJigCountStart, kNoGate, 0, ExistColorXYZCountResult, Flag},
    {kPageUnit, kCodeFrontRange, kNoGate, kUntouched, GetFrontIlluminanceSensorRange, Flag},
    {kPageColourData, kCodeFactoryDataIndex, kNoGate, 0, GetColorSensorFactoryDataIndex,
     [](Reply r) { return int32_t{r[0]}; }},
    {kPageColourData, kCorrectionDataIndexCodes.factory, kNoGate, 0,
     [](CVRDX4Control* d, int32_t* o) {
         // Written out by hand because the command takes the data set as an extra argument, which
         // Widened cannot pass.
         uint16_t v = 0x5A5A;
         const int32_t result = GetCorrectionDataIndex(d, DataSet::Factory, &v);
         *o = v;
         return result;
     },
     [](Reply r) { return int32_t{r[0]}; }},
    {kPageUnit, kCodeArmMoveCounter, kNoGate, kUntouched, Widened<uint32_t, GetArmMoveCounter>,
     [](Reply r) { return static_cast<int32_t>(Word(r, 0) | static_cast<uint32_t>(Word(r, 2)) << 16); }},
    {kPageUnit, kCodeEepromAddress, kNoGate, 0, Widened<uint16_t, GetEEPROMAddress>,
     [](Reply r) { return int32_t{Word(r, 0)}; }},
    {kPageUnit, kCodeEepromData, kNoGate, 0, Widened<uint16_t, GetEEPROMData>,
     [](Reply r) { return int32_t{Word(r, 0)}; }},
    {kPageUnit, kCodeFrontVolt, kNoGate, 0, Widened<uint16_t, GetFrontIlluminanceResultVolt>,
     [](Reply r) { return int32_t{Word(r, 0)}; }},
    {kPageUnitMode, kCodePresenceVolt, 0, 0, Widened<uint16_t, GetHumanDetectResultVolt>,
     [](Reply r) { return int32_t{Word(r, 0)}; }},
};

// The three outcomes are tested in a fixed order. Refusal comes first, since it depends only on
// the device's mode and not on any answer; then failure, which must leave the preset; only a
// success has a reply to compare with.
void CheckWordCommand(const FuzzedDevice& made, const WordCommand& command) {
    int32_t output = kUntouched;
    const int32_t result = command.run(made.device.get(), &output);
    if (command.refusedMode == made.sensorMode) {
        FUZZ_CHECK(result == VRDX4_ERR_NOT_AVAILABLE && NothingSent());
        // Either form of the marker may appear, depending on whether the row runs through a 16-bit
        // output.
        FUZZ_CHECK(output == kUntouched || output == kUntouchedWord);
        return;
    }
    if (result != VRDX4_OK) {
        FUZZ_CHECK(output == command.preset);
        return;
    }
    // The expected value is worked out from the bytes that the platform delivered, independently
    // of the command's own decoding.
    const Reply reply = FirstReadPayload(made, command.page, command.code, true);
    FUZZ_CHECK(reply.size() >= 2);
    // The factory data index reads as a failure when the unit names an index it has not.
    FUZZ_CHECK(output == command.expected(reply));
}

// The two kinds of device keep the mode under different pages and codes, so the reply is looked up
// by kind. A failed read must give 0, which is also a valid mode, so the result code alone tells
// the two apart.
void CheckSensorMode(const FuzzedDevice& made) {
    int32_t mode = kUntouched;
    const int32_t result = GetSensorMode(made.device.get(), &mode);
    if (result != VRDX4_OK) {
        FUZZ_CHECK(mode == 0);
        return;
    }
    const Reply reply = made.sensorUnit ? FirstReadPayload(made, kPageUnitMode, kCodeUnitSensorMode, true)
                                        : FirstReadPayload(made, kPageTq580Mode, kCodeTq580SensorMode, false);
    FUZZ_CHECK(reply.size() >= 2 && mode == Flag(reply));
}

void CheckGainSetting(const FuzzedDevice& made, uint8_t nulls) {
    std::array<int32_t, 3> flags{kUntouched, kUntouched, kUntouched};
    std::array<int32_t*, 3> outputs{};
    // Bit i of nulls drops output i: a value of 2 passes null for the second output only.
    for (size_t i = 0; i < 3; ++i) outputs[i] = (nulls >> i & 1) != 0 ? nullptr : &flags[i];
    const int32_t result = GetColorSensorGainSetting(made.device.get(), outputs[0], outputs[1], outputs[2]);
    const Reply reply = FirstReadPayload(made, kPageColourData, kCodeGainSetting, true);
    for (size_t i = 0; i < 3; ++i) {
        const bool written = result == VRDX4_OK && outputs[i];
        // The three flags sit in consecutive words, at bytes 0, 2 and 4. The reply is touched only
        // when a value was written, so an empty one after a failure does no harm. A flag whose
        // pointer was null must still hold the marker.
        FUZZ_CHECK(written ? flags[i] == Flag(reply.subspan(2 * i)) : flags[i] == kUntouched);
    }
}

void CheckControlPin(const FuzzedDevice& made) {
    uint16_t pin = 0x5A5A;
    const int32_t result = AquireControlPIN(made.device.get(), &pin);
    // With a PIN already held, the command must hand that one back and fail without any traffic.
    if (made.holdsPin) {
        FUZZ_CHECK(result == VRDX4_ERR_ALREADY && pin == kHeldPin && NothingSent());
        return;
    }
    // These two results are the ones that follow a completed read. After any other, neither the
    // caller's output nor the device's stored PIN may have changed.
    if (result != VRDX4_OK && result != VRDX4_ERR_NO_CONTROL) {
        FUZZ_CHECK(pin == 0x5A5A && made.device->controlPin.load() == 0);
        return;
    }
    const Reply reply = FirstReadPayload(made, kPageUnit, kCodeControlPin, false);
    // The PIN arrives high byte first, the reverse of Word: 0x12, 0x34 is 0x1234.
    const auto issued = static_cast<uint16_t>(reply[0] << 8 | reply[1]);
    FUZZ_CHECK(pin == issued && made.device->controlPin.load() == issued);
    // Comparing two conditions checks both directions: a zero PIN must report no control, and no
    // control may be reported only for a zero PIN. Even then the zero is written to the output and
    // to the device.
    FUZZ_CHECK((result == VRDX4_ERR_NO_CONTROL) == (issued == 0));
}

// The last-command status: the sensor unit's three words, the TQ580 device's state byte.
void CheckLastCommand(const FuzzedDevice& made, bool tq580Status, uint8_t nulls) {
    uint16_t last = 0x5A5A;
    int32_t completed = kUntouched;
    int32_t succeeded = kUntouched;
    uint16_t* lastOut = (nulls & 1) != 0 ? nullptr : &last;
    int32_t* completedOut = (nulls & 2) != 0 ? nullptr : &completed;
    int32_t* succeededOut = (nulls & 4) != 0 ? nullptr : &succeeded;
    CVRDX4Control* device = made.device.get();
    const int32_t result = tq580Status ? GetTQ580LastCommandResult(device, lastOut, completedOut, succeededOut)
                                       : GetResultLastCommand(device, lastOut, completedOut, succeededOut);
    // There is no return here on purpose of the next block: the refusal is a failure too, and its
    // outputs must be zero as well.
    if (!tq580Status && made.serial) {
        FUZZ_CHECK(result == VRDX4_ERR_NOT_AVAILABLE && NothingSent());
    }
    if (result != VRDX4_OK) {
        // Only the sensor unit's variant is held to zeroed outputs after a failure; for the other
        // one nothing is asserted about them.
        if (!tq580Status)
            FUZZ_CHECK((!lastOut || last == 0) && (!completedOut || completed == 0) &&
                       (!succeededOut || succeeded == 0));
        return;
    }
    const Reply status = tq580Status ? FirstReadPayload(made, kPageTq580Status, kCodeTq580Status, false)
                                     : FirstReadPayload(made, kPageUnit, kCodeLastCommand, true);
    // In the TQ580 state byte, 2 and 3 both mean still running, 0 is success and other values are
    // an ended failure: state 1 gives completed 1 and succeeded 0. The sensor unit has a word for
    // each, and there zero means yes.
    const bool isCompleted = tq580Status ? status[1] != 2 && status[1] != 3 : status[2] == 0;
    const bool isSucceeded = tq580Status ? status[1] == 0 : status[4] == 0;
    if (lastOut) FUZZ_CHECK(last == status[0]);
    if (completedOut) FUZZ_CHECK(completed == (isCompleted ? 1 : 0));
    if (succeededOut) FUZZ_CHECK(succeeded == (isSucceeded ? 1 : 0));
}

// Completion polling: up to 300 status reads 100 ms apart, ending at the first that reads and
// reports the command ended; true when it succeeded. At once on the serial line.
void CheckCompletion(const FuzzedDevice& made) {
    const bool complete = WaitCommandComplete(made.device.get());
    if (made.serial) {
        FUZZ_CHECK(complete && NothingSent() && Fuzzed().Sleeps() == 0);
        return;
    }
    // Stays false when no poll reports an end, so running out of polls must count as not complete.
    bool expected = false;
    size_t polls = 0;
    bool ended = false;
    for (const Exchange& poll : Fuzzed().Log()) {
        ++polls;
        FUZZ_CHECK(!ended);  // nothing is read after the poll that ended the wait
        // A failed read uses up a poll but cannot end the wait.
        if (poll.result != 0) continue;
        const std::span<const uint8_t> bytes(poll.received);
        // The log holds raw replies, in which the sensor unit's payload begins two bytes in; 2 + 2
        // and 2 + 4 are thus the words that CheckLastCommand reads at 2 and 4. The TQ580 reply
        // needs no such shift.
        const bool done = made.sensorUnit ? bytes[2 + 2] == 0 : bytes[1] != 2 && bytes[1] != 3;
        if (done) {
            ended = true;
            expected = made.sensorUnit ? bytes[2 + 4] == 0 : bytes[1] == 0;
        }
    }
    FUZZ_CHECK(complete == expected);
    FUZZ_CHECK(ended || polls == static_cast<size_t>(kCompletionPolls));
    // A sleep follows every poll except the one that ends the wait. Ending at the third poll means
    // 2 sleeps, or 200 ms; never ending means 300 sleeps, the last of them after the final poll.
    FUZZ_CHECK(Fuzzed().Sleeps() == polls - (ended ? 1 : 0));
    FUZZ_CHECK(Fuzzed().SleptMs() == Fuzzed().Sleeps() * kCompletionPollIntervalMs);
}

}  // namespace

// Runs one command per input on a freshly prepared device, then compares its outputs with the
// logged exchanges. A broken rule shows through FUZZ_CHECK, not through the return value.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputReader in(data, size);
    const auto [made, op] = BeginDeviceRun(in);

    constexpr size_t kWords = std::size(kWordCommands);
    // The 6 stands for the cases of the switch below, default included, and must grow with them.
    // With 18 rows the modulus is 24: operation 43 gives 19, the gain setting, and 43 >> 5 = 1
    // makes its first output null. The two uses of the byte overlap, yet every null pattern can
    // still be reached for the commands that take one.
    const size_t choice = op % (kWords + 6);
    const uint8_t nulls = op >> 5;
    if (choice < kWords) {
        CheckWordCommand(made, kWordCommands[choice]);
        return 0;
    }
    switch (choice - kWords) {
        case 0: CheckSensorMode(made); break;
        case 1: CheckGainSetting(made, nulls); break;
        case 2: CheckControlPin(made); break;
        case 3: CheckLastCommand(made, false, nulls); break;
        case 4: CheckLastCommand(made, true, nulls); break;
        default: CheckCompletion(made); break;
    }
    return 0;
}
