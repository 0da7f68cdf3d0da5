/*
 * Exercises the exported calls for the colour sensor's identity, arm status, move counter,
 * warming-up flag and jig mode against a simulated unit. A test presets a register in the unit's
 * model or injects a fault, makes the call, then compares the result code, the output and the wire
 * log. The log and the fake clock gather entries across calls, so they are cleared or reset before
 * a step that checks exact contents. Writes succeed only after HoldControl, and the move counter
 * write also needs a cached sensor mode other than 0. Results for a handle without a device, and
 * for a busy flag that stays claimed, are pinned as well.
 */
#include <array>
#include <functional>

#include "colour_wire.h"
#include "transport/gateway.h"

namespace vrdx4::test {
namespace {

using ColourSensorStateTest = DeviceTest;

// A handle number that none of these tests registers; calls that get as far as resolving it answer
// VRDX4_ERR_HANDLE.
constexpr int32_t kNoDevice = 7;
// What the arm status read stores when the low byte is neither 0 nor 1, and also when the read
// itself fails.
constexpr int32_t kUnknown = 0xFFFF;

// The sample bytes include FF and 80 and, in the firmware text, a 00 in fifth place. A copy that
// stopped at a zero or altered high bytes would fail the comparison.
TEST_F(ColourSensorStateTest, SerialAndFirmwareArePassedThroughWithoutTerminator) {
    auto unit = AddMonitorUnit();
    const Bytes serial = Hex("43 53 2D 30 30 FF 80 37");
    const Bytes firmware = Hex("56 31 2E 32 00 20 20 20 20 7A");
    unit.model->SetRegister(0xff10, 0x61, serial);
    unit.model->SetRegister(0xff10, 0x62, firmware);

    // Twelve characters leave guard space behind both texts: four after the 8-byte serial and two
    // after the 10-byte firmware version. A terminator written by the call would replace the first
    // guard character.
    std::array<char, 12> buffer{};
    buffer.fill('#');
    ASSERT_EQ(VRDX4_GetColorSensorSerial(unit.handle, buffer.data()), VRDX4_OK);
    ExpectMonitorRead(OnlyExchange(), 0xff10, 0x61, 8);
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 8), serial);
    EXPECT_EQ(std::string(buffer.begin() + 8, buffer.end()), "####");

    // OnlyExchange is meant for a log holding one exchange, so the serial read has to be dropped
    // before the firmware read.
    Fake().log.Clear();
    buffer.fill('#');
    ASSERT_EQ(VRDX4C_GetColorSensorFirmVersion(unit.handle, buffer.data()), VRDX4_OK);
    ExpectMonitorRead(OnlyExchange(), 0xff10, 0x62, 10);
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 10), firmware);
    EXPECT_EQ(std::string(buffer.begin() + 10, buffer.end()), "##");
}

TEST_F(ColourSensorStateTest, FailedIdentityReadLeavesTheBufferAsItWas) {
    auto unit = AddMonitorUnit();
    for (auto read : {VRDX4C_GetColorSensorSerialNumber, VRDX4C_GetColorSensorFirmVersion, VRDX4_GetColorSensorSerial,
                      VRDX4_GetColorSensorFirmVersion}) {
        // An injected fault is used up by one exchange, so it is set again for each of the four
        // functions. The later call on kNoDevice therefore reports the handle and not the transfer
        // error.
        unit.model->InjectFault(Fault::TransferError);
        std::array<char, 10> buffer{};
        buffer.fill('#');
        EXPECT_EQ(read(unit.handle, buffer.data()), sim::SimulatedMonitorBus::kErrorTransfer);
        EXPECT_EQ(std::string(buffer.begin(), buffer.end()), "##########");
        EXPECT_EQ(read(kNoDevice, buffer.data()), VRDX4_ERR_HANDLE);
    }
}

// Every read with an output pointer: a null pointer fails before anything else, for any handle, and
// the exported calls release the busy flag.
TEST_F(ColourSensorStateTest, NullOutputsFailWithoutExchange) {
    auto unit = AddMonitorUnit();
    // The handle is a parameter of each lambda so that the same null-output call can run on a real
    // unit and on a handle without a device.
    const std::function<int32_t(int32_t)> reads[] = {
        [](int32_t h) { return VRDX4C_GetColorSensorSerialNumber(h, nullptr); },
        [](int32_t h) { return VRDX4C_GetColorSensorFirmVersion(h, nullptr); },
        [](int32_t h) { return VRDX4C_GetColorSensorStatus(h, nullptr); },
        [](int32_t h) { return VRDX4C_GetArmMoveCounter(h, nullptr); },
        [](int32_t h) { return VRDX4C_GetOrbitWarmingUp(h, nullptr); },
        [](int32_t h) { return VRDX4C_GetColorSensorJiguMode(h, nullptr); },
        [](int32_t h) { return VRDX4_GetColorSensorSerial(h, nullptr); },
        [](int32_t h) { return VRDX4_GetColorSensorFirmVersion(h, nullptr); },
        [](int32_t h) { return VRDX4_ColorSensorStatus(h, nullptr); },
        [](int32_t h) { return VRDX4_GetColorSensorNumMove(h, nullptr); },
        [](int32_t h) { return VRDX4_GetColorSensorWarmingUp(h, nullptr); },
        [](int32_t h) { return VRDX4_GetColorSensorJiguMode(h, nullptr); },
    };
    for (size_t index = 0; index < std::size(reads); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(reads[index](unit.handle), VRDX4_ERR_FAIL);
        // VRDX4_ERR_FAIL here, where a valid pointer would give VRDX4_ERR_HANDLE, shows that the
        // pointer is tested before the handle is resolved.
        EXPECT_EQ(reads[index](kNoDevice), VRDX4_ERR_FAIL);
        // A flag left claimed by the early return would make the next exported call on this unit
        // wait and end in VRDX4_ERR_BUSY.
        EXPECT_EQ(Registry().LookupDevice(unit.handle)->busy.Claimed(), false);
    }
    EXPECT_EQ(Fake().log.Size(), 0u);
    EXPECT_TRUE(Fake().clock.Sleeps().empty());
}

TEST_F(ColourSensorStateTest, ArmStatusLooksAtTheLowByteOnly) {
    auto unit = AddMonitorUnit();
    // The reply is a two-byte word, low byte first. "00 01" would be 256 as a word but its low
    // byte is 0, so the status is 0; "01 FF" likewise gives 1. "05 00" has an unlisted low byte
    // and becomes kUnknown.
    const std::pair<const char*, int32_t> cases[] = {
        {"00 00", 0}, {"01 00", 1}, {"05 00", kUnknown}, {"00 01", 0}, {"01 FF", 1}, {"FF FF", kUnknown},
    };
    for (const auto& [reply, status] : cases) {
        SCOPED_TRACE(reply);
        Fake().log.Clear();
        unit.model->SetRegister(0xff10, 0x63, Hex(reply));
        int32_t output = -7;
        EXPECT_EQ(VRDX4_ColorSensorStatus(unit.handle, &output), VRDX4_OK);
        EXPECT_EQ(output, status);
        ExpectMonitorRead(OnlyExchange(), 0xff10, 0x63, 2);
    }
    unit.model->InjectFault(Fault::TransferError);
    // Starting from 1, a valid status, proves that a failed read overwrites the output with
    // kUnknown and does not leave an old status looking current. The same holds for a handle that
    // names no device.
    int32_t output = 1;
    EXPECT_EQ(VRDX4C_GetColorSensorStatus(unit.handle, &output), sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(output, kUnknown);
    output = 1;
    EXPECT_EQ(VRDX4C_GetColorSensorStatus(kNoDevice, &output), VRDX4_ERR_HANDLE);
    EXPECT_EQ(output, kUnknown);
}

TEST_F(ColourSensorStateTest, StatusWriteOpensOnlyForOneAndClosesOtherwise) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    // The argument is compared as a full integer. 257 has a low byte of 1, so cutting it to a byte
    // first would send "01 00"; the expected payload is "00 00". Values other than 0 and 1 are not
    // refused here, unlike the warming-up and jig flags.
    const std::pair<std::function<int32_t()>, const char*> cases[] = {
        {[&] { return VRDX4_ColorSensorOpen(unit.handle); }, "01 00"},
        {[&] { return VRDX4_ColorSensorClose(unit.handle); }, "00 00"},
        {[&] { return VRDX4C_SetColorSensorStatus(unit.handle, 1); }, "01 00"},
        {[&] { return VRDX4C_SetColorSensorStatus(unit.handle, 0); }, "00 00"},
        {[&] { return VRDX4C_SetColorSensorStatus(unit.handle, 2); }, "00 00"},
        {[&] { return VRDX4C_SetColorSensorStatus(unit.handle, -1); }, "00 00"},
        {[&] { return VRDX4C_SetColorSensorStatus(unit.handle, 257); }, "00 00"},
    };
    for (size_t index = 0; index < std::size(cases); ++index) {
        SCOPED_TRACE(index);
        Fake().log.Clear();
        Fake().clock.Reset();
        EXPECT_EQ(cases[index].first(), VRDX4_OK);
        ExpectConfirmedWrite(Wire(), 0xff10, 0x63, cases[index].second);
        // One confirmed monitor write costs one sleep of 100. The clock is reset in each round
        // because this compares the whole list of sleeps.
        EXPECT_EQ(Fake().clock.Sleeps(), std::vector<uint32_t>{100});
    }
}

TEST_F(ColourSensorStateTest, WritesNeedControlAndSendNothingWithoutIt) {
    auto unit = AddMonitorUnit();
    // With sensor mode 0 the move counter write would stop at its mode gate with
    // VRDX4_ERR_NOT_AVAILABLE and never reach the control check. The arguments below are all in
    // range for the same reason.
    SetCachedSensorMode(Dev(unit.handle), 1);
    const std::function<int32_t()> writes[] = {
        [&] { return VRDX4_ColorSensorOpen(unit.handle); },
        [&] { return VRDX4C_SetColorSensorStatus(unit.handle, 0); },
        [&] { return VRDX4_SetColorSensorNumMove(unit.handle, 5); },
        [&] { return VRDX4C_SetOrbitWarmingUp(unit.handle, 1); },
        [&] { return VRDX4_SetColorSensorWarmingUp(unit.handle, 0); },
        [&] { return VRDX4C_SetColorSensorJiguMode(unit.handle, 1); },
        [&] { return VRDX4_SetColorSensorJiguMode(unit.handle, 0); },
    };
    for (const auto& write : writes) EXPECT_EQ(write(), VRDX4_ERR_NO_CONTROL);
    EXPECT_EQ(Fake().log.Size(), 0u);
}

TEST_F(ColourSensorStateTest, ArmMoveCounterTravelsLeastSignificantByteFirst) {
    auto unit = AddMonitorUnit();
    // The first byte on the wire is the lowest: 78 56 34 12 is read as 0x12345678.
    unit.model->SetRegister(0xff10, 0x64, Hex("78 56 34 12"));
    uint32_t count = 0;
    EXPECT_EQ(VRDX4_GetColorSensorNumMove(unit.handle, &count), VRDX4_OK);
    EXPECT_EQ(count, 0x12345678u);
    ExpectMonitorRead(OnlyExchange(), 0xff10, 0x64, 4);

    unit.model->InjectFault(Fault::TransferError);
    // A failed counter read leaves the caller's value alone, so 99 survives. The status and
    // warming-up reads behave differently and store a fallback.
    count = 99;
    EXPECT_EQ(VRDX4C_GetArmMoveCounter(unit.handle, &count), sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(count, 99u);

    HoldControl(unit);
    SetCachedSensorMode(Dev(unit.handle), 1);
    const std::pair<uint32_t, const char*> writes[] = {
        {0xFFFFFFFFu, "FF FF FF FF"}, {0x01020304u, "04 03 02 01"}, {0, "00 00 00 00"}};
    for (const auto& [value, bytes] : writes) {
        Fake().log.Clear();
        EXPECT_EQ(VRDX4_SetColorSensorNumMove(unit.handle, value), VRDX4_OK);
        ExpectConfirmedWrite(Wire(), 0xff10, 0x64, bytes);
    }
}

TEST_F(ColourSensorStateTest, ArmMoveCounterWriteIsRefusedInSensorModeZeroBeforeAnythingElse) {
    auto unit = AddMonitorUnit();
    // A freshly added unit has cached mode 0. The refusals below depend on it, so the test stops
    // here if that default changes.
    ASSERT_EQ(GetCachedSensorMode(Dev(unit.handle)), 0);
    EXPECT_EQ(VRDX4C_SetArmMoveCounter(unit.handle, 1), VRDX4_ERR_NOT_AVAILABLE);  // also without control
    HoldControl(unit);
    EXPECT_EQ(VRDX4_SetColorSensorNumMove(unit.handle, 1), VRDX4_ERR_NOT_AVAILABLE);
    EXPECT_EQ(Fake().log.Size(), 0u);
    // A handle that names no device passes the gate and is refused by the gateway.
    EXPECT_EQ(VRDX4C_SetArmMoveCounter(kNoDevice, 1), VRDX4_ERR_HANDLE);
    EXPECT_EQ(VRDX4_SetColorSensorNumMove(kNoDevice, 1), VRDX4_ERR_HANDLE);
}

TEST_F(ColourSensorStateTest, WarmingUpFlag) {
    auto unit = AddMonitorUnit();
    // The flag is 1 for a low byte other than 0, so 07 gives 1, while 01 in the high byte alone
    // gives 0.
    const std::pair<const char*, int32_t> replies[] = {{"00 00", 0}, {"01 00", 1}, {"07 00", 1}, {"00 01", 0}};
    for (const auto& [reply, flag] : replies) {
        SCOPED_TRACE(reply);
        Fake().log.Clear();
        unit.model->SetRegister(0xff10, 0x68, Hex(reply));
        int32_t output = -1;
        EXPECT_EQ(VRDX4_GetColorSensorWarmingUp(unit.handle, &output), VRDX4_OK);
        EXPECT_EQ(output, flag);
        ExpectMonitorRead(OnlyExchange(), 0xff10, 0x68, 2);
    }
    unit.model->InjectFault(Fault::TransferError);
    // Preset to 1 so that the 0 stored by a failed read is visible.
    int32_t output = 1;
    EXPECT_EQ(VRDX4C_GetOrbitWarmingUp(unit.handle, &output), sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(output, 0);

    HoldControl(unit);
    for (int32_t flag : {0, 1}) {
        Fake().log.Clear();
        EXPECT_EQ(VRDX4_SetColorSensorWarmingUp(unit.handle, flag), VRDX4_OK);
        ExpectConfirmedWrite(Wire(), 0xff10, 0x68, flag == 1 ? "01 00" : "00 00");
    }
    Fake().log.Clear();
    // Only 0 and 1 are accepted. 256 has a low byte of 0 and is still refused, so the check is on
    // the full integer, and the same answer for kNoDevice puts it ahead of the handle lookup.
    for (int32_t flag : {7, -1, 2, 256}) {
        EXPECT_EQ(VRDX4C_SetOrbitWarmingUp(unit.handle, flag), VRDX4_ERR_PARAM);
        EXPECT_EQ(VRDX4C_SetOrbitWarmingUp(kNoDevice, flag), VRDX4_ERR_PARAM);
        EXPECT_EQ(VRDX4_SetColorSensorWarmingUp(unit.handle, flag), VRDX4_ERR_PARAM);
    }
    EXPECT_EQ(Fake().log.Size(), 0u);
}

TEST_F(ColourSensorStateTest, JigModeMapsOnToOneAndOffToTwo) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    // Off is sent as 2, not 0. The code 0x68 is also that of the warming-up flag; only the page,
    // 0xff14 against 0xff10, tells the two registers apart.
    const std::pair<int32_t, const char*> writes[] = {{1, "01 00"}, {0, "02 00"}};
    for (const auto& [flag, word] : writes) {
        Fake().log.Clear();
        EXPECT_EQ(VRDX4_SetColorSensorJiguMode(unit.handle, flag), VRDX4_OK);
        ExpectConfirmedWrite(Wire(), 0xff14, 0x68, word);
    }
    Fake().log.Clear();
    for (int32_t flag : {2, -1, 3}) {
        EXPECT_EQ(VRDX4C_SetColorSensorJiguMode(unit.handle, flag), VRDX4_ERR_PARAM);
        EXPECT_EQ(VRDX4C_SetColorSensorJiguMode(kNoDevice, flag), VRDX4_ERR_PARAM);
    }
    EXPECT_EQ(Fake().log.Size(), 0u);

    // Reading tests the low byte for non-zero, so both 01 and 02 give 1, and "00 02" gives 0
    // because its high byte is ignored.
    const std::pair<const char*, int32_t> replies[] = {{"02 00", 1}, {"01 00", 1}, {"00 00", 0}, {"00 02", 0}};
    for (const auto& [reply, flag] : replies) {
        SCOPED_TRACE(reply);
        Fake().log.Clear();
        unit.model->SetRegister(0xff14, 0x68, Hex(reply));
        int32_t output = -1;
        EXPECT_EQ(VRDX4_GetColorSensorJiguMode(unit.handle, &output), VRDX4_OK);
        EXPECT_EQ(output, flag);
        ExpectMonitorRead(OnlyExchange(), 0xff14, 0x68, 2);
    }
    unit.model->InjectFault(Fault::TransferError);
    int32_t output = 1;
    EXPECT_EQ(VRDX4C_GetColorSensorJiguMode(unit.handle, &output), sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(output, 0);
}

TEST_F(ColourSensorStateTest, SerialLineCarriesTheSamePayloads) {
    auto unit = AddSerialUnit();
    HoldControl(unit);
    EXPECT_EQ(VRDX4_SetColorSensorJiguMode(unit.handle, 0), VRDX4_OK);
    // The last byte is the low byte of the sum of those before it: here the sum is 0x246, so 46,
    // and in the status read below it is 0x1B9, so B9. The count 03 00 covers the two payload
    // bytes and the sum. A single logged exchange also means that no completion poll follows on
    // the serial line.
    EXPECT_EQ(OnlyExchange().sent, Hex("14 FF 68 80 12 34 03 00 02 00 46"));
    Fake().log.Clear();
    unit.model->SetRegister(0xff10, 0x63, Hex("01 00"));
    int32_t status = 0;
    EXPECT_EQ(VRDX4_ColorSensorStatus(unit.handle, &status), VRDX4_OK);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(OnlyExchange().sent, Hex("10 FF 63 00 12 34 01 00 B9"));
    EXPECT_TRUE(Fake().clock.Sleeps().empty());
}

TEST_F(ColourSensorStateTest, ExportedCallsGiveUpOnAFlagThatStaysClaimed) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    // Claims the flag and never releases it, standing in for another call that holds the unit
    // throughout.
    Registry().LookupDevice(unit.handle)->busy.TryClaim();
    int32_t status = -1;
    EXPECT_EQ(VRDX4_ColorSensorStatus(unit.handle, &status), VRDX4_ERR_BUSY);
    // Giving up on the flag happens before the read's own failure handling, so the output keeps -1
    // and does not become kUnknown.
    EXPECT_EQ(status, -1);
    EXPECT_EQ(VRDX4_ColorSensorOpen(unit.handle), VRDX4_ERR_BUSY);
    EXPECT_EQ(Fake().log.Size(), 0u);
    // Two calls, each sleeping 300 times for 200 before giving up.
    EXPECT_EQ(Fake().clock.CountOf(200), 600u);
    // A call that never obtained the flag must not release it, or it would free the unit under its
    // holder.
    EXPECT_EQ(Registry().LookupDevice(unit.handle)->busy.Claimed(), true);
}

}  // namespace
}  // namespace vrdx4::test
