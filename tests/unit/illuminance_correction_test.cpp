#include <cmath>
#include <functional>
#include <limits>

#include "device_test.h"

namespace vrdx4::test {
namespace {

using IlluminanceCorrectionTest = DeviceTest;

// A handle for which no device is registered in the tests that use it; they add at most one unit.
constexpr DeviceHandle kNoDevice = 7;

// One row per point: the register code with the read and write calls expected to use it, so that a
// loop can check them all alike. The volt value is 16 bits wide when read but is passed as 32 bits
// when written.
struct PointCommands {
    const char* name;
    uint8_t code;
    int32_t(VRDX4_CALL* get)(int32_t, double*, uint16_t*);
    int32_t(VRDX4_CALL* set)(int32_t, double, uint32_t);
};

// The codes run without gaps from 0x21 to 0x29: front points first, three levels for each of two
// ranges, then the three upper levels. The selector tests compute codes from this order.
const PointCommands kPoints[] = {
    {"front low low", 0x21, VRDX4C_GetFrontIlluminanceSensorCorrectionLowLow,
     VRDX4C_SetFrontIlluminanceSensorCorrectionLowLow},
    {"front low middle", 0x22, VRDX4C_GetFrontIlluminanceSensorCorrectionLowMiddle,
     VRDX4C_SetFrontIlluminanceSensorCorrectionLowMiddle},
    {"front low high", 0x23, VRDX4C_GetFrontIlluminanceSensorCorrectionLowHigh,
     VRDX4C_SetFrontIlluminanceSensorCorrectionLowHigh},
    {"front full low", 0x24, VRDX4C_GetFrontIlluminanceSensorCorrectionFullLow,
     VRDX4C_SetFrontIlluminanceSensorCorrectionFullLow},
    {"front full middle", 0x25, VRDX4C_GetFrontIlluminanceSensorCorrectionFullMiddle,
     VRDX4C_SetFrontIlluminanceSensorCorrectionFullMiddle},
    {"front full high", 0x26, VRDX4C_GetFrontIlluminanceSensorCorrectionFullHigh,
     VRDX4C_SetFrontIlluminanceSensorCorrectionFullHigh},
    {"upper low", 0x27, VRDX4C_GetUpperIlluminanceSensorCorrectionLow, VRDX4C_SetUpperIlluminanceSensorCorrectionLow},
    {"upper middle", 0x28, VRDX4C_GetUpperIlluminanceSensorCorrectionMiddle,
     VRDX4C_SetUpperIlluminanceSensorCorrectionMiddle},
    {"upper high", 0x29, VRDX4C_GetUpperIlluminanceSensorCorrectionHigh,
     VRDX4C_SetUpperIlluminanceSensorCorrectionHigh},
};

// Sets the mode directly on the registered device, so no exchange enters the log. The handle must
// belong to an added unit, because the lookup result is used unchecked.
void SetMode(DeviceHandle handle, int32_t mode) { Registry().LookupDevice(handle)->sensorMode.store(mode); }

// The one point write of the log: page 0xff12, the code, PIN then the record.
void ExpectPointWrite(uint8_t code, const Bytes& record) {
    // The log must hold nothing but this write, so callers clear it beforehand. The PIN expected
    // below is the one HoldControl sets when no PIN is given.
    const auto wire = Fake().log.Entries();
    ASSERT_EQ(wire.size(), 2u);  // the write and its completion poll
    EXPECT_EQ(wire[0].exchange, sim::Exchange::FeatureSet);
    EXPECT_EQ(wire[0].page, 0xff12);
    EXPECT_EQ(wire[0].code, code);
    Bytes sent = Hex("12 34");
    sent.insert(sent.end(), record.begin(), record.end());
    EXPECT_EQ(wire[0].sent, sent);
}

TEST_F(IlluminanceCorrectionTest, EachPointCommandWritesAndReadsItsRecord) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    SetMode(unit.handle, 1);
    for (const auto& point : kPoints) {
        SCOPED_TRACE(point.name);
        Fake().log.Clear();
        EXPECT_EQ(point.set(unit.handle, 1234.56, 512), VRDX4_OK);
        // 1234 is 0x04D2, stored as D2 04; the fraction .56 becomes 56, or 38 00; 512 is 0x0200,
        // or 00 02.
        ExpectPointWrite(point.code, Hex("D2 04 38 00 00 02"));

        // Replaces the record just written, so the read cannot pass by returning the written
        // value. 0A 00 and 32 00 decode as 10 + 50/100 = 10.5, and FF 03 as 1023.
        unit.model->SetRegister(0xff12, point.code, Hex("0A 00 32 00 FF 03"));
        Fake().log.Clear();
        double lux = -1.0;
        uint16_t volt = 0;
        EXPECT_EQ(point.get(unit.handle, &lux, &volt), VRDX4_OK);
        EXPECT_DOUBLE_EQ(lux, 10.5);
        EXPECT_EQ(volt, 1023);
        const auto read = OnlyExchange();
        EXPECT_EQ(read.page, 0xff12);
        EXPECT_EQ(read.code, point.code);
        // Two bytes more than the 6-byte record, matching the size of a write with its PIN.
        EXPECT_EQ(read.length, 8);
    }
}

TEST_F(IlluminanceCorrectionTest, IlluminanceIsEncodedAsIntegerAndRoundedHundredths) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    SetMode(unit.handle, 1);
    // The hundredths are rounded and halves go up: 0.126 and 0.125 both give 13 (0D), while 0.004
    // gives 0. Rounding does not carry into the whole part, so 2.999 becomes 2 and 100 (64). These
    // point calls keep just the low 16 bits of the volt value: 0x12345 is sent as 45 23. Negative
    // zero counts as zero and is accepted.
    const std::tuple<double, uint32_t, Bytes> cases[] = {
        {0.25, 0, Hex("00 00 19 00 00 00")},      {0.126, 0, Hex("00 00 0D 00 00 00")},
        {0.004, 0, Hex("00 00 00 00 00 00")},     {2.999, 0, Hex("02 00 64 00 00 00")},
        {0.0, 0x12345, Hex("00 00 00 00 45 23")}, {65535.99, 0xFFFFFFFF, Hex("FF FF 63 00 FF FF")},
        {-0.0, 1, Hex("00 00 00 00 01 00")},      {0.125, 0, Hex("00 00 0D 00 00 00")},
    };
    for (const auto& [lux, volt, record] : cases) {
        SCOPED_TRACE(lux);
        Fake().log.Clear();
        EXPECT_EQ(VRDX4C_SetUpperIlluminanceSensorCorrectionMiddle(unit.handle, lux, volt), VRDX4_OK);
        ExpectPointWrite(0x28, record);
    }
    // A hundredths word of 100 reads back as the next whole number.
    ASSERT_EQ(VRDX4C_SetUpperIlluminanceSensorCorrectionMiddle(unit.handle, 2.999, 0), VRDX4_OK);
    double lux = 0.0;
    EXPECT_EQ(VRDX4C_GetUpperIlluminanceSensorCorrectionMiddle(unit.handle, &lux, nullptr), VRDX4_OK);
    EXPECT_DOUBLE_EQ(lux, 3.0);
}

TEST_F(IlluminanceCorrectionTest, IlluminanceTheRecordCannotHoldIsRefusedBeforeTheHandle) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    SetMode(unit.handle, 1);
    // 65535.99 is accepted in the test above, whereas 65535.995 is refused: its hundredths would
    // round up to 100, and the whole part is already at the largest 16-bit value. Not a number
    // needs its own row because ordinary range comparisons with it are false.
    const double bad[] = {std::nan(""),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          -0.01,
                          65535.995,
                          65536.0,
                          1e300};
    for (double lux : bad) {
        SCOPED_TRACE(lux);
        for (const auto& point : kPoints) {
            EXPECT_EQ(point.set(unit.handle, lux, 0), VRDX4_ERR_PARAM);
            // With a handle that names nothing the answer is still VRDX4_ERR_PARAM, which shows
            // that the value is checked before the handle.
            EXPECT_EQ(point.set(kNoDevice, lux, 0), VRDX4_ERR_PARAM);
        }
    }
    EXPECT_EQ(Fake().log.Size(), 0u);
    // The sensor-mode gate comes first.
    SetMode(unit.handle, 0);
    EXPECT_EQ(VRDX4C_SetFrontIlluminanceSensorCorrectionLowLow(unit.handle, std::nan(""), 0), VRDX4_ERR_NOT_AVAILABLE);
}

// SetMode is deliberately not called: the test relies on a new unit starting in sensor mode 0.
// Control is held, so the mode alone explains the refusals, and the preset outputs must stay at 5.
TEST_F(IlluminanceCorrectionTest, SensorModeZeroRefusesEveryPointCommand) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    for (const auto& point : kPoints) {
        double lux = 5.0;
        uint16_t volt = 5;
        EXPECT_EQ(point.get(unit.handle, &lux, &volt), VRDX4_ERR_NOT_AVAILABLE);
        EXPECT_EQ(point.set(unit.handle, 1.0, 1), VRDX4_ERR_NOT_AVAILABLE);
        EXPECT_EQ(lux, 5.0);
        EXPECT_EQ(volt, 5);
    }
    EXPECT_EQ(VRDX4_SetFrontIlluminanceSensorCorrection(unit.handle, 0, 0, 1.0, 1), VRDX4_ERR_NOT_AVAILABLE);
    EXPECT_EQ(VRDX4_GetUpperIlluminanceSensorCorrection(unit.handle, 2, nullptr, nullptr), VRDX4_ERR_NOT_AVAILABLE);
    EXPECT_EQ(Fake().log.Size(), 0u);
}

// With no device there is no sensor mode to refuse the call, so the result is VRDX4_ERR_HANDLE and
// not VRDX4_ERR_NOT_AVAILABLE.
TEST_F(IlluminanceCorrectionTest, HandleNamingNothingReachesTheGateway) {
    for (const auto& point : kPoints) {
        EXPECT_EQ(point.get(kNoDevice, nullptr, nullptr), VRDX4_ERR_HANDLE);
        EXPECT_EQ(point.set(kNoDevice, 1.0, 1), VRDX4_ERR_HANDLE);
    }
}

TEST_F(IlluminanceCorrectionTest, ReadsTakeNullOutputsAndLeaveOutputsOnFailure) {
    auto unit = AddMonitorUnit();
    SetMode(unit.handle, 1);
    // Reading needs the sensor mode but no control, so HoldControl is not called in this test.
    EXPECT_EQ(VRDX4C_GetFrontIlluminanceSensorCorrectionFullHigh(unit.handle, nullptr, nullptr), VRDX4_OK);
    EXPECT_EQ(OnlyExchange().code, 0x26);

    unit.model->InjectFault(Fault::TransferError);
    double lux = 5.0;
    uint16_t volt = 5;
    EXPECT_EQ(VRDX4C_GetFrontIlluminanceSensorCorrectionFullHigh(unit.handle, &lux, &volt),
              sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(lux, 5.0);
    EXPECT_EQ(volt, 5);

    unit.model->InjectFault(Fault::TransferError);
    // The selector getters return the volt value through a 32-bit output, unlike the 16-bit one of
    // the point calls, so its behaviour on failure is checked separately.
    uint32_t wide = 5;
    EXPECT_EQ(VRDX4_GetFrontIlluminanceSensorCorrection(unit.handle, 1, 2, &lux, &wide),
              sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(lux, 5.0);
    EXPECT_EQ(wide, 5u);
}

TEST_F(IlluminanceCorrectionTest, SelectorsPickThePoints) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    SetMode(unit.handle, 1);
    for (int32_t range = 0; range < 2; ++range) {
        for (int32_t level = 0; level < 3; ++level) {
            // Range picks a group of three codes and level the place within it: range 1, level 2
            // gives 0x21 + 3 + 2 = 0x26.
            const auto code = static_cast<uint8_t>(0x21 + range * 3 + level);
            unit.model->SetRegister(0xff12, code, Hex("0C 00 22 00 34 12"));
            Fake().log.Clear();
            double lux = 0.0;
            // Starting with all bits set shows that the getter writes the full 32 bits; storing
            // only the low half would leave 0xFFFF1234.
            uint32_t volt = 0xFFFFFFFF;
            EXPECT_EQ(VRDX4_GetFrontIlluminanceSensorCorrection(unit.handle, range, level, &lux, &volt), VRDX4_OK);
            EXPECT_EQ(OnlyExchange().code, code);
            EXPECT_DOUBLE_EQ(lux, 12.34);
            // 0x1234 is 4660, above the 1023 that the selector setters allow. The getter passes on
            // what the register holds without applying that limit.
            EXPECT_EQ(volt, 0x1234u);
            Fake().log.Clear();
            // Both arguments are the largest the selector setters accept: 4000 is 0x0FA0, sent as
            // A0 0F, and 1023 is sent as FF 03.
            EXPECT_EQ(VRDX4_SetFrontIlluminanceSensorCorrection(unit.handle, range, level, 4000.0, 1023), VRDX4_OK);
            ExpectPointWrite(code, Hex("A0 0F 00 00 FF 03"));
        }
    }
    for (int32_t level = 0; level < 3; ++level) {
        const auto code = static_cast<uint8_t>(0x27 + level);
        Fake().log.Clear();
        EXPECT_EQ(VRDX4_GetUpperIlluminanceSensorCorrection(unit.handle, level, nullptr, nullptr), VRDX4_OK);
        EXPECT_EQ(OnlyExchange().code, code);
        Fake().log.Clear();
        EXPECT_EQ(VRDX4_SetUpperIlluminanceSensorCorrection(unit.handle, level, 0.0, 0), VRDX4_OK);
        ExpectPointWrite(code, Hex("00 00 00 00 00 00"));
    }
}

// The selector setters have narrower limits than the point calls, 4000 lux and 1023 volt, and test
// them before looking at the selectors. A bad value therefore gives VRDX4_ERR_PARAM even with bad
// selectors, while a bad selector alone gives VRDX4_ERR_FAIL.
TEST_F(IlluminanceCorrectionTest, SettersCheckValuesThenSelectors) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    SetMode(unit.handle, 1);
    struct Case {
        int32_t range;
        int32_t level;
        double lux;
        uint32_t volt;
        // Expected results of the front and upper setter for the same arguments. The upper setter
        // takes no range, so a row with only a bad range fails in front and succeeds in upper.
        int32_t front;
        int32_t upper;
    };
    const Case cases[] = {
        {0, 0, 4000.01, 0, VRDX4_ERR_PARAM, VRDX4_ERR_PARAM},
        {0, 0, -0.01, 0, VRDX4_ERR_PARAM, VRDX4_ERR_PARAM},
        {0, 0, 1.0, 1024, VRDX4_ERR_PARAM, VRDX4_ERR_PARAM},
        {0, 0, 1.0, 0xFFFFFFFF, VRDX4_ERR_PARAM, VRDX4_ERR_PARAM},
        {2, 5, -1.0, 0, VRDX4_ERR_PARAM, VRDX4_ERR_PARAM},  // values before selectors
        {5, 5, 1.0, 2000, VRDX4_ERR_PARAM, VRDX4_ERR_PARAM},
        {2, 0, 1.0, 0, VRDX4_ERR_FAIL, VRDX4_OK},
        {-1, 0, 1.0, 0, VRDX4_ERR_FAIL, VRDX4_OK},
        {0, 3, 1.0, 0, VRDX4_ERR_FAIL, VRDX4_ERR_FAIL},
        {0, -1, 1.0, 0, VRDX4_ERR_FAIL, VRDX4_ERR_FAIL},
        {1, INT32_MIN, 1.0, 0, VRDX4_ERR_FAIL, VRDX4_ERR_FAIL},
        // Not a number passes the setters' own comparisons; the write refuses it.
        {0, 0, std::nan(""), 0, VRDX4_ERR_PARAM, VRDX4_ERR_PARAM},
        {2, 0, std::nan(""), 0, VRDX4_ERR_FAIL, VRDX4_ERR_PARAM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.range << " " << c.level << " " << c.lux << " " << c.volt);
        Fake().log.Clear();
        EXPECT_EQ(VRDX4_SetFrontIlluminanceSensorCorrection(unit.handle, c.range, c.level, c.lux, c.volt), c.front);
        EXPECT_EQ(VRDX4_SetUpperIlluminanceSensorCorrection(unit.handle, c.level, c.lux, c.volt), c.upper);
        // No row lets the front setter succeed, so any exchanges come from the upper one: its
        // write and the completion poll.
        EXPECT_EQ(Fake().log.Size(), c.upper == VRDX4_OK ? 2u : 0u);
    }
    // In sensor mode 0 the selectors and values are still examined first.
    SetMode(unit.handle, 0);
    EXPECT_EQ(VRDX4_SetFrontIlluminanceSensorCorrection(unit.handle, 2, 0, 1.0, 0), VRDX4_ERR_FAIL);
    EXPECT_EQ(VRDX4_SetUpperIlluminanceSensorCorrection(unit.handle, 0, 4001.0, 0), VRDX4_ERR_PARAM);
    EXPECT_EQ(VRDX4_GetFrontIlluminanceSensorCorrection(unit.handle, 0, 3, nullptr, nullptr), VRDX4_ERR_FAIL);
    EXPECT_EQ(VRDX4_GetUpperIlluminanceSensorCorrection(unit.handle, 3, nullptr, nullptr), VRDX4_ERR_PARAM);
    EXPECT_EQ(Fake().log.Size(), 0u);
}

// The same mistake gives different codes: an unknown level is VRDX4_ERR_PARAM from the upper
// getter but VRDX4_ERR_FAIL from the front getter, which also uses that code for an unknown range.
// Callers cannot compare against one value for both.
TEST_F(IlluminanceCorrectionTest, GettersRefuseUnknownPointsDifferently) {
    auto unit = AddMonitorUnit();
    SetMode(unit.handle, 1);
    double lux = 5.0;
    uint32_t volt = 5;
    for (int32_t level : {3, -1, INT32_MAX}) {
        EXPECT_EQ(VRDX4_GetUpperIlluminanceSensorCorrection(unit.handle, level, &lux, &volt), VRDX4_ERR_PARAM);
        EXPECT_EQ(VRDX4_GetFrontIlluminanceSensorCorrection(unit.handle, 0, level, &lux, &volt), VRDX4_ERR_FAIL);
    }
    for (int32_t range : {2, -1}) {
        EXPECT_EQ(VRDX4_GetFrontIlluminanceSensorCorrection(unit.handle, range, 0, &lux, &volt), VRDX4_ERR_FAIL);
    }
    EXPECT_EQ(lux, 5.0);
    EXPECT_EQ(volt, 5u);
    EXPECT_EQ(Fake().log.Size(), 0u);
}

TEST_F(IlluminanceCorrectionTest, WritesNeedControlAndConfirmedCompletion) {
    auto unit = AddMonitorUnit();
    SetMode(unit.handle, 1);
    // The mode is already set and the arguments are valid, so the missing control is the one
    // remaining reason for refusal.
    EXPECT_EQ(VRDX4_SetUpperIlluminanceSensorCorrection(unit.handle, 0, 1.0, 1), VRDX4_ERR_NO_CONTROL);
    EXPECT_EQ(Fake().log.Size(), 0u);
    HoldControl(unit);
    unit.model->InjectFault(Fault::FailedCompletion);
    EXPECT_EQ(VRDX4C_SetUpperIlluminanceSensorCorrectionLow(unit.handle, 1.0, 1), VRDX4_ERR_FAIL);
}

TEST_F(IlluminanceCorrectionTest, SerialPointWrite) {
    auto unit = AddSerialUnit();
    SetMode(unit.handle, 1);
    HoldControl(unit);
    EXPECT_EQ(VRDX4_SetFrontIlluminanceSensorCorrection(unit.handle, 0, 0, 1234.56, 512), VRDX4_OK);
    // Page 0xff12 low byte first, code 21, the write mark 80, PIN 12 34, then length 7 for the
    // 6-byte record and the closing byte. The preceding bytes add up to 0x30F, so the frame ends
    // in 0F.
    EXPECT_EQ(OnlyExchange().sent, Hex("12 FF 21 80 12 34 07 00 D2 04 38 00 00 02 0F"));
}

TEST_F(IlluminanceCorrectionTest, ExportedCallsClaimTheBusyFlag) {
    auto unit = AddMonitorUnit();
    SetMode(unit.handle, 1);
    HoldControl(unit);
    const std::function<int32_t(DeviceHandle)> calls[] = {
        [](DeviceHandle h) { return VRDX4_SetFrontIlluminanceSensorCorrection(h, 0, 0, 1.0, 1); },
        [](DeviceHandle h) { return VRDX4_GetFrontIlluminanceSensorCorrection(h, 0, 0, nullptr, nullptr); },
        [](DeviceHandle h) { return VRDX4_SetUpperIlluminanceSensorCorrection(h, 0, 1.0, 1); },
        [](DeviceHandle h) { return VRDX4_GetUpperIlluminanceSensorCorrection(h, 0, nullptr, nullptr); },
    };
    auto device = Registry().LookupDevice(unit.handle);
    for (const auto& call : calls) {
        Fake().log.Clear();
        device->busy.TryClaim();
        EXPECT_EQ(call(unit.handle), VRDX4_ERR_BUSY);
        EXPECT_EQ(Fake().log.Size(), 0u);
        device->busy.Release();
        EXPECT_EQ(call(unit.handle), VRDX4_OK);
        EXPECT_EQ(device->busy.Claimed(), false);
    }
}

}  // namespace
}  // namespace vrdx4::test
