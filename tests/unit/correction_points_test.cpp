/*
 * Tests the single commands behind the correction data: the point records, gamma, threshold and
 * the send command. Tables pair each read function with its write function and register code, so
 * that one test body covers the factory and user variants. Writes are checked through the logged
 * exchange; reads start from registers placed in the model, and their outputs start from a
 * sentinel. Together the tests fix the order of the checks on a write: sensor mode for factory
 * data, then pointers or value range, then the handle, then control.
 */
#include <array>
#include <cmath>
#include <limits>

#include "correction_test_records.h"

namespace vrdx4::test {
namespace {

using CorrectionPointsTest = DeviceTest;
using Points = std::array<double, 9>;

// Not a value of any sample here, so outputs that still hold it were not written.
constexpr double kUntouched = -7.0;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

Points SamplePoints() {
    Points points{};
    for (size_t k = 0; k < 9; ++k) points[k] = 100.0 + static_cast<double>(k);
    return points;
}

// XYZ runs from 0.5 to 26.5 and RGB from 200 to 226, apart from each other and from the sample
// points, so a field taken from the wrong array is noticed.
CorrectionReference SampleReference() {
    CorrectionReference reference{};
    for (size_t i = 0; i < 27; ++i) {
        reference.refXyzForCorrection[i] = static_cast<double>(i) + 0.5;
        reference.rgbForCorrection[i] = 200.0 + static_cast<double>(i);
    }
    return reference;
}

CorrectionReference UntouchedReference() {
    CorrectionReference reference{};
    std::fill(std::begin(reference.refXyzForCorrection), std::end(reference.refXyzForCorrection), kUntouched);
    std::fill(std::begin(reference.rgbForCorrection), std::end(reference.rgbForCorrection), kUntouched);
    return reference;
}

// Compares exactly. Taking the arrays by reference keeps their length of 27 in the type, so the
// compiler rejects an array of another size.
bool SameValues(const double (&a)[27], const double (&b)[27]) { return std::equal(std::begin(a), std::end(a), b); }

using PointRead = int32_t(VRDX4_CALL*)(int32_t, double*, CorrectionReference*);
using PointWrite = int32_t(VRDX4_CALL*)(int32_t, const double*, const CorrectionReference*);
// One row per point record. Read and write share the code; the two flags choose the expected
// results in the tests.
struct PointCommand {
    const char* name;
    PointRead read;
    PointWrite write;
    int32_t code;
    // Writes with this flag set are refused while the sensor mode is 0.
    bool factory;
    // Selects the half of the reference that the command uses: rgbForCorrection if true,
    // refXyzForCorrection if false.
    bool rgb;
};
const PointCommand kPointCommands[] = {
    {"factory XYZ", VRDX4C_GetColorSensorFactoryRefXYZForCorrectionData,
     VRDX4C_SetColorSensorFactoryRefXYZForCorrectionData, 0x88, true, false},
    {"factory RGB", VRDX4C_GetColorSensorFactoryRGBForCorrectionData, VRDX4C_SetColorSensorFactoryRGBForCorrectionData,
     0x89, true, true},
    {"user XYZ", VRDX4C_GetColorSensorUserRefXYZForCorrectionData, VRDX4C_SetColorSensorUserRefXYZForCorrectionData,
     0x98, false, false},
    {"user RGB", VRDX4C_GetColorSensorUserRGBForCorrectionData, VRDX4C_SetColorSensorUserRGBForCorrectionData, 0x99,
     false, true},
};

using ValueRead = int32_t(VRDX4_CALL*)(int32_t, double*);
using ValueWrite = int32_t(VRDX4_CALL*)(int32_t, double);
struct ValueCommand {
    const char* name;
    ValueRead read;
    ValueWrite write;
    int32_t code;
    bool factory;
};
// Both value tables hold the factory row first and the user row second. Loops that reach them
// through a bare pointer rely on exactly two rows.
const ValueCommand kGammaCommands[] = {
    {"factory", VRDX4C_GetColorSensorFactoryGammaForCorrectionData, VRDX4C_SetColorSensorFactoryGammaForCorrectionData,
     0x8a, true},
    {"user", VRDX4C_GetColorSensorUserGammaForCorrectionData, VRDX4C_SetColorSensorUserGammaForCorrectionData, 0x9a,
     false},
};
const ValueCommand kThresholdCommands[] = {
    {"factory", VRDX4C_GetColorSensorFactoryThresholdForCorrection, VRDX4C_SetColorSensorFactoryThresholdForCorrection,
     0x8b, true},
    {"user", VRDX4C_GetColorSensorUserThresholdForCorrection, VRDX4C_SetColorSensorUserThresholdForCorrection, 0x9b,
     false},
};

TEST_F(CorrectionPointsTest, PointRecordGroupsEachPointWithItsTriple) {
    auto unit = AddMonitorUnit();
    SetCachedSensorMode(Dev(unit.handle), 1);
    HoldControl(unit);
    const Points points = SamplePoints();
    const CorrectionReference reference = SampleReference();
    for (const PointCommand& command : kPointCommands) {
        SCOPED_TRACE(command.name);
        Fake().log.Clear();
        ASSERT_EQ(command.write(unit.handle, points.data(), &reference), VRDX4_OK);
        // Both operands are arrays of the same type, so this binds to the chosen one without a
        // copy and keeps its length for PointRecordOf.
        const auto& triples = command.rgb ? reference.rgbForCorrection : reference.refXyzForCorrection;
        const Bytes record = PointRecordOf(points, triples);
        // Nine points with three values each make 36 numbers. Each takes 11 characters and a
        // comma, except that the last has no comma: 36 * 12 - 1 = 431.
        ASSERT_EQ(record.size(), 431u);
        // The exchange is two bytes longer than its payload, hence 433. The same difference gives
        // 4 for gamma and 6 for the threshold.
        EXPECT_EQ(ColourExchanges(), (std::vector<ColourExchange>{{true, command.code, record, 433}}));
        // Fields start every 12 characters. The first point is at 0, its triple starts at 12, the
        // second point follows four fields later at 48, and the last value of the last triple is
        // at 35 * 12 = 420.
        EXPECT_EQ(TextAt(record, 0), "100.0000000");
        EXPECT_EQ(TextAt(record, 12), command.rgb ? "200.0000000" : "0.500000000");
        EXPECT_EQ(TextAt(record, 48), "101.0000000");
        EXPECT_EQ(TextAt(record, 420), command.rgb ? "226.0000000" : "26.50000000");
        EXPECT_NE(record.back(), ',');
    }
}

TEST_F(CorrectionPointsTest, PointReadsFillTheirOwnHalfAndAllPointValues) {
    auto unit = AddMonitorUnit();
    const CorrectionReference stored = SampleReference();
    Points xyzPoints = SamplePoints();
    Points rgbPoints{};
    // Gives -1.25 down to -9.25, so the reads also have to handle a minus sign and a fraction.
    for (size_t k = 0; k < 9; ++k) rgbPoints[k] = -static_cast<double>(k) - 1.25;
    // All four registers are filled before the first read. The factory and user records hold the
    // same data, so it is the logged code that shows which one was read.
    for (const PointCommand& command : kPointCommands) {
        unit.model->SetRegister(kPageColourData, static_cast<uint8_t>(command.code),
                                command.rgb ? PointRecordOf(rgbPoints, stored.rgbForCorrection)
                                            : PointRecordOf(xyzPoints, stored.refXyzForCorrection));
    }
    for (const PointCommand& command : kPointCommands) {
        SCOPED_TRACE(command.name);
        Fake().log.Clear();
        Points points{};
        points.fill(kUntouched);
        CorrectionReference reference = UntouchedReference();
        ASSERT_EQ(command.read(unit.handle, points.data(), &reference), VRDX4_OK);
        EXPECT_EQ(points, command.rgb ? rgbPoints : xyzPoints);
        const CorrectionReference untouched = UntouchedReference();
        // A read may touch only its own half of the reference. Callers depend on this when they
        // pass one structure to the XYZ read and then to the RGB read.
        EXPECT_TRUE(SameValues(reference.refXyzForCorrection,
                               command.rgb ? untouched.refXyzForCorrection : stored.refXyzForCorrection));
        EXPECT_TRUE(
            SameValues(reference.rgbForCorrection, command.rgb ? stored.rgbForCorrection : untouched.rgbForCorrection));
        EXPECT_EQ(ColourExchanges(), (std::vector<ColourExchange>{{false, command.code, {}, 433}}));
    }
}

TEST_F(CorrectionPointsTest, PointCommandsNeedBothPointers) {
    auto unit = AddMonitorUnit();
    // Needed for the factory writes, which would otherwise be refused for the sensor mode before
    // their pointers are checked.
    SetCachedSensorMode(Dev(unit.handle), 1);
    HoldControl(unit);
    Points points = SamplePoints();
    CorrectionReference reference = SampleReference();
    for (const PointCommand& command : kPointCommands) {
        SCOPED_TRACE(command.name);
        EXPECT_EQ(command.read(unit.handle, nullptr, &reference), VRDX4_ERR_FAIL);
        EXPECT_EQ(command.read(unit.handle, points.data(), nullptr), VRDX4_ERR_FAIL);
        EXPECT_EQ(command.write(unit.handle, nullptr, &reference), VRDX4_ERR_FAIL);
        EXPECT_EQ(command.write(unit.handle, points.data(), nullptr), VRDX4_ERR_FAIL);
        // The pointers are checked before the handle is looked up, so the result is VRDX4_ERR_FAIL
        // and not VRDX4_ERR_HANDLE.
        EXPECT_EQ(command.write(-1, nullptr, nullptr), VRDX4_ERR_FAIL);
    }
    EXPECT_EQ(Fake().log.Size(), 0u);
}

TEST_F(CorrectionPointsTest, FailuresPassThroughAndLeaveTheOutputs) {
    auto unit = AddMonitorUnit();
    for (const PointCommand& command : kPointCommands) {
        SCOPED_TRACE(command.name);
        Points points{};
        points.fill(kUntouched);
        CorrectionReference reference = UntouchedReference();
        const Points sample = SamplePoints();
        const CorrectionReference values = SampleReference();
        EXPECT_EQ(command.read(-1, points.data(), &reference), VRDX4_ERR_HANDLE);
        EXPECT_EQ(command.write(1001, sample.data(), &values), VRDX4_ERR_HANDLE);
        unit.model->InjectFault(Fault::TransferError);
        // The error code of the bus reaches the caller unchanged.
        EXPECT_EQ(command.read(unit.handle, points.data(), &reference), sim::SimulatedMonitorBus::kErrorTransfer);
        // Lets the factory writes pass the sensor mode check, so that all four commands get as far
        // as the missing control.
        SetCachedSensorMode(Dev(unit.handle), 1);
        EXPECT_EQ(command.write(unit.handle, sample.data(), &values), VRDX4_ERR_NO_CONTROL);
        // Checked after both failed reads: neither may leave a partly filled result, whether it
        // failed on the handle or on the transfer.
        EXPECT_EQ(std::count(points.begin(), points.end(), kUntouched), 9);
        EXPECT_TRUE(SameValues(reference.refXyzForCorrection, UntouchedReference().refXyzForCorrection));
        EXPECT_TRUE(SameValues(reference.rgbForCorrection, UntouchedReference().rgbForCorrection));
    }
    EXPECT_EQ(WrittenCodes(), std::vector<int32_t>{});
}

TEST_F(CorrectionPointsTest, PointValuesWithoutAnHonestTextAreRejected) {
    auto unit = AddMonitorUnit();
    SetCachedSensorMode(Dev(unit.handle), 1);
    HoldControl(unit);
    for (const PointCommand& command : kPointCommands) {
        SCOPED_TRACE(command.name);
        Points points = SamplePoints();
        // The bad value is in the last place, so a check that stops early would miss it.
        points[8] = kNaN;
        const CorrectionReference reference = SampleReference();
        EXPECT_EQ(command.write(unit.handle, points.data(), &reference), VRDX4_ERR_PARAM);
        // The values are checked before the handle, so the parameter error wins.
        EXPECT_EQ(command.write(-1, points.data(), &reference), VRDX4_ERR_PARAM);
        CorrectionReference tooLarge = SampleReference();
        // 1e11 has twelve digits before the decimal point and cannot fit an 11-character field.
        // Each half gets one bad value because a command looks only at its own half.
        tooLarge.refXyzForCorrection[26] = 1e11;
        tooLarge.rgbForCorrection[26] = -kInfinity;
        const Points good = SamplePoints();
        EXPECT_EQ(command.write(unit.handle, good.data(), &tooLarge), VRDX4_ERR_PARAM);
    }
    EXPECT_EQ(Fake().log.Size(), 0u);
}

TEST_F(CorrectionPointsTest, GammaTravelsInTenths) {
    auto unit = AddMonitorUnit();
    SetCachedSensorMode(Dev(unit.handle), 1);
    HoldControl(unit);
    // The value is multiplied by ten and rounded: 0.04 gives 0.4 and becomes 0, 0.05 gives 0.5 and
    // becomes 1. At the top, 6553.54 gives 65535.4 and still fits as 65535.
    const std::pair<double, const char*> cases[] = {
        {2.2, "16 00"},  {1.8, "12 00"}, {1.0, "0A 00"},    {0.04, "00 00"},
        {0.05, "01 00"}, {0.0, "00 00"}, {6553.5, "FF FF"}, {6553.54, "FF FF"},
    };
    for (const ValueCommand& command : kGammaCommands) {
        for (const auto& [value, bytes] : cases) {
            SCOPED_TRACE(testing::Message() << command.name << " " << value);
            Fake().log.Clear();
            ASSERT_EQ(command.write(unit.handle, value), VRDX4_OK);
            EXPECT_EQ(ColourExchanges(), (std::vector<ColourExchange>{{true, command.code, Hex(bytes), 4}}));
        }
    }
}

TEST_F(CorrectionPointsTest, GammaOutsideTheCountIsRejectedBeforeTheHandleIsResolved) {
    auto unit = AddMonitorUnit();
    SetCachedSensorMode(Dev(unit.handle), 1);
    HoldControl(unit);
    for (const ValueCommand& command : kGammaCommands) {
        // -1e-300 would round to a count of zero, so the sign has to be tested on the value itself
        // and not on the rounded count. 6553.55 is the first limit case that rounds up to 65536.
        for (const double value : {-0.1, -1e-300, 6553.55, 6553.6, 1e9, kNaN, kInfinity, -kInfinity}) {
            SCOPED_TRACE(testing::Message() << command.name << " " << value);
            EXPECT_EQ(command.write(unit.handle, value), VRDX4_ERR_PARAM);
            EXPECT_EQ(command.write(-1, value), VRDX4_ERR_PARAM);
        }
    }
    EXPECT_EQ(Fake().log.Size(), 0u);
}

TEST_F(CorrectionPointsTest, ThresholdTravelsAsIntegerAndHundredths) {
    auto unit = AddMonitorUnit();
    SetCachedSensorMode(Dev(unit.handle), 1);
    HoldControl(unit);
    // The fraction is rounded to hundredths with no carry into the integer part. For 1.999 the
    // integer stays 1 and 99.9 rounds to 100, sent as 0x64; a reader that adds the two parts gets
    // 2.0.
    const std::pair<double, const char*> cases[] = {
        {12.34, "0C 00 22 00"}, {0.5, "00 00 32 00"},      {1.999, "01 00 64 00"},
        {0.0, "00 00 00 00"},   {65535.99, "FF FF 63 00"},
    };
    for (const ValueCommand& command : kThresholdCommands) {
        for (const auto& [value, bytes] : cases) {
            SCOPED_TRACE(testing::Message() << command.name << " " << value);
            Fake().log.Clear();
            ASSERT_EQ(command.write(unit.handle, value), VRDX4_OK);
            EXPECT_EQ(ColourExchanges(), (std::vector<ColourExchange>{{true, command.code, Hex(bytes), 6}}));
        }
        // Removes the last accepted write, so that an empty log afterwards speaks for the rejected
        // values alone.
        Fake().log.Clear();
        // 65536.0 is the smallest integer part that no longer fits 16 bits; NaN and infinity have
        // no integer part to send.
        for (const double value : {-0.01, 65536.0, 1e12, kNaN, kInfinity}) {
            SCOPED_TRACE(testing::Message() << command.name << " " << value);
            EXPECT_EQ(command.write(unit.handle, value), VRDX4_ERR_PARAM);
            EXPECT_EQ(command.write(-1, value), VRDX4_ERR_PARAM);
        }
        EXPECT_EQ(Fake().log.Size(), 0u);
    }
}

TEST_F(CorrectionPointsTest, GammaAndThresholdReads) {
    auto unit = AddMonitorUnit();
    struct Case {
        const ValueCommand* commands;
        const char* reply;
        double value;
    };
    // Reads take any bit pattern. The hundredths are not limited to 99: 100 adds a full 1.0, and
    // FF FF adds 655.35.
    const Case cases[] = {
        {kGammaCommands, "16 00", 2.2},
        {kGammaCommands, "FF FF", 6553.5},
        {kThresholdCommands, "0C 00 22 00", 12.34},
        {kThresholdCommands, "01 00 64 00", 2.0},
        {kThresholdCommands, "FF FF FF FF", 65535 + 655.35},
    };
    for (const Case& c : cases) {
        for (size_t set = 0; set < 2; ++set) {
            const ValueCommand& command = c.commands[set];
            SCOPED_TRACE(testing::Message() << command.name << " " << c.reply);
            Fake().log.Clear();
            unit.model->SetRegister(kPageColourData, static_cast<uint8_t>(command.code), Hex(c.reply));
            double value = kUntouched;
            ASSERT_EQ(command.read(unit.handle, &value), VRDX4_OK);
            EXPECT_DOUBLE_EQ(value, c.value);
            // Both kinds of command share the type ValueCommand, so the address of the table tells
            // which reply length to expect.
            const int32_t length = c.commands == kGammaCommands ? 4 : 6;
            EXPECT_EQ(ColourExchanges(), (std::vector<ColourExchange>{{false, command.code, {}, length}}));
        }
    }
}

TEST_F(CorrectionPointsTest, FailedGammaAndThresholdReadsLeaveZero) {
    auto unit = AddMonitorUnit();
    // The arrays become plain pointers in this list and lose their length, which is why the inner
    // loop counts to two itself.
    for (const auto* commands : {kGammaCommands, kThresholdCommands}) {
        for (size_t set = 0; set < 2; ++set) {
            const ValueCommand& command = commands[set];
            SCOPED_TRACE(command.name);
            double value = kUntouched;
            unit.model->InjectFault(Fault::TransferError);
            EXPECT_EQ(command.read(unit.handle, &value), sim::SimulatedMonitorBus::kErrorTransfer);
            // A failed scalar read stores zero, unlike the point reads, which leave their outputs
            // alone. A caller must look at the return value, since 0.0 can also be a real reading.
            EXPECT_EQ(value, 0.0);
            value = kUntouched;
            EXPECT_EQ(command.read(-1, &value), VRDX4_ERR_HANDLE);
            EXPECT_EQ(value, 0.0);
            // The failed transfer may have left entries in the log, and the next check is about
            // the null pointer alone.
            Fake().log.Clear();
            EXPECT_EQ(command.read(unit.handle, nullptr), VRDX4_ERR_FAIL);
            EXPECT_EQ(Fake().log.Size(), 0u);
        }
    }
}

TEST_F(CorrectionPointsTest, FactoryWritesAreRefusedInSensorModeZeroBeforeAnyOtherCheck) {
    // The sensor mode is left at its initial value of 0, which is the condition under test.
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    const Points points = SamplePoints();
    const CorrectionReference reference = SampleReference();
    for (const PointCommand& command : kPointCommands) {
        SCOPED_TRACE(command.name);
        // User commands have no such gate, so with null pointers they go on to the pointer check
        // and fail there.
        const int32_t expected = command.factory ? VRDX4_ERR_NOT_AVAILABLE : VRDX4_ERR_FAIL;
        EXPECT_EQ(command.write(unit.handle, nullptr, nullptr), expected);
        if (command.factory) {
            EXPECT_EQ(command.write(unit.handle, points.data(), &reference), expected);
        }
    }
    // An invalid value and a valid one get the same answer, which shows that the gate comes before
    // the range check. The threshold calls below repeat this with NaN and 1.5.
    EXPECT_EQ(VRDX4C_SetColorSensorFactoryGammaForCorrectionData(unit.handle, -1.0), VRDX4_ERR_NOT_AVAILABLE);
    EXPECT_EQ(VRDX4C_SetColorSensorFactoryGammaForCorrectionData(unit.handle, 2.2), VRDX4_ERR_NOT_AVAILABLE);
    EXPECT_EQ(VRDX4C_SetColorSensorFactoryThresholdForCorrection(unit.handle, kNaN), VRDX4_ERR_NOT_AVAILABLE);
    EXPECT_EQ(VRDX4C_SetColorSensorFactoryThresholdForCorrection(unit.handle, 1.5), VRDX4_ERR_NOT_AVAILABLE);
    EXPECT_EQ(Fake().log.Size(), 0u);
    // A handle that names nothing passes the gate and fails in the gateway.
    EXPECT_EQ(VRDX4C_SetColorSensorFactoryGammaForCorrectionData(-1, 2.2), VRDX4_ERR_HANDLE);
    // The user set can be written in the same sensor mode that blocks the factory set.
    EXPECT_EQ(VRDX4C_SetColorSensorUserGammaForCorrectionData(unit.handle, 2.2), VRDX4_OK);
}

TEST_F(CorrectionPointsTest, SendCorrectionDataIsAnEmptyWrite) {
    auto unit = AddMonitorUnit();
    // Without control, the inner command and the exported call give the same error and nothing is
    // sent.
    EXPECT_EQ(VRDX4C_SendColorSensorCorrectionData(unit.handle), VRDX4_ERR_NO_CONTROL);
    EXPECT_EQ(VRDX4_SendColorSensorCorrectionData(unit.handle), VRDX4_ERR_NO_CONTROL);
    EXPECT_EQ(Fake().log.Size(), 0u);
    EXPECT_EQ(VRDX4_SendColorSensorCorrectionData(-1), VRDX4_ERR_HANDLE);
    HoldControl(unit);
    EXPECT_EQ(VRDX4_SendColorSensorCorrectionData(unit.handle), VRDX4_OK);
    // The payload is empty, so only the two bytes that each exchange adds remain in the length.
    EXPECT_EQ(ColourExchanges(), (std::vector<ColourExchange>{{true, 0xa1, {}, 2}}));
    // The three failed calls above did not sleep; the single wait of 100 belongs to the successful
    // write.
    EXPECT_EQ(Fake().clock.Sleeps(), std::vector<uint32_t>{100});

    auto serial = AddSerialUnit();
    HoldControl(serial);
    EXPECT_EQ(VRDX4C_SendColorSensorCorrectionData(serial.handle), VRDX4_OK);
    const auto entry = OnlyExchange();
    EXPECT_EQ(entry.sent.size(), 9u);  // header and checksum, no payload
    // On the serial link the command code is the third byte of the frame.
    EXPECT_EQ(entry.sent[2], 0xa1);
}

}  // namespace
}  // namespace vrdx4::test
