#include <functional>

#include "device_test.h"

namespace vrdx4::test {
namespace {

using IlluminanceTest = DeviceTest;

constexpr DeviceHandle kNoDevice = 7;

struct LuxMeasurement {
    const char* name;
    uint8_t code;
    int32_t(VRDX4_CALL* measure)(int32_t, double*);
    int32_t(VRDX4_CALL* start)(int32_t);
    int32_t(VRDX4_CALL* result)(int32_t, double*);
    Bytes serialStart;
};

struct VoltMeasurement {
    const char* name;
    uint8_t code;
    int32_t(VRDX4_CALL* measure)(int32_t, uint32_t*);
    int32_t(VRDX4_CALL* start)(int32_t);
    // The separate result call writes 16 bits, while the combined `measure` above writes 32.
    int32_t(VRDX4_CALL* result)(int32_t, uint16_t*);
    Bytes serialStart;
};

// The last column is the whole serial frame: page 0xff10 low byte first, the code, 80 for a write,
// the pin 12 34, 01 00, and a checksum, the low byte of the sum of the bytes before it. For code
// 21 the sum is 10+FF+21+80+12+34+01+00 = 1F7 in hex, so the frame ends in F7. A changed code
// needs a new last byte.
const LuxMeasurement kLux[] = {
    {"front", 0x21, VRDX4_MeasureFrontIlluminanceByLux, VRDX4C_StartFrontIlluminanceMeasureLux,
     VRDX4C_GetFrontIlluminanceResultLux, Hex("10 FF 21 80 12 34 01 00 F7")},
    {"upper", 0x22, VRDX4_MeasureUpperIlluminanceByLux, VRDX4C_StartUpperIlluminanceMeasureLux,
     VRDX4C_GetUpperIlluminanceResultLux, Hex("10 FF 22 80 12 34 01 00 F8")},
};

const VoltMeasurement kVolt[] = {
    {"front", 0x23, VRDX4_MeasureFrontIlluminanceByVolt, VRDX4C_StartFrontIlluminanceMeasureVolt,
     VRDX4C_GetFrontIlluminanceResultVolt, Hex("10 FF 23 80 12 34 01 00 F9")},
    {"upper", 0x24, VRDX4_MeasureUpperIlluminanceByVolt, VRDX4C_StartUpperIlluminanceMeasureVolt,
     VRDX4C_GetUpperIlluminanceResultVolt, Hex("10 FF 24 80 12 34 01 00 FA")},
};

// The unit answers a result read with these bytes (a start write must not replace them).
void Reply(DeviceModel& unit, uint16_t page, uint8_t code, Bytes reply) {
    unit.OnRead(page, code, [reply](DeviceModel&, size_t) { return reply; });
}

// Expects the log and the sleep list to hold one measurement and nothing else, because entries are
// addressed from index 0. `startSent` includes the two pin bytes, while `readLength` counts result
// bytes alone.
void ExpectMonitorMeasurement(uint8_t code, const Bytes& startSent, size_t readLength) {
    const auto wire = Fake().log.Entries();
    ASSERT_EQ(wire.size(), 3u);
    EXPECT_EQ(wire[0].exchange, sim::Exchange::FeatureSet);
    EXPECT_EQ(wire[0].page, 0xff10);
    EXPECT_EQ(wire[0].code, code);
    EXPECT_EQ(wire[0].sent, startSent);
    EXPECT_EQ(wire[1].code, 7);  // completion poll
    EXPECT_EQ(wire[2].exchange, sim::Exchange::FeatureGet);
    EXPECT_EQ(wire[2].page, 0xff10);
    EXPECT_EQ(wire[2].code, code);
    // The logged length is two more than the payload: 4 bytes of lux give 6, 2 bytes of volt give
    // 4.
    EXPECT_EQ(wire[2].length, static_cast<int32_t>(readLength + 2));
    EXPECT_EQ(Fake().clock.Sleeps(), std::vector<uint32_t>{100});
}

TEST_F(IlluminanceTest, LuxMeasurementOnTheMonitorChannel) {
    for (const auto& m : kLux) {
        SCOPED_TRACE(m.name);
        auto unit = AddMonitorUnit();
        HoldControl(unit);
        // Drops sleeps from the previous pass, which would otherwise stand in front of the single
        // 100 the helper expects.
        Fake().clock.Reset();
        Reply(*unit.model, 0xff10, m.code, Hex("2C 01 19 00"));
        double lux = -1.0;
        EXPECT_EQ(m.measure(unit.handle, &lux), VRDX4_OK);
        // 2C 01 is 0x012C = 300 and 19 00 is 25, giving 300 + 25/100.
        EXPECT_DOUBLE_EQ(lux, 300.25);
        ExpectMonitorMeasurement(m.code, Hex("12 34 00 00 00 00"), 4);
    }
}

TEST_F(IlluminanceTest, VoltMeasurementOnTheMonitorChannel) {
    for (const auto& m : kVolt) {
        SCOPED_TRACE(m.name);
        auto unit = AddMonitorUnit();
        HoldControl(unit);
        Fake().clock.Reset();
        Reply(*unit.model, 0xff10, m.code, Hex("2C 01"));
        uint32_t volt = 0xFFFFFFFF;
        EXPECT_EQ(m.measure(unit.handle, &volt), VRDX4_OK);
        EXPECT_EQ(volt, 300u);
        ExpectMonitorMeasurement(m.code, Hex("12 34 00 00"), 2);
    }
}

TEST_F(IlluminanceTest, SerialStartsCarryNoPayload) {
    auto unit = AddSerialUnit();
    HoldControl(unit);
    for (const auto& m : kLux) {
        Fake().log.Clear();
        EXPECT_EQ(m.start(unit.handle), VRDX4_OK);
        EXPECT_EQ(OnlyExchange().sent, m.serialStart);
    }
    for (const auto& m : kVolt) {
        Fake().log.Clear();
        EXPECT_EQ(m.start(unit.handle), VRDX4_OK);
        EXPECT_EQ(OnlyExchange().sent, m.serialStart);
    }
    EXPECT_TRUE(Fake().clock.Sleeps().empty());

    Fake().log.Clear();
    Reply(*unit.model, 0xff10, 0x21, Hex("0A 00 05 00"));
    double lux = 0.0;
    EXPECT_EQ(VRDX4_MeasureFrontIlluminanceByLux(unit.handle, &lux), VRDX4_OK);
    EXPECT_DOUBLE_EQ(lux, 10.05);
    const auto wire = Wire();
    ASSERT_EQ(wire.size(), 2u);
    // The read frame has 00 where the start frame has 80, so its checksum drops by 0x80, from F7
    // to 77.
    EXPECT_EQ(wire[1].sent, Hex("10 FF 21 00 12 34 01 00 77"));
}

TEST_F(IlluminanceTest, LuxRepliesDecodeAsIntegerPlusHundredths) {
    auto unit = AddMonitorUnit();
    // The second word counts hundredths and isn't limited to 99: 01 00 64 00 is 1 + 100/100 = 2.0.
    // No control is taken, since a plain result read works without it.
    const std::pair<Bytes, double> cases[] = {
        {Hex("FF FF FF FF"), 65535.0 + 655.35}, {Hex("00 00 00 00"), 0.0}, {Hex("01 00 64 00"), 2.0}};
    for (const auto& [reply, expected] : cases) {
        Reply(*unit.model, 0xff10, 0x22, reply);
        double lux = -1.0;
        EXPECT_EQ(VRDX4C_GetUpperIlluminanceResultLux(unit.handle, &lux), VRDX4_OK);
        EXPECT_DOUBLE_EQ(lux, expected);
    }
}

TEST_F(IlluminanceTest, StartForAHandleNamingNothingFailsWithoutAnExchange) {
    AddMonitorUnit();
    // A start reports a missing device as a general failure, while the result and range calls
    // below report a handle error.
    for (const auto& m : kLux) EXPECT_EQ(m.start(kNoDevice), VRDX4_ERR_FAIL);
    for (const auto& m : kVolt) EXPECT_EQ(m.start(kNoDevice), VRDX4_ERR_FAIL);
    double lux = -1.0;
    uint32_t volt = 5;
    EXPECT_EQ(VRDX4_MeasureFrontIlluminanceByLux(kNoDevice, &lux), VRDX4_ERR_FAIL);
    EXPECT_EQ(lux, 0.0);
    EXPECT_EQ(VRDX4_MeasureUpperIlluminanceByVolt(kNoDevice, &volt), VRDX4_ERR_FAIL);
    EXPECT_EQ(volt, 0u);
    uint16_t word = 5;
    EXPECT_EQ(VRDX4C_GetFrontIlluminanceResultLux(kNoDevice, &lux), VRDX4_ERR_HANDLE);
    EXPECT_EQ(VRDX4C_GetFrontIlluminanceResultVolt(kNoDevice, &word), VRDX4_ERR_HANDLE);
    EXPECT_EQ(word, 0);
    EXPECT_EQ(VRDX4C_GetFrontIlluminanceSensorRange(kNoDevice, nullptr), VRDX4_ERR_HANDLE);
    EXPECT_EQ(VRDX4C_SetFrontIlluminanceSensorRange(kNoDevice, 1), VRDX4_ERR_HANDLE);
    EXPECT_EQ(Fake().log.Size(), 0u);
}

TEST_F(IlluminanceTest, FailedStartEndsTheMeasurementWithZeroOutput) {
    struct Case {
        const char* name;
        bool control;
        std::optional<Fault> fault;
        int32_t result;
        // Exchanges made by one measurement: none when control is refused, the write alone when it
        // errors, the write and its poll when completion fails. None of the three goes on to the
        // result read.
        size_t exchanges;
    };
    const Case cases[] = {
        {"no control", false, std::nullopt, VRDX4_ERR_NO_CONTROL, 0},
        {"transfer error", true, Fault::TransferError, sim::SimulatedMonitorBus::kErrorTransfer, 1},
        {"completion failed", true, Fault::FailedCompletion, VRDX4_ERR_FAIL, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto unit = AddMonitorUnit();
        if (c.control) HoldControl(unit);
        Fake().log.Clear();
        if (c.fault) unit.model->InjectFault(*c.fault);
        double lux = 9.0;
        EXPECT_EQ(VRDX4_MeasureUpperIlluminanceByLux(unit.handle, &lux), c.result);
        EXPECT_EQ(lux, 0.0);
        // The first measurement used up the fault, so the second needs its own.
        if (c.fault) unit.model->InjectFault(*c.fault);
        uint32_t volt = 9;
        EXPECT_EQ(VRDX4_MeasureFrontIlluminanceByVolt(unit.handle, &volt), c.result);
        EXPECT_EQ(volt, 0u);
        EXPECT_EQ(Fake().log.Size(), 2 * c.exchanges);
    }
}

TEST_F(IlluminanceTest, FailedResultReadLeavesZero) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    Reply(*unit.model, 0xff10, 0x23, Hex("2C 01"));
    // The filter names the read direction because the start write has the same page and code;
    // without it the fault would hit the start instead.
    unit.model->InjectFault(Fault::TransferError, {0xff10, 0x23, Direction::Read});
    uint32_t volt = 9;
    EXPECT_EQ(VRDX4_MeasureFrontIlluminanceByVolt(unit.handle, &volt), sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(volt, 0u);
    unit.model->InjectFault(Fault::TransferError, {0xff10, 0x21, Direction::Read});
    double lux = 9.0;
    EXPECT_EQ(VRDX4_MeasureFrontIlluminanceByLux(unit.handle, &lux), sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(lux, 0.0);
}

TEST_F(IlluminanceTest, NullOutputsFailBeforeAnyExchange) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    for (const auto& m : kLux) {
        EXPECT_EQ(m.measure(unit.handle, nullptr), VRDX4_ERR_FAIL);
        EXPECT_EQ(m.result(unit.handle, nullptr), VRDX4_ERR_FAIL);
    }
    for (const auto& m : kVolt) {
        EXPECT_EQ(m.measure(unit.handle, nullptr), VRDX4_ERR_FAIL);
        EXPECT_EQ(m.result(unit.handle, nullptr), VRDX4_ERR_FAIL);
    }
    EXPECT_EQ(Fake().log.Size(), 0u);
}

TEST_F(IlluminanceTest, RangeIsWrittenAsWordZero) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    EXPECT_EQ(VRDX4_SetFrontIlluminanceSensorRange(unit.handle, 1), VRDX4_OK);
    EXPECT_EQ(VRDX4C_SetFrontIlluminanceSensorRange(unit.handle, 0), VRDX4_OK);
    const auto wire = Wire();
    // Each accepted call logs a write and its completion poll, which puts the second write at
    // index 2. The pin goes out high byte first, the range word low byte first.
    ASSERT_EQ(wire.size(), 4u);
    EXPECT_EQ(wire[0].page, 0xff10);
    EXPECT_EQ(wire[0].code, 0x20);
    EXPECT_EQ(wire[0].sent, Hex("12 34 01 00"));
    EXPECT_EQ(wire[2].sent, Hex("12 34 00 00"));

    Fake().log.Clear();
    for (int32_t range : {2, -1, INT32_MIN}) {
        EXPECT_EQ(VRDX4_SetFrontIlluminanceSensorRange(unit.handle, range), VRDX4_ERR_PARAM);
        // A handle that names nothing still gives the parameter error, so the range is checked
        // before the device is looked up.
        EXPECT_EQ(VRDX4C_SetFrontIlluminanceSensorRange(kNoDevice, range), VRDX4_ERR_PARAM);
    }
    EXPECT_EQ(Fake().log.Size(), 0u);
}

TEST_F(IlluminanceTest, RangeReadReportsWhetherTheLowByteIsSet) {
    auto unit = AddMonitorUnit();
    // A nonzero low byte reads as 1, so 05 00 gives 1. The high byte is ignored, so 00 FF gives 0.
    const std::pair<Bytes, int32_t> cases[] = {{Hex("05 00"), 1}, {Hex("00 FF"), 0}, {Hex("01 00"), 1}};
    for (const auto& [reply, expected] : cases) {
        unit.model->SetRegister(0xff10, 0x20, reply);
        int32_t range = -1;
        EXPECT_EQ(VRDX4_GetFrontIlluminanceSensorRange(unit.handle, &range), VRDX4_OK);
        EXPECT_EQ(range, expected);
    }
    Fake().log.Clear();
    // A null output is accepted here, unlike in the measurements, and the read still reaches the
    // device.
    EXPECT_EQ(VRDX4_GetFrontIlluminanceSensorRange(unit.handle, nullptr), VRDX4_OK);
    EXPECT_EQ(VRDX4C_GetFrontIlluminanceSensorRange(unit.handle, nullptr), VRDX4_OK);
    EXPECT_EQ(Fake().log.Size(), 2u);

    unit.model->InjectFault(Fault::TransferError);
    int32_t range = 42;
    EXPECT_EQ(VRDX4C_GetFrontIlluminanceSensorRange(unit.handle, &range), sim::SimulatedMonitorBus::kErrorTransfer);
    // A failed range read leaves the caller's value alone, whereas a failed measurement sets its
    // output to zero.
    EXPECT_EQ(range, 42);
}

TEST_F(IlluminanceTest, ExportedCallsClaimTheBusyFlag) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    double lux = 0;
    uint32_t volt = 0;
    int32_t range = 0;
    const std::function<int32_t(DeviceHandle)> calls[] = {
        [&](DeviceHandle h) { return VRDX4_MeasureFrontIlluminanceByLux(h, &lux); },
        [&](DeviceHandle h) { return VRDX4_MeasureUpperIlluminanceByLux(h, &lux); },
        [&](DeviceHandle h) { return VRDX4_MeasureFrontIlluminanceByVolt(h, &volt); },
        [&](DeviceHandle h) { return VRDX4_MeasureUpperIlluminanceByVolt(h, &volt); },
        [&](DeviceHandle h) { return VRDX4_SetFrontIlluminanceSensorRange(h, 1); },
        [&](DeviceHandle h) { return VRDX4_GetFrontIlluminanceSensorRange(h, &range); },
    };
    auto device = Registry().LookupDevice(unit.handle);
    for (const auto& call : calls) {
        Fake().clock.Reset();
        device->busy.TryClaim();
        EXPECT_EQ(call(unit.handle), VRDX4_ERR_BUSY);
        EXPECT_EQ(Fake().clock.CountOf(200), 300u);
        device->busy.Release();
        EXPECT_EQ(call(unit.handle), VRDX4_OK);
        EXPECT_EQ(device->busy.Claimed(), false);
    }
}

}  // namespace
}  // namespace vrdx4::test
