#include <array>
#include <optional>
#include <vector>

#include "colour_wire.h"
#include "transport/gateway.h"

namespace vrdx4::test {
namespace {

using ColourGainTest = DeviceTest;

constexpr int32_t kNoDevice = 7;
constexpr uint16_t kPage = 0xff14;
constexpr uint8_t kModeCode = 0x6b;
constexpr uint8_t kSettingCode = 0x6c;

// The starting value 9 is one that no tested call stores, so a field still at 9 afterwards shows
// that the call left that output alone.
struct Gain {
    int32_t mode = 9;
    int32_t flag1 = 9;
    int32_t flag2 = 9;
    int32_t flag3 = 9;
    bool operator==(const Gain&) const = default;
};

// Each flag travels as two bytes, low byte first, so flags 0, 1, 1 become 00 00 01 00 01 00. Both
// writes are followed by their own completion poll, and the mode pair must finish before the
// setting is sent.
TEST_F(ColourGainTest, SetterWritesModeThenSetting) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    EXPECT_EQ(VRDX4_SetColorSensorGainSetting(unit.handle, 1, 0, 1, 1), VRDX4_OK);
    const auto wire = Wire();
    ASSERT_EQ(wire.size(), 4u);
    ExpectMonitorWrite(wire[0], kPage, kModeCode, "01 00");
    ExpectCompletionPoll(wire[1]);
    ExpectMonitorWrite(wire[2], kPage, kSettingCode, "00 00 01 00 01 00");
    ExpectCompletionPoll(wire[3]);
    EXPECT_EQ(Fake().clock.Sleeps(), (std::vector<uint32_t>{100, 100}));
}

// A refused half sends nothing and does not stop the other half: mode 5 is dropped, yet the flags
// still go out and the call returns OK. Without control neither half reaches the wire.
TEST_F(ColourGainTest, SetterFailsOnlyWhenBothCommandsFail) {
    struct Case {
        const char* name;
        int32_t mode, flag1, flag2, flag3;
        bool control;
        int32_t result;
        std::vector<std::pair<uint8_t, const char*>> writes;
    };
    const Case cases[] = {
        {"bad mode, setting written", 5, 1, 0, 1, true, VRDX4_OK, {{kSettingCode, "01 00 00 00 01 00"}}},
        {"bad flag, mode written", 1, 0, 2, 0, true, VRDX4_OK, {{kModeCode, "01 00"}}},
        {"both bad", -1, 0, 0, 3, true, VRDX4_ERR_FAIL, {}},
        {"no control", 0, 0, 0, 0, false, VRDX4_ERR_FAIL, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset clears the previous case's state, so the unit has to be added, and control taken,
        // again for every case.
        Fake().Reset();
        auto unit = AddMonitorUnit();
        if (c.control) HoldControl(unit);
        EXPECT_EQ(VRDX4_SetColorSensorGainSetting(unit.handle, c.mode, c.flag1, c.flag2, c.flag3), c.result);
        const auto wire = Wire();
        // Every expected write accounts for two exchanges, the write at an even index and its
        // completion poll right after it.
        ASSERT_EQ(wire.size(), 2 * c.writes.size());
        for (size_t index = 0; index < c.writes.size(); ++index) {
            ExpectMonitorWrite(wire[2 * index], kPage, c.writes[index].first, c.writes[index].second);
            ExpectCompletionPoll(wire[2 * index + 1]);
        }
    }
    // The combined call turns an unknown handle into the general failure code, whereas the single
    // commands return the handle error.
    EXPECT_EQ(VRDX4_SetColorSensorGainSetting(kNoDevice, 0, 0, 0, 0), VRDX4_ERR_FAIL);
}

TEST_F(ColourGainTest, SetterHidesASingleFailedCompletion) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    unit.model->InjectFault(Fault::FailedCompletion, {kPage, kSettingCode, Direction::Write});
    EXPECT_EQ(VRDX4_SetColorSensorGainSetting(unit.handle, 0, 0, 0, 0), VRDX4_OK);
    // Leaving the code open and asking for two faults makes both writes fail, which is what it
    // takes for the combined call to report an error.
    unit.model->InjectFault(Fault::FailedCompletion, {kPage, std::nullopt, Direction::Write}, 2);
    EXPECT_EQ(VRDX4_SetColorSensorGainSetting(unit.handle, 0, 0, 0, 0), VRDX4_ERR_FAIL);
}

// A bad value gives the parameter error even with an unknown handle, so the value check has to
// come first. 256 is included because its low byte is 0: a check made after narrowing to a byte
// would accept it.
TEST_F(ColourGainTest, SetCommandsCheckEveryValueBeforeTheHandle) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    for (int32_t mode : {2, -1, 256}) {
        EXPECT_EQ(VRDX4C_SetColorSensorGainMode(unit.handle, mode), VRDX4_ERR_PARAM);
        EXPECT_EQ(VRDX4C_SetColorSensorGainMode(kNoDevice, mode), VRDX4_ERR_PARAM);
    }
    const std::array<int32_t, 3> badFlags[] = {{2, 5, 0}, {0, 5, 0}, {0, 0, 2}, {1, 1, -1}, {256, 0, 0}};
    for (const auto& flags : badFlags) {
        EXPECT_EQ(VRDX4C_SetColorSensorGainSetting(unit.handle, flags[0], flags[1], flags[2]), VRDX4_ERR_PARAM);
        EXPECT_EQ(VRDX4C_SetColorSensorGainSetting(kNoDevice, flags[0], flags[1], flags[2]), VRDX4_ERR_PARAM);
    }
    EXPECT_EQ(Fake().log.Size(), 0u);
    EXPECT_EQ(VRDX4C_SetColorSensorGainMode(kNoDevice, 0), VRDX4_ERR_HANDLE);
    EXPECT_EQ(VRDX4C_SetColorSensorGainSetting(kNoDevice, 1, 1, 1), VRDX4_ERR_HANDLE);
    EXPECT_EQ(VRDX4C_SetColorSensorGainMode(unit.handle, 0), VRDX4_OK);
    ExpectConfirmedWrite(Wire(), kPage, kModeCode, "00 00");
}

// A flag is 1 when the low byte of its pair is nonzero, and the high byte is ignored. In 00 01 02
// 00 00 00 the pairs have low bytes 0, 2 and 0, giving flags 0, 1, 0. The mode follows the same
// rule, so 02 00 reads as 1 and 00 01 as 0.
TEST_F(ColourGainTest, ReadsLookAtLowBytesOnly) {
    auto unit = AddMonitorUnit();
    const std::pair<const char*, Gain> cases[] = {
        {"00 01 02 00 00 00", {9, 0, 1, 0}},
        {"FF 00 01 FF 00 FF", {9, 1, 1, 0}},
        {"01 00 01 00 01 00", {9, 1, 1, 1}},
    };
    for (const auto& [reply, expected] : cases) {
        SCOPED_TRACE(reply);
        Fake().log.Clear();
        unit.model->SetRegister(kPage, kSettingCode, Hex(reply));
        Gain gain;
        EXPECT_EQ(VRDX4C_GetColorSensorGainSetting(unit.handle, &gain.flag1, &gain.flag2, &gain.flag3), VRDX4_OK);
        EXPECT_EQ(gain, expected);
        ExpectMonitorRead(OnlyExchange(), kPage, kSettingCode, 6);
    }
    const std::pair<const char*, int32_t> modes[] = {{"00 00", 0}, {"01 00", 1}, {"02 00", 1}, {"00 01", 0}};
    for (const auto& [reply, expected] : modes) {
        SCOPED_TRACE(reply);
        Fake().log.Clear();
        unit.model->SetRegister(kPage, kModeCode, Hex(reply));
        int32_t mode = 9;
        EXPECT_EQ(VRDX4C_GetColorSensorGainMode(unit.handle, &mode), VRDX4_OK);
        EXPECT_EQ(mode, expected);
        ExpectMonitorRead(OnlyExchange(), kPage, kModeCode, 2);
    }
}

TEST_F(ColourGainTest, CommandReadsOnFailureAndWithNullPointers) {
    auto unit = AddMonitorUnit();
    unit.model->SetRegister(kPage, kSettingCode, Hex("01 00 01 00 01 00"));
    Gain gain;
    EXPECT_EQ(VRDX4C_GetColorSensorGainSetting(unit.handle, nullptr, &gain.flag2, nullptr), VRDX4_OK);
    // Flag pointers are optional one by one; the skipped outputs keep their 9 while the supplied
    // one is filled.
    EXPECT_EQ(gain, (Gain{9, 9, 1, 9}));
    Fake().log.Clear();
    EXPECT_EQ(VRDX4C_GetColorSensorGainSetting(unit.handle, nullptr, nullptr, nullptr), VRDX4_OK);
    EXPECT_EQ(Fake().log.Size(), 1u);

    gain = {};
    unit.model->InjectFault(Fault::TransferError, {}, 2);
    EXPECT_EQ(VRDX4C_GetColorSensorGainSetting(unit.handle, &gain.flag1, &gain.flag2, &gain.flag3),
              sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(VRDX4C_GetColorSensorGainMode(unit.handle, &gain.mode), sim::SimulatedMonitorBus::kErrorTransfer);
    // The two single reads differ on a transfer error: the setting read leaves its flags
    // untouched, but the mode read stores 0.
    EXPECT_EQ(gain, (Gain{0, 9, 9, 9}));

    Fake().log.Clear();
    // Unlike the flags, the mode pointer is required, and a null one fails before the handle is
    // looked at or anything is sent.
    EXPECT_EQ(VRDX4C_GetColorSensorGainMode(unit.handle, nullptr), VRDX4_ERR_FAIL);
    EXPECT_EQ(VRDX4C_GetColorSensorGainMode(kNoDevice, nullptr), VRDX4_ERR_FAIL);
    EXPECT_EQ(Fake().log.Size(), 0u);
}

// Outputs are stored even after a failure, with zeros for the half that was not read. If the
// setting read fails, mode 1 is still delivered with flags 0, 0, 0 and the call returns OK. A
// failed mode read does not prevent the setting read, so two exchanges are expected in every case.
TEST_F(ColourGainTest, GetterStoresItsLocalsWhateverTheReadsReturned) {
    struct Case {
        const char* name;
        std::optional<uint8_t> failingCode;
        int times;
        int32_t result;
        Gain expected;
    };
    const Case cases[] = {
        {"both read", std::nullopt, 0, VRDX4_OK, {1, 1, 0, 1}},
        {"setting read fails", kSettingCode, 1, VRDX4_OK, {1, 0, 0, 0}},
        {"mode read fails", kModeCode, 1, VRDX4_OK, {0, 1, 0, 1}},
        {"both fail", std::nullopt, 2, VRDX4_ERR_FAIL, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fake().Reset();
        auto unit = AddMonitorUnit();
        unit.model->SetRegister(kPage, kModeCode, Hex("01 00"));
        unit.model->SetRegister(kPage, kSettingCode, Hex("01 00 00 00 01 00"));
        if (c.times > 0)
            unit.model->InjectFault(Fault::TransferError, {kPage, c.failingCode, Direction::Read}, c.times);
        Gain gain;
        EXPECT_EQ(VRDX4_GetColorSensorGainSetting(unit.handle, &gain.mode, &gain.flag1, &gain.flag2, &gain.flag3),
                  c.result);
        EXPECT_EQ(gain, c.expected);
        const auto wire = Wire();
        ASSERT_EQ(wire.size(), 2u);
        ExpectMonitorRead(wire[0], kPage, kModeCode, 2);
        ExpectMonitorRead(wire[1], kPage, kSettingCode, 6);
    }
}

TEST_F(ColourGainTest, GetterWithNullPointersStillRunsBothReads) {
    auto unit = AddMonitorUnit();
    EXPECT_EQ(VRDX4_GetColorSensorGainSetting(unit.handle, nullptr, nullptr, nullptr, nullptr), VRDX4_OK);
    EXPECT_EQ(Fake().log.Size(), 2u);
    Gain gain;
    EXPECT_EQ(VRDX4_GetColorSensorGainSetting(kNoDevice, &gain.mode, nullptr, &gain.flag2, nullptr), VRDX4_ERR_FAIL);
    EXPECT_EQ(gain, (Gain{0, 9, 0, 9}));
    EXPECT_EQ(Registry().LookupDevice(unit.handle)->busy.Claimed(), false);
}

TEST_F(ColourGainTest, GainCallsWaitForTheBusyFlag) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    Registry().LookupDevice(unit.handle)->busy.TryClaim();
    Gain gain;
    EXPECT_EQ(VRDX4_GetColorSensorGainSetting(unit.handle, &gain.mode, &gain.flag1, &gain.flag2, &gain.flag3),
              VRDX4_ERR_BUSY);
    EXPECT_EQ(gain, Gain{});
    EXPECT_EQ(VRDX4_SetColorSensorGainSetting(unit.handle, 0, 0, 0, 0), VRDX4_ERR_BUSY);
    EXPECT_EQ(Fake().log.Size(), 0u);
    EXPECT_EQ(Fake().clock.CountOf(200), 600u);
}

}  // namespace
}  // namespace vrdx4::test
