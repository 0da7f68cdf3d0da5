#include <functional>

#include "device_test.h"

namespace vrdx4::test {
namespace {

using PresenceTest = DeviceTest;

constexpr DeviceHandle kNoDevice = 7;

// Changes the cached mode directly, without any exchange with the device. The handle has to name
// an added device, as the lookup result is dereferenced at once.
void SetMode(DeviceHandle handle, int32_t mode) { Registry().LookupDevice(handle)->sensorMode.store(mode); }

// Commands refused in one sensor mode, each with valid arguments.
struct GatedCall {
    // Tests also branch on this text: a name beginning with "exported" is picked for the busy
    // test, and one containing "start" or "measure" is expected to fail differently on a missing
    // handle. Renaming an entry can change what is tested.
    const char* name;
    std::function<int32_t(DeviceHandle)> call;
};

std::vector<GatedCall> ControlCommands() {
    // Static, because the lambdas capture nothing and are called after this function has returned.
    // The getters share it, so its value means nothing to the tests.
    static int32_t value;
    return {
        {"get on/off", [](DeviceHandle h) { return VRDX4C_GetHumanDetectOnOff(h, &value); }},
        {"set on/off", [](DeviceHandle h) { return VRDX4C_SetHumanDetectOnOff(h, 1); }},
        {"get status", [](DeviceHandle h) { return VRDX4C_GetHumanDetectStatus(h, &value); }},
        {"get mode", [](DeviceHandle h) { return VRDX4C_GetHumanDetectMode(h, &value); }},
        {"set mode", [](DeviceHandle h) { return VRDX4C_SetHumanDetectMode(h, 2); }},
        {"exported set on/off", [](DeviceHandle h) { return VRDX4_SetHumanDetectOnOff(h, 0); }},
        {"exported get on/off", [](DeviceHandle h) { return VRDX4_GetHumanDetectOnOff(h, &value); }},
        {"exported set mode", [](DeviceHandle h) { return VRDX4_SetHumanDetectMode(h, 3); }},
        {"exported get mode", [](DeviceHandle h) { return VRDX4_GetHumanDetectMode(h, &value); }},
        {"exported get status", [](DeviceHandle h) { return VRDX4_GetHumanDetectStatus(h, &value); }},
    };
}

std::vector<GatedCall> MeasurementCommands() {
    static uint16_t word;
    static uint32_t wide;
    return {
        {"get short", [](DeviceHandle h) { return VRDX4C_GetHumanDetectCorrectionShort(h, &word, &word); }},
        {"set short", [](DeviceHandle h) { return VRDX4C_SetHumanDetectCorrectionShort(h, 1, 2); }},
        {"get long", [](DeviceHandle h) { return VRDX4C_GetHumanDetectCorrectionLong(h, nullptr, nullptr); }},
        {"set long", [](DeviceHandle h) { return VRDX4C_SetHumanDetectCorrectionLong(h, 1, 2); }},
        {"start volt", [](DeviceHandle h) { return VRDX4C_StartHumanDetectMeasureVolt(h); }},
        {"volt result", [](DeviceHandle h) { return VRDX4C_GetHumanDetectResultVolt(h, &word); }},
        {"start distance", [](DeviceHandle h) { return VRDX4C_StartHumanDetectMeasureDistance(h); }},
        {"distance result", [](DeviceHandle h) { return VRDX4C_GetHumanDetectResultDistance(h, &word); }},
        {"exported measure volt", [](DeviceHandle h) { return VRDX4_MeasureHumanDetectVolt(h, &wide); }},
        {"exported measure distance", [](DeviceHandle h) { return VRDX4_MeasureHumanDetectDistance(h, &wide); }},
        {"exported set correction", [](DeviceHandle h) { return VRDX4_SetHumanDetectCorrectionData(h, 1, 5, 5); }},
        {"exported get correction",
         [](DeviceHandle h) { return VRDX4_GetHumanDetectCorrectionData(h, 0, &wide, &wide); }},
    };
}

TEST_F(PresenceTest, SensorModeGatesRefuseWithoutAnExchange) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    SetMode(unit.handle, 1);
    for (const auto& c : ControlCommands()) EXPECT_EQ(c.call(unit.handle), VRDX4_ERR_NOT_AVAILABLE) << c.name;
    // With the gate open the calls just have to get past it, so any other result will do. The
    // clear below drops what they sent.
    for (const auto& c : MeasurementCommands()) EXPECT_NE(c.call(unit.handle), VRDX4_ERR_NOT_AVAILABLE) << c.name;
    Fake().log.Clear();
    SetMode(unit.handle, 0);
    for (const auto& c : MeasurementCommands()) EXPECT_EQ(c.call(unit.handle), VRDX4_ERR_NOT_AVAILABLE) << c.name;
    EXPECT_EQ(Fake().log.Size(), 0u);
    for (const auto& c : ControlCommands()) EXPECT_EQ(c.call(unit.handle), VRDX4_OK) << c.name;
}

TEST_F(PresenceTest, GateComesBeforeArgumentAndPointerChecks) {
    auto unit = AddMonitorUnit();
    SetMode(unit.handle, 1);
    EXPECT_EQ(VRDX4C_GetHumanDetectStatus(unit.handle, nullptr), VRDX4_ERR_NOT_AVAILABLE);
    EXPECT_EQ(VRDX4C_GetHumanDetectOnOff(unit.handle, nullptr), VRDX4_ERR_NOT_AVAILABLE);
    EXPECT_EQ(VRDX4C_SetHumanDetectOnOff(unit.handle, 2), VRDX4_ERR_NOT_AVAILABLE);
    // The exported getters test their pointer before the command runs.
    EXPECT_EQ(VRDX4_GetHumanDetectStatus(unit.handle, nullptr), VRDX4_ERR_FAIL);
    SetMode(unit.handle, 0);
    EXPECT_EQ(VRDX4C_GetHumanDetectResultVolt(unit.handle, nullptr), VRDX4_ERR_NOT_AVAILABLE);
    EXPECT_EQ(VRDX4_MeasureHumanDetectVolt(unit.handle, nullptr), VRDX4_ERR_FAIL);
    uint32_t distance = 9;
    // The output goes from 9 to 0, so even a measurement refused by the gate clears it.
    EXPECT_EQ(VRDX4_MeasureHumanDetectDistance(unit.handle, &distance), VRDX4_ERR_NOT_AVAILABLE);
    EXPECT_EQ(distance, 0u);
    EXPECT_EQ(Fake().log.Size(), 0u);
}

TEST_F(PresenceTest, HandleNamingNothing) {
    AddMonitorUnit();
    for (const auto& c : ControlCommands()) EXPECT_EQ(c.call(kNoDevice), VRDX4_ERR_HANDLE) << c.name;
    for (const auto& c : MeasurementCommands()) {
        const std::string name = c.name;
        // Picks the four calls that begin with a start, two direct and two exported. These report
        // a missing device as a general failure, the rest of the list as a handle error.
        const bool start = name.find("start") != std::string::npos || name.find("measure") != std::string::npos;
        EXPECT_EQ(c.call(kNoDevice), start ? VRDX4_ERR_FAIL : VRDX4_ERR_HANDLE) << c.name;
    }
    // With no device there is no mode to gate on, and the argument and pointer checks come before
    // the handle error. On a real device in the wrong mode the gate would win over both.
    EXPECT_EQ(VRDX4C_SetHumanDetectOnOff(kNoDevice, 2), VRDX4_ERR_PARAM);
    EXPECT_EQ(VRDX4C_GetHumanDetectMode(kNoDevice, nullptr), VRDX4_ERR_FAIL);
    EXPECT_EQ(Fake().log.Size(), 0u);
}

TEST_F(PresenceTest, ControlReadsDecodeTheLowByte) {
    auto unit = AddMonitorUnit();
    struct Case {
        uint8_t code;
        int32_t(VRDX4_CALL* read)(int32_t, int32_t*);
        Bytes reply;
        int32_t expected;
    };
    // On/off turns a nonzero low byte into 1. Status passes 0 and 3 through and gives 0xFFFF for 5
    // and FF, while mode gives 0 for 5. The high byte has no effect: 00 07 is status 0 and 03 09
    // is mode 3.
    const Case cases[] = {
        {0x40, VRDX4C_GetHumanDetectOnOff, Hex("05 00"), 1},
        {0x40, VRDX4C_GetHumanDetectOnOff, Hex("00 01"), 0},
        {0x41, VRDX4C_GetHumanDetectStatus, Hex("03 00"), 3},
        {0x41, VRDX4C_GetHumanDetectStatus, Hex("00 07"), 0},
        {0x41, VRDX4C_GetHumanDetectStatus, Hex("05 00"), 0xFFFF},
        {0x41, VRDX4C_GetHumanDetectStatus, Hex("FF FF"), 0xFFFF},
        {0x42, VRDX4C_GetHumanDetectMode, Hex("02 00"), 2},
        {0x42, VRDX4C_GetHumanDetectMode, Hex("05 00"), 0},
        {0x42, VRDX4C_GetHumanDetectMode, Hex("03 09"), 3},
    };
    for (const Case& c : cases) {
        unit.model->SetRegister(0xff10, c.code, c.reply);
        Fake().log.Clear();
        int32_t value = -7;
        EXPECT_EQ(c.read(unit.handle, &value), VRDX4_OK);
        // The cast makes a mismatch print the code as a number; a uint8_t would go to the stream
        // as a character.
        EXPECT_EQ(value, c.expected) << int(c.code);
        const auto read = OnlyExchange();
        EXPECT_EQ(read.page, 0xff10);
        EXPECT_EQ(read.code, c.code);
        EXPECT_EQ(read.length, 4);
    }
}

TEST_F(PresenceTest, FailedControlReadsLeaveThePresets) {
    auto unit = AddMonitorUnit();
    // The outputs start at -7, so these values are written by the failing call itself. A failed
    // on/off or mode read therefore looks like a real 0, and a failed status read like an unlisted
    // status; the return code alone tells them apart.
    const std::pair<int32_t(VRDX4_CALL*)(int32_t, int32_t*), int32_t> cases[] = {
        {VRDX4_GetHumanDetectOnOff, 0}, {VRDX4_GetHumanDetectStatus, 0xFFFF}, {VRDX4_GetHumanDetectMode, 0}};
    for (const auto& [read, preset] : cases) {
        unit.model->InjectFault(Fault::TransferError);
        int32_t value = -7;
        EXPECT_EQ(read(unit.handle, &value), sim::SimulatedMonitorBus::kErrorTransfer);
        EXPECT_EQ(value, preset);
    }
}

TEST_F(PresenceTest, OnOffAndModeWrites) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    // Modes 1 and 3 go out as they are, but 4, -1 and 0x102 are sent as 0. The low byte of 0x102
    // is 2, so this row shows that the whole value is tested and not just that byte.
    const std::tuple<int32_t(VRDX4_CALL*)(int32_t, int32_t), uint8_t, int32_t, Bytes> cases[] = {
        {VRDX4_SetHumanDetectOnOff, 0x40, 1, Hex("12 34 01 00")},
        {VRDX4C_SetHumanDetectOnOff, 0x40, 0, Hex("12 34 00 00")},
        {VRDX4_SetHumanDetectMode, 0x42, 3, Hex("12 34 03 00")},
        {VRDX4C_SetHumanDetectMode, 0x42, 1, Hex("12 34 01 00")},
        {VRDX4C_SetHumanDetectMode, 0x42, 4, Hex("12 34 00 00")},
        {VRDX4C_SetHumanDetectMode, 0x42, -1, Hex("12 34 00 00")},
        {VRDX4_SetHumanDetectMode, 0x42, 0x102, Hex("12 34 00 00")},
    };
    for (const auto& [write, code, value, sent] : cases) {
        SCOPED_TRACE(value);
        Fake().log.Clear();
        EXPECT_EQ(write(unit.handle, value), VRDX4_OK);
        const auto wire = Wire();
        ASSERT_EQ(wire.size(), 2u);
        EXPECT_EQ(wire[0].page, 0xff10);
        EXPECT_EQ(wire[0].code, code);
        EXPECT_EQ(wire[0].sent, sent);
    }
    Fake().log.Clear();
    for (int32_t flag : {2, -1, INT32_MIN}) {
        EXPECT_EQ(VRDX4_SetHumanDetectOnOff(unit.handle, flag), VRDX4_ERR_PARAM);
        EXPECT_EQ(VRDX4C_SetHumanDetectOnOff(unit.handle, flag), VRDX4_ERR_PARAM);
    }
    EXPECT_EQ(Fake().log.Size(), 0u);
    // A bad mode is no argument error: the write's own result comes back.
    unit.model->InjectFault(Fault::FailedCompletion);
    EXPECT_EQ(VRDX4C_SetHumanDetectMode(unit.handle, 9), VRDX4_ERR_FAIL);
}

TEST_F(PresenceTest, ControlWritesNeedTheControlPin) {
    auto unit = AddMonitorUnit();
    EXPECT_EQ(VRDX4_SetHumanDetectOnOff(unit.handle, 1), VRDX4_ERR_NO_CONTROL);
    EXPECT_EQ(VRDX4C_SetHumanDetectMode(unit.handle, 1), VRDX4_ERR_NO_CONTROL);
    // Without this the next two calls would stop at the mode gate and not reach the control check.
    SetMode(unit.handle, 1);
    EXPECT_EQ(VRDX4_SetHumanDetectCorrectionData(unit.handle, 0, 1, 1), VRDX4_ERR_NO_CONTROL);
    EXPECT_EQ(VRDX4C_StartHumanDetectMeasureVolt(unit.handle), VRDX4_ERR_NO_CONTROL);
    EXPECT_EQ(Fake().log.Size(), 0u);
}

TEST_F(PresenceTest, MeasurementsOnTheMonitorChannel) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    SetMode(unit.handle, 1);
    const std::tuple<int32_t(VRDX4_CALL*)(int32_t, uint32_t*), uint8_t> cases[] = {
        {VRDX4_MeasureHumanDetectVolt, 0x43}, {VRDX4_MeasureHumanDetectDistance, 0x44}};
    for (const auto& [measure, code] : cases) {
        unit.model->OnRead(0xff12, code, [](DeviceModel&, size_t) { return Hex("34 12"); });
        Fake().log.Clear();
        Fake().clock.Reset();
        // All bits are set, so a result of 0x1234 also shows the upper 16 bits being cleared. The
        // reply 34 12 is low byte first.
        uint32_t value = 0xFFFFFFFF;
        EXPECT_EQ(measure(unit.handle, &value), VRDX4_OK);
        EXPECT_EQ(value, 0x1234u);
        const auto wire = Wire();
        ASSERT_EQ(wire.size(), 3u);
        EXPECT_EQ(wire[0].exchange, sim::Exchange::FeatureSet);
        EXPECT_EQ(wire[0].page, 0xff12);
        EXPECT_EQ(wire[0].code, code);
        EXPECT_EQ(wire[0].sent, Hex("12 34 00 00"));
        EXPECT_EQ(wire[1].code, 7);
        EXPECT_EQ(wire[2].exchange, sim::Exchange::FeatureGet);
        EXPECT_EQ(wire[2].page, 0xff12);
        EXPECT_EQ(wire[2].code, code);
        EXPECT_EQ(wire[2].length, 4);
        EXPECT_EQ(Fake().clock.Sleeps(), std::vector<uint32_t>{100});
    }
}

TEST_F(PresenceTest, MeasurementsOnTheSerialLine) {
    auto unit = AddSerialUnit();
    HoldControl(unit);
    SetMode(unit.handle, 1);
    EXPECT_EQ(VRDX4C_StartHumanDetectMeasureVolt(unit.handle), VRDX4_OK);
    // The checksum is the low byte of the sum: 12+FF+43+80+12+34+01+00 = 21B in hex, which leaves
    // 1B.
    EXPECT_EQ(OnlyExchange().sent, Hex("12 FF 43 80 12 34 01 00 1B"));
    Fake().log.Clear();
    unit.model->OnRead(0xff12, 0x44, [](DeviceModel&, size_t) { return Hex("FF FF"); });
    uint32_t distance = 0;
    EXPECT_EQ(VRDX4_MeasureHumanDetectDistance(unit.handle, &distance), VRDX4_OK);
    // FF FF comes back as 65535: it is widened without a sign and isn't treated as an error mark.
    EXPECT_EQ(distance, 0xFFFFu);
    const auto wire = Wire();
    ASSERT_EQ(wire.size(), 2u);
    EXPECT_EQ(wire[0].sent, Hex("12 FF 44 80 12 34 01 00 1C"));
    EXPECT_EQ(wire[1].sent, Hex("12 FF 44 00 12 34 01 00 9C"));
    EXPECT_TRUE(Fake().clock.Sleeps().empty());
}

TEST_F(PresenceTest, FailedMeasurementStepsLeaveZero) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    SetMode(unit.handle, 1);
    uint32_t volt = 9;
    unit.model->InjectFault(Fault::FailedCompletion);
    EXPECT_EQ(VRDX4_MeasureHumanDetectVolt(unit.handle, &volt), VRDX4_ERR_FAIL);
    EXPECT_EQ(volt, 0u);
    EXPECT_EQ(Fake().log.Size(), 2u);  // no result read after a failed start

    // The register now holds a valid 0x1234, so the zero below comes from the failure handling and
    // not from the data.
    unit.model->SetRegister(0xff12, 0x43, Hex("34 12"));
    unit.model->InjectFault(Fault::TransferError, {0xff12, 0x43, Direction::Read});
    volt = 9;
    EXPECT_EQ(VRDX4_MeasureHumanDetectVolt(unit.handle, &volt), sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(volt, 0u);

    uint16_t word = 9;
    unit.model->InjectFault(Fault::TransferError);
    EXPECT_EQ(VRDX4C_GetHumanDetectResultDistance(unit.handle, &word), sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(word, 0);
}

TEST_F(PresenceTest, CorrectionRecordsTravelAsTwoWords) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    SetMode(unit.handle, 1);
    // Kind 0 is the short record and kind 1 the long one. Their codes 0x41 and 0x42 belong to page
    // 0xff12 and are separate from the status and mode codes with the same numbers on page 0xff10.
    const std::tuple<int32_t, uint8_t, int32_t(VRDX4_CALL*)(int32_t, uint16_t, uint16_t)> cases[] = {
        {0, 0x41, VRDX4C_SetHumanDetectCorrectionShort}, {1, 0x42, VRDX4C_SetHumanDetectCorrectionLong}};
    for (const auto& [kind, code, command] : cases) {
        SCOPED_TRACE(kind);
        Fake().log.Clear();
        EXPECT_EQ(VRDX4_SetHumanDetectCorrectionData(unit.handle, kind, 0x2710, 1023), VRDX4_OK);
        // The direct command sends both words as given; the exported setter would refuse 0xABCD,
        // as it limits the second value to 1023.
        EXPECT_EQ(command(unit.handle, 0xFFFF, 0xABCD), VRDX4_OK);
        const auto wire = Wire();
        ASSERT_EQ(wire.size(), 4u);
        EXPECT_EQ(wire[0].page, 0xff12);
        EXPECT_EQ(wire[0].code, code);
        // After the pin, each word travels low byte first: 0x2710 as 10 27, and 1023, which is
        // 0x03FF, as FF 03.
        EXPECT_EQ(wire[0].sent, Hex("12 34 10 27 FF 03"));
        EXPECT_EQ(wire[2].code, code);
        EXPECT_EQ(wire[2].sent, Hex("12 34 FF FF CD AB"));

        unit.model->SetRegister(0xff12, code, Hex("10 27 FF 03"));
        uint32_t first = 0xFFFFFFFF;
        uint32_t second = 0xFFFFFFFF;
        EXPECT_EQ(VRDX4_GetHumanDetectCorrectionData(unit.handle, kind, &first, &second), VRDX4_OK);
        EXPECT_EQ(first, 0x2710u);
        EXPECT_EQ(second, 1023u);
        Fake().log.Clear();
        // Both outputs may be null. The record is still read, as two extra bytes plus two words, 6
        // in all.
        EXPECT_EQ(VRDX4_GetHumanDetectCorrectionData(unit.handle, kind, nullptr, nullptr), VRDX4_OK);
        EXPECT_EQ(OnlyExchange().code, code);
        EXPECT_EQ(OnlyExchange().length, 6);
    }
    uint16_t first = 1;
    // The short register still has its bytes from the first pass. One output may be null while the
    // other is filled.
    EXPECT_EQ(VRDX4C_GetHumanDetectCorrectionShort(unit.handle, &first, nullptr), VRDX4_OK);
    EXPECT_EQ(first, 0x2710);
}

TEST_F(PresenceTest, CorrectionSetterChecksValuesThenKind) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    SetMode(unit.handle, 1);
    // The first value may reach 65535 and the second 1023. The rows with both a bad kind and a bad
    // value give the parameter error, which shows the order: values first, then the kind, whose
    // own error is the general failure.
    const std::tuple<int32_t, uint32_t, uint32_t, int32_t> cases[] = {
        {2, 1, 1, VRDX4_ERR_FAIL},     {-1, 1, 1, VRDX4_ERR_FAIL},          {0, 65536, 1, VRDX4_ERR_PARAM},
        {0, 1, 1024, VRDX4_ERR_PARAM}, {0, 1, 0xFFFFFFFF, VRDX4_ERR_PARAM}, {2, 65536, 1, VRDX4_ERR_PARAM},
        {7, 1, 1024, VRDX4_ERR_PARAM},
    };
    for (const auto& [kind, first, second, result] : cases) {
        EXPECT_EQ(VRDX4_SetHumanDetectCorrectionData(unit.handle, kind, first, second), result)
            << kind << " " << first << " " << second;
    }
    EXPECT_EQ(Fake().log.Size(), 0u);
    EXPECT_EQ(VRDX4_SetHumanDetectCorrectionData(unit.handle, 0, 65535, 1023), VRDX4_OK);
}

TEST_F(PresenceTest, CorrectionGetterRefusesUnknownKindsAndWritesOnlyOnSuccess) {
    auto unit = AddMonitorUnit();
    SetMode(unit.handle, 1);
    uint32_t first = 5;
    uint32_t second = 5;
    for (int32_t kind : {2, -1, INT32_MIN}) {
        // An unknown kind is a parameter error here, though the setter answers it with the general
        // failure.
        EXPECT_EQ(VRDX4_GetHumanDetectCorrectionData(unit.handle, kind, &first, &second), VRDX4_ERR_PARAM);
    }
    EXPECT_EQ(Fake().log.Size(), 0u);
    unit.model->InjectFault(Fault::TransferError);
    EXPECT_EQ(VRDX4_GetHumanDetectCorrectionData(unit.handle, 1, &first, &second),
              sim::SimulatedMonitorBus::kErrorTransfer);
    // Unlike the measurements, a failed correction read leaves the outputs as they were.
    EXPECT_EQ(first, 5u);
    EXPECT_EQ(second, 5u);
    uint16_t word = 5;
    unit.model->InjectFault(Fault::TransferError);
    EXPECT_EQ(VRDX4C_GetHumanDetectCorrectionLong(unit.handle, &word, &word), sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(word, 5);
}

TEST_F(PresenceTest, ExportedCallsClaimTheBusyFlag) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    auto device = Registry().LookupDevice(unit.handle);
    for (int32_t mode : {0, 1}) {
        SetMode(unit.handle, mode);
        const auto calls = mode == 0 ? ControlCommands() : MeasurementCommands();
        for (const auto& c : calls) {
            if (std::string(c.name).rfind("exported", 0) != 0) continue;
            Fake().log.Clear();
            device->busy.TryClaim();
            EXPECT_EQ(c.call(unit.handle), VRDX4_ERR_BUSY) << c.name;
            EXPECT_EQ(Fake().log.Size(), 0u);
            device->busy.Release();
            EXPECT_EQ(c.call(unit.handle), VRDX4_OK) << c.name;
            EXPECT_EQ(device->busy.Claimed(), false);
        }
    }
}

}  // namespace
}  // namespace vrdx4::test
