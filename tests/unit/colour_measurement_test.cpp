#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "colour_wire.h"
#include "transport/gateway.h"

namespace vrdx4::test {
namespace {

using ColourMeasurementTest = DeviceTest;

// No unit in these tests gets this handle. Passed along with another bad argument, it shows which
// of the two is checked first.
constexpr int32_t kNoDevice = 7;
// Expected in an output when the reply's low byte is no known value, and also when the read fails.
constexpr int32_t kUnknown = 0xFFFF;
// Differs from 0.0 and from every result the replies here produce, so an output that was zeroed
// can be told from one that was never written.
constexpr double kUntouched = 7.5;

using MeasureCall = int32_t(VRDX4_CALL*)(int32_t, double*, double*, double*);

// A 35-byte result reply: three 11-byte fields joined by the given separators.
Bytes Reply(const Bytes& first, uint8_t separator1, const Bytes& second, uint8_t separator2, const Bytes& third) {
    Bytes reply = first;
    reply.push_back(separator1);
    reply.insert(reply.end(), second.begin(), second.end());
    reply.push_back(separator2);
    reply.insert(reply.end(), third.begin(), third.end());
    // Three fields of 11 plus two separators make 35. A literal padded to the wrong width is
    // caught here instead of shifting the later fields.
    EXPECT_EQ(reply.size(), 35u);
    return reply;
}

Bytes Reply(const std::string& first, const std::string& second, const std::string& third) {
    return Reply(AsBytes(first), ',', AsBytes(second), ',', AsBytes(third));
}

struct Values {
    double first = kUntouched;
    double second = kUntouched;
    double third = kUntouched;
};

TEST_F(ColourMeasurementTest, MeasurementStartsThenReadsTheThreeFields) {
    struct Case {
        const char* name;
        MeasureCall call;
        int32_t page;
        int32_t startCode;
        const char* startPayload;
        int32_t resultCode;
    };
    const Case cases[] = {
        {"XYZ", VRDX4_MeasureXYZ, 0xff10, 0x65, "00 00", 0x66},
        {"RGB", VRDX4_MeasureRGB, 0xff10, 0x65, "01 00", 0x66},
        {"XYZ count", VRDX4_MeasureXYZCount, 0xff10, 0x65, "02 00", 0x66},
        {"jig XYZ count", VRDX4_MeasureJiguXYZCount, 0xff14, 0x69, "00 00", 0x6a},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fake().Reset();
        auto unit = AddMonitorUnit();
        HoldControl(unit);
        unit.model->SetRegister(
            c.page, c.resultCode,
            Reply(AsBytes("      12.25"), 0xFF, AsBytes("0012.500000"), 0x31, AsBytes("abcdefghijk")));
        Values out;
        EXPECT_EQ(c.call(unit.handle, &out.first, &out.second, &out.third), VRDX4_OK);
        EXPECT_EQ(out.first, 12.25);
        EXPECT_EQ(out.second, 12.5);
        EXPECT_EQ(out.third, 0.0);
        const auto wire = Wire();
        ASSERT_EQ(wire.size(), 3u);
        ExpectMonitorWrite(wire[0], c.page, c.startCode, c.startPayload);
        ExpectCompletionPoll(wire[1]);
        ExpectMonitorRead(wire[2], c.page, c.resultCode, 35);
        EXPECT_EQ(Fake().clock.Sleeps(), std::vector<uint32_t>{100});
        EXPECT_EQ(Registry().LookupDevice(unit.handle)->busy.Claimed(), false);
    }
}

// Pins the text-to-double rules: leading whitespace is skipped, the longest valid decimal prefix
// counts, and a field without one gives 0.0 while the call still returns VRDX4_OK.
TEST_F(ColourMeasurementTest, FieldsAreConvertedByOffsetWhateverTheyHold) {
    const Bytes allHigh(11, 0xFF);
    // In the row without terminators the first field is followed by the separator 9, yet must stay
    // 12345678901 and not grow a twelfth digit. 1e3e4 stops after 1e3 and gives 1000, 0x1A stops
    // at the x and gives 0, and a NUL after 12 ends that field at 12.
    const struct {
        const char* name;
        Bytes reply;
        Values expected;
    } cases[] = {
        {"signs and exponents", Reply("-1.5e2     ", "+2.5E-1    ", "  -0.125e+1"), {-150.0, 0.25, -1.25}},
        {"blanks", Reply("           ", "\t\t\t\t\t\t\t\t\t\t\t", " \n\r\v\f 3.5  "), {0.0, 0.0, 3.5}},
        {"signs without digits", Reply("+-5        ", "-          ", ".e5        "), {0.0, 0.0, 0.0}},
        {"digits everywhere, no terminator",
         Reply(AsBytes("12345678901"), '9', AsBytes("-1234567890"), '9', AsBytes("98765432109")),
         {12345678901.0, -1234567890.0, 98765432109.0}},
        {"number stops at letters", Reply("5.5kg      ", "1e3e4      ", "0x1A       "), {5.5, 1000.0, 0.0}},
        {"inf and nan are not numbers", Reply("inf        ", "NAN        ", "infinity   "), {0.0, 0.0, 0.0}},
        {"huge exponent",
         Reply("1e999      ", "-1e-999    ", "00000000000"),
         {std::numeric_limits<double>::infinity(), -0.0, 0.0}},
        {"bytes above 0x7f", Reply(allHigh, 0xFF, allHigh, 0xFF, allHigh), {0.0, 0.0, 0.0}},
        {"NUL inside a field",
         Reply(Hex("31 32 00 33 33 33 33 33 33 33 33"), 0x34, AsBytes("7          "), 0x35,
               Hex("B5 31 30 30 30 30 30 30 30 30 30")),
         {12.0, 7.0, 0.0}},
    };
    auto unit = AddMonitorUnit();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both result registers get the same reply, because the ordinary and the jig read must
        // convert it alike. Control is not held: result reads do not need it.
        unit.model->SetRegister(0xff10, 0x66, c.reply);
        unit.model->SetRegister(0xff14, 0x6a, c.reply);
        Values out;
        EXPECT_EQ(VRDX4C_GetColorMeasureResult(unit.handle, &out.first, &out.second, &out.third), VRDX4_OK);
        EXPECT_EQ(out.first, c.expected.first);
        EXPECT_EQ(out.second, c.expected.second);
        EXPECT_EQ(out.third, c.expected.third);
        Values jig;
        EXPECT_EQ(VRDX4C_GetColorXYZCountResult(unit.handle, &jig.first, &jig.second, &jig.third), VRDX4_OK);
        EXPECT_EQ(jig.first, c.expected.first);
        EXPECT_EQ(jig.second, c.expected.second);
        EXPECT_EQ(jig.third, c.expected.third);
    }
}

TEST_F(ColourMeasurementTest, NullOutputsFailBeforeTheMeasurementStarts) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    for (MeasureCall call : {VRDX4_MeasureXYZ, VRDX4_MeasureRGB, VRDX4_MeasureXYZCount, VRDX4_MeasureJiguXYZCount}) {
        for (int missing = 0; missing < 3; ++missing) {
            SCOPED_TRACE(missing);
            Values out;
            double* first = missing == 0 ? nullptr : &out.first;
            double* second = missing == 1 ? nullptr : &out.second;
            double* third = missing == 2 ? nullptr : &out.third;
            EXPECT_EQ(call(unit.handle, first, second, third), VRDX4_ERR_FAIL);
            EXPECT_EQ(call(kNoDevice, first, second, third), VRDX4_ERR_FAIL);
            EXPECT_EQ(out.first, kUntouched);
            EXPECT_EQ(out.second, kUntouched);
            EXPECT_EQ(out.third, kUntouched);
        }
    }
    EXPECT_EQ(Fake().log.Size(), 0u);
    EXPECT_EQ(Registry().LookupDevice(unit.handle)->busy.Claimed(), false);
}

// Once the pointers are accepted the outputs are zeroed, so a start that fails leaves 0.0 and not
// the caller's old values. The exchange counts show how far each case gets: nothing sent, the
// write alone, or the write and its poll.
TEST_F(ColourMeasurementTest, FailedStartSkipsTheReadAndLeavesZeros) {
    struct Case {
        const char* name;
        bool control;
        std::optional<Fault> fault;
        int32_t result;
        size_t exchanges;
    };
    const Case cases[] = {
        {"no control", false, std::nullopt, VRDX4_ERR_NO_CONTROL, 0},
        {"write transfer fails", true, Fault::TransferError, sim::SimulatedMonitorBus::kErrorTransfer, 1},
        {"completion fails", true, Fault::FailedCompletion, VRDX4_ERR_FAIL, 2},
    };
    for (const Case& c : cases) {
        for (MeasureCall call :
             {VRDX4_MeasureXYZ, VRDX4_MeasureRGB, VRDX4_MeasureXYZCount, VRDX4_MeasureJiguXYZCount}) {
            SCOPED_TRACE(c.name);
            Fake().Reset();
            auto unit = AddMonitorUnit();
            if (c.control) HoldControl(unit);
            // Page and code stay open in the filter, so the same fault hits the start write on
            // 0xff10 and the jig's on 0xff14.
            if (c.fault) unit.model->InjectFault(*c.fault, {std::nullopt, std::nullopt, Direction::Write});
            Values out;
            EXPECT_EQ(call(unit.handle, &out.first, &out.second, &out.third), c.result);
            EXPECT_EQ(out.first, 0.0);
            EXPECT_EQ(out.second, 0.0);
            EXPECT_EQ(out.third, 0.0);
            const auto wire = Wire();
            ASSERT_EQ(wire.size(), c.exchanges);
            // The result code depends on the page, 0x66 on 0xff10 and 0x6a on 0xff14; neither may
            // appear after a failed start.
            for (const auto& entry : wire) EXPECT_NE(entry.code, entry.page == 0xff10 ? 0x66 : 0x6a);
        }
    }
}

TEST_F(ColourMeasurementTest, FailedResultReadIsReturnedWithZeros) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    unit.model->SetRegister(0xff10, 0x66, Reply("1          ", "2          ", "3          "));
    // Limited to the result read, so the start write and its poll still succeed and the log ends
    // at three entries.
    unit.model->InjectFault(Fault::TransferError, {0xff10, 0x66, Direction::Read});
    Values out;
    EXPECT_EQ(VRDX4_MeasureXYZ(unit.handle, &out.first, &out.second, &out.third),
              sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(out.first, 0.0);
    EXPECT_EQ(out.second, 0.0);
    EXPECT_EQ(out.third, 0.0);
    EXPECT_EQ(Fake().log.Size(), 3u);

    // Assigning empty braces brings back the 7.5 markers through the member initialisers.
    out = {};
    EXPECT_EQ(VRDX4_MeasureRGB(kNoDevice, &out.first, &out.second, &out.third), VRDX4_ERR_HANDLE);
    EXPECT_EQ(out.first, 0.0);
    EXPECT_EQ(out.third, 0.0);
}

// The plain result reads differ from the measuring calls in two ways: null outputs are allowed and
// the exchange still takes place, and a failure leaves the outputs as they were instead of zeroing
// them.
TEST_F(ColourMeasurementTest, ResultReadsAcceptNullOutputsAndTouchNothingOnFailure) {
    auto unit = AddMonitorUnit();
    unit.model->SetRegister(0xff10, 0x66, Reply("1          ", "2          ", "3          "));
    EXPECT_EQ(VRDX4C_GetColorMeasureResult(unit.handle, nullptr, nullptr, nullptr), VRDX4_OK);
    ExpectMonitorRead(OnlyExchange(), 0xff10, 0x66, 35);
    Fake().log.Clear();
    EXPECT_EQ(VRDX4C_GetColorXYZCountResult(unit.handle, nullptr, nullptr, nullptr), VRDX4_OK);
    ExpectMonitorRead(OnlyExchange(), 0xff14, 0x6a, 35);

    Values out;
    EXPECT_EQ(VRDX4C_GetColorMeasureResult(unit.handle, nullptr, &out.second, nullptr), VRDX4_OK);
    EXPECT_EQ(out.first, kUntouched);
    EXPECT_EQ(out.second, 2.0);

    out = {};
    // The fault is set for two exchanges, one for each of the two reads that follow.
    unit.model->InjectFault(Fault::TransferError, {}, 2);
    EXPECT_EQ(VRDX4C_GetColorMeasureResult(unit.handle, &out.first, &out.second, &out.third),
              sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(VRDX4C_GetColorXYZCountResult(unit.handle, &out.first, &out.second, &out.third),
              sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(VRDX4C_GetColorMeasureResult(kNoDevice, &out.first, &out.second, &out.third), VRDX4_ERR_HANDLE);
    EXPECT_EQ(out.first, kUntouched);
    EXPECT_EQ(out.second, kUntouched);
    EXPECT_EQ(out.third, kUntouched);
}

// The mode is compared as a full int32_t: 256 has a low byte of 0 and would pass as mode 0 if it
// were narrowed first. The range check also comes before the handle lookup, so kNoDevice gives
// VRDX4_ERR_HANDLE only with a valid mode.
TEST_F(ColourMeasurementTest, StartRejectsModesOutsideZeroToTwoBeforeTheHandle) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    for (int32_t mode : {3, -1, 256, INT32_MIN}) {
        EXPECT_EQ(VRDX4C_StartColorMeasure(unit.handle, mode), VRDX4_ERR_PARAM);
        EXPECT_EQ(VRDX4C_StartColorMeasure(kNoDevice, mode), VRDX4_ERR_PARAM);
    }
    EXPECT_EQ(Fake().log.Size(), 0u);
    EXPECT_EQ(VRDX4C_StartColorMeasure(kNoDevice, 0), VRDX4_ERR_HANDLE);
    EXPECT_EQ(VRDX4C_StartColorMeasureXYZCount(kNoDevice), VRDX4_ERR_HANDLE);
}

TEST_F(ColourMeasurementTest, MeasureModeReportsKnownModesOnly) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    Values out;
    // The start leaves its mode word 02 00 in the register, which the mode read then returns as 2.
    ASSERT_EQ(VRDX4_MeasureXYZCount(unit.handle, &out.first, &out.second, &out.third), VRDX4_OK);
    Fake().log.Clear();
    int32_t mode = -1;
    EXPECT_EQ(VRDX4C_GetColorMeasureMode(unit.handle, &mode), VRDX4_OK);
    EXPECT_EQ(mode, 2);
    ExpectMonitorRead(OnlyExchange(), 0xff10, 0x65, 2);

    // Only the low byte decides: 01 07 is mode 1. An unknown mode is still a successful read,
    // reported as 0xFFFF.
    const std::pair<const char*, int32_t> replies[] = {{"00 00", 0},        {"01 00", 1}, {"07 00", kUnknown},
                                                       {"03 00", kUnknown}, {"01 07", 1}, {"FF 00", kUnknown}};
    for (const auto& [reply, expected] : replies) {
        SCOPED_TRACE(reply);
        unit.model->SetRegister(0xff10, 0x65, Hex(reply));
        EXPECT_EQ(VRDX4C_GetColorMeasureMode(unit.handle, &mode), VRDX4_OK);
        EXPECT_EQ(mode, expected);
    }
    unit.model->InjectFault(Fault::TransferError);
    mode = 1;
    EXPECT_EQ(VRDX4C_GetColorMeasureMode(unit.handle, &mode), sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(mode, kUnknown);
    EXPECT_EQ(VRDX4C_GetColorMeasureMode(kNoDevice, nullptr), VRDX4_ERR_FAIL);
}

// Any nonzero low byte means a result exists, so 03 00 gives 1 and 00 01 gives 0. On a failed read
// the output is set to 0, not left alone.
TEST_F(ColourMeasurementTest, JigCountResultPresence) {
    auto unit = AddMonitorUnit();
    const std::pair<const char*, int32_t> replies[] = {{"00 00", 0}, {"01 00", 1}, {"03 00", 1}, {"00 01", 0}};
    for (const auto& [reply, expected] : replies) {
        SCOPED_TRACE(reply);
        Fake().log.Clear();
        unit.model->SetRegister(0xff14, 0x69, Hex(reply));
        int32_t exists = -1;
        EXPECT_EQ(VRDX4C_ExistColorXYZCountResult(unit.handle, &exists), VRDX4_OK);
        EXPECT_EQ(exists, expected);
        ExpectMonitorRead(OnlyExchange(), 0xff14, 0x69, 2);
    }
    unit.model->InjectFault(Fault::TransferError);
    int32_t exists = 1;
    EXPECT_EQ(VRDX4C_ExistColorXYZCountResult(unit.handle, &exists), sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(exists, 0);
    Fake().log.Clear();
    EXPECT_EQ(VRDX4C_ExistColorXYZCountResult(kNoDevice, nullptr), VRDX4_ERR_FAIL);
    EXPECT_EQ(Fake().log.Size(), 0u);
}

// On the serial line a start is a single frame with no completion poll and no sleep. Zero
// calibration sends no payload here, while on the monitor channel it writes 00 00.
TEST_F(ColourMeasurementTest, SerialStartsCarryTheirPayloadsExceptTheZeroCalibration) {
    auto unit = AddSerialUnit();
    HoldControl(unit);
    EXPECT_EQ(VRDX4C_StartColorMeasure(unit.handle, 1), VRDX4_OK);
    // The length word is the payload size plus one, here 03 00 for two bytes. The last byte is the
    // low byte of the sum of all bytes before it: they add up to 0x23E, hence 3E.
    EXPECT_EQ(OnlyExchange().sent, Hex("10 FF 65 80 12 34 03 00 01 00 3E"));
    Fake().log.Clear();
    EXPECT_EQ(VRDX4C_StartColorMeasureXYZCount(unit.handle), VRDX4_OK);
    EXPECT_EQ(OnlyExchange().sent, Hex("14 FF 69 80 12 34 03 00 00 00 45"));
    Fake().log.Clear();
    EXPECT_EQ(VRDX4C_StartColorSensorZeroCalib(unit.handle), VRDX4_OK);
    EXPECT_EQ(OnlyExchange().sent, Hex("10 FF 67 80 12 34 01 00 3D"));

    Fake().log.Clear();
    unit.model->SetRegister(0xff14, 0x6a, Reply("1.5        ", "-2         ", "3e1        "));
    Values out;
    EXPECT_EQ(VRDX4_MeasureJiguXYZCount(unit.handle, &out.first, &out.second, &out.third), VRDX4_OK);
    EXPECT_EQ(out.first, 1.5);
    EXPECT_EQ(out.second, -2.0);
    EXPECT_EQ(out.third, 30.0);
    const auto wire = Wire();
    ASSERT_EQ(wire.size(), 2u);
    EXPECT_EQ(wire[0].sent, Hex("14 FF 69 80 12 34 03 00 00 00 45"));
    // A read frame carries the PIN as well, but has 00 where a write has 80.
    EXPECT_EQ(wire[1].sent, Hex("14 FF 6A 00 12 34 01 00 C4"));
    EXPECT_TRUE(Fake().clock.Sleeps().empty());
}

TEST_F(ColourMeasurementTest, ZeroCalibrationSucceedsOnlyOnAResultOfZero) {
    const std::pair<const char*, int32_t> cases[] = {
        {"00 00", VRDX4_OK}, {"01 00", VRDX4_ERR_FAIL}, {"05 00", VRDX4_ERR_FAIL}, {"00 01", VRDX4_OK}};
    for (const auto& [reply, result] : cases) {
        SCOPED_TRACE(reply);
        Fake().Reset();
        auto unit = AddMonitorUnit();
        HoldControl(unit);
        // Start and result share register 0x67. The hook takes the start write, so its 00 00 does
        // not replace the reply prepared on the next line.
        unit.model->OnWrite(0xff10, 0x67, [](DeviceModel&, std::span<const uint8_t>) { return true; });
        unit.model->SetRegister(0xff10, 0x67, Hex(reply));
        EXPECT_EQ(VRDX4_DoColorSensorZeroCalib(unit.handle), result);
        const auto wire = Wire();
        ASSERT_EQ(wire.size(), 3u);
        ExpectMonitorWrite(wire[0], 0xff10, 0x67, "00 00");
        ExpectCompletionPoll(wire[1]);
        ExpectMonitorRead(wire[2], 0xff10, 0x67, 2);
        EXPECT_EQ(Fake().clock.Sleeps(), std::vector<uint32_t>{100});
    }
}

// Unlike the measuring calls, this one folds every error into VRDX4_ERR_FAIL, so a caller cannot
// tell missing control from a transfer error. The log sizes show where it stopped.
TEST_F(ColourMeasurementTest, ZeroCalibrationTurnsEveryFailureIntoFail) {
    auto unit = AddMonitorUnit();
    EXPECT_EQ(VRDX4_DoColorSensorZeroCalib(unit.handle), VRDX4_ERR_FAIL);  // no control
    EXPECT_EQ(Fake().log.Size(), 0u);

    HoldControl(unit);
    // The filter names the write whose completion is to fail, not the poll that reports it.
    unit.model->InjectFault(Fault::FailedCompletion, {0xff10, 0x67, Direction::Write});
    EXPECT_EQ(VRDX4_DoColorSensorZeroCalib(unit.handle), VRDX4_ERR_FAIL);
    EXPECT_EQ(Fake().log.Size(), 2u);  // no result read

    Fake().log.Clear();
    unit.model->InjectFault(Fault::TransferError, {0xff10, 0x67, Direction::Read});
    EXPECT_EQ(VRDX4_DoColorSensorZeroCalib(unit.handle), VRDX4_ERR_FAIL);
    EXPECT_EQ(Fake().log.Size(), 3u);

    Fake().log.Clear();
    EXPECT_EQ(VRDX4C_StartColorSensorZeroCalib(kNoDevice), VRDX4_ERR_FAIL);
    EXPECT_EQ(VRDX4_DoColorSensorZeroCalib(kNoDevice), VRDX4_ERR_FAIL);
    EXPECT_EQ(Fake().log.Size(), 0u);
}

TEST_F(ColourMeasurementTest, ZeroCalibrationResult) {
    auto unit = AddMonitorUnit();
    const std::pair<const char*, int32_t> replies[] = {
        {"00 00", 0}, {"01 00", 1}, {"02 00", kUnknown}, {"00 01", 0}, {"FF FF", kUnknown}};
    for (const auto& [reply, expected] : replies) {
        SCOPED_TRACE(reply);
        unit.model->SetRegister(0xff10, 0x67, Hex(reply));
        int32_t output = -1;
        EXPECT_EQ(VRDX4_GetColorSensorZeroCalibStatus(unit.handle, &output), VRDX4_OK);
        EXPECT_EQ(output, expected);
    }
    unit.model->InjectFault(Fault::TransferError);
    int32_t output = 0;
    EXPECT_EQ(VRDX4C_GetColorSensorZeroCalibResult(unit.handle, &output), sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(output, kUnknown);

    Fake().log.Clear();
    EXPECT_EQ(VRDX4C_GetColorSensorZeroCalibResult(unit.handle, nullptr), VRDX4_ERR_FAIL);
    EXPECT_EQ(VRDX4_GetColorSensorZeroCalibStatus(unit.handle, nullptr), VRDX4_ERR_FAIL);
    EXPECT_EQ(VRDX4_GetColorSensorZeroCalibStatus(kNoDevice, nullptr), VRDX4_ERR_FAIL);
    EXPECT_EQ(Fake().log.Size(), 0u);
    EXPECT_EQ(Registry().LookupDevice(unit.handle)->busy.Claimed(), false);
}

}  // namespace
}  // namespace vrdx4::test
