/*
 * Follows the control PIN through its life: acquired from the unit, kept per device, sent with
 * writes, then returned or dropped by a forced reset. Each test compares the cached PIN from
 * GetControlPin with the wire log, and some also with the PIN the simulated unit holds. A cached
 * PIN of 0 means no control. The cache changes only when an exchange succeeds, so a failed return
 * or reset leaves control in place.
 */
#include "device_test.h"
#include "transport/gateway.h"

namespace vrdx4::test {
namespace {

using ControlTest = DeviceTest;

// The PIN arrives high byte first, so A5 5A is 0xA55A; swapped it would be 0x5AA5. A second
// acquire sends nothing and returns VRDX4_ERR_ALREADY, but still hands out the PIN, and the
// pointer may be null.
TEST_F(ControlTest, AcquireReadsThePinRawHighByteFirstAndKeepsIt) {
    auto unit = AddMonitorUnit();
    unit.model->SetNextPin(0xA55A);
    uint16_t pin = 0;
    EXPECT_EQ(VRDX4C_AquireControlPIN(unit.handle, &pin), VRDX4_OK);
    EXPECT_EQ(pin, 0xA55A);
    EXPECT_EQ(GetControlPin(Dev(unit.handle)), 0xA55A);
    const auto read = OnlyExchange();
    EXPECT_EQ(read.exchange, sim::Exchange::FeatureGet);
    EXPECT_EQ(read.page, 0xff10);
    EXPECT_EQ(read.code, 8);
    EXPECT_EQ(read.length, 2);  // no PIN prefix
    EXPECT_EQ(read.received, Hex("A5 5A"));

    // Held already: the same PIN, nothing sent.
    Fake().log.Clear();
    pin = 0;
    EXPECT_EQ(VRDX4C_AquireControlPIN(unit.handle, &pin), VRDX4_ERR_ALREADY);
    EXPECT_EQ(pin, 0xA55A);
    EXPECT_EQ(VRDX4C_AquireControlPIN(unit.handle, nullptr), VRDX4_ERR_ALREADY);
    EXPECT_EQ(Fake().log.Size(), 0u);
}

TEST_F(ControlTest, AcquireOnTheSerialLine) {
    auto unit = AddSerialUnit(4);
    unit.model->SetNextPin(0x0102);
    EXPECT_EQ(VRDX4C_AquireControlPIN(unit.handle, nullptr), VRDX4_OK);
    // The PIN bytes of the frame are 00 00, because none is held before this exchange.
    EXPECT_EQ(OnlyExchange().sent, Hex("10 FF 08 00 00 00 01 00 18"));
    EXPECT_EQ(GetControlPin(Dev(unit.handle)), 0x0102);
}

// The exchange itself succeeds, but a PIN of 0 counts as a refusal. The output is overwritten with
// 0, unlike after a failed transfer, where it keeps its old value.
TEST_F(ControlTest, PinZeroGrantsNoControl) {
    auto unit = AddMonitorUnit();
    unit.model->SetGrantsControl(false);
    uint16_t pin = 0x7777;
    EXPECT_EQ(VRDX4C_AquireControlPIN(unit.handle, &pin), VRDX4_ERR_NO_CONTROL);
    EXPECT_EQ(pin, 0);
    EXPECT_EQ(GetControlPin(Dev(unit.handle)), 0);
}

TEST_F(ControlTest, FailedAcquireTouchesNothing) {
    auto unit = AddMonitorUnit();
    unit.model->InjectFault(Fault::TransferError);
    uint16_t pin = 0x7777;
    EXPECT_EQ(VRDX4C_AquireControlPIN(unit.handle, &pin), sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(pin, 0x7777);
    EXPECT_EQ(GetControlPin(Dev(unit.handle)), 0);
}

// 0xFFFE must arrive as 65534; sign extension from 16 bits would turn it into -2.
TEST_F(ControlTest, GetControlReportsThePinZeroExtended) {
    auto unit = AddMonitorUnit();
    unit.model->SetNextPin(0xFFFE);
    int32_t pin = -1;
    EXPECT_EQ(VRDX4_GetControl(unit.handle, &pin), VRDX4_OK);
    EXPECT_EQ(pin, 0xFFFE);
    EXPECT_EQ(VRDX4_GetControl(unit.handle, &pin), VRDX4_ERR_ALREADY);
    EXPECT_EQ(pin, 0xFFFE);

    auto other = AddMonitorUnit();
    EXPECT_EQ(VRDX4_GetControl(other.handle, nullptr), VRDX4_OK);
    EXPECT_EQ(GetControlPin(Dev(other.handle)), 0x1234);

    // A failed acquire still reports the local, which stayed 0.
    pin = -1;
    EXPECT_EQ(VRDX4_GetControl(-1, &pin), VRDX4_ERR_HANDLE);
    EXPECT_EQ(pin, 0);
}

// On this channel the PIN prefix is the whole message, so the two bytes appear once. The cached
// PIN is cleared after the completion poll succeeds.
TEST_F(ControlTest, ReturnOnTheMonitorChannelSendsOnlyThePin) {
    auto unit = AddMonitorUnit();
    HoldControl(unit, 0x1234);
    EXPECT_EQ(VRDX4_ReleaseControl(unit.handle), VRDX4_OK);
    const auto wire = Wire();
    ASSERT_EQ(wire.size(), 2u);
    EXPECT_EQ(wire[0].exchange, sim::Exchange::FeatureSet);
    EXPECT_EQ(wire[0].code, 8);
    EXPECT_EQ(wire[0].sent, Hex("12 34"));
    EXPECT_EQ(wire[1].code, 7);
    EXPECT_EQ(GetControlPin(Dev(unit.handle)), 0);
    EXPECT_EQ(unit.model->HeldPin(), 0);

    // Now every write is refused until control is taken again.
    Fake().log.Clear();
    EXPECT_EQ(VRDX4_SetSensorMode(unit.handle, 1), VRDX4_ERR_NO_CONTROL);
    EXPECT_EQ(VRDX4_ReleaseControl(unit.handle), VRDX4_ERR_NO_CONTROL);
    EXPECT_EQ(Fake().log.Size(), 0u);
}

// The serial frame has the PIN in its header and again as a two-byte payload, hence the length 03
// 00.
TEST_F(ControlTest, ReturnOnTheSerialLineCarriesThePinTwice) {
    auto unit = AddSerialUnit(1);
    HoldControl(unit, 0x1234);
    EXPECT_EQ(VRDX4C_ReturnControlPIN(unit.handle), VRDX4_OK);
    EXPECT_EQ(OnlyExchange().sent, Hex("10 FF 08 80 12 34 03 00 12 34 26"));
    EXPECT_EQ(GetControlPin(Dev(unit.handle)), 0);
    EXPECT_TRUE(Fake().clock.Sleeps().empty());

    Fake().log.Clear();
    EXPECT_EQ(VRDX4C_ReturnControlPIN(unit.handle), VRDX4_ERR_NO_CONTROL);
    EXPECT_EQ(Fake().log.Size(), 0u);
}

// A failed return must keep the PIN, otherwise the caller could not try again. The second attempt
// shows this: it reaches the transfer instead of ending with VRDX4_ERR_NO_CONTROL.
TEST_F(ControlTest, FailedReturnKeepsThePin) {
    auto monitor = AddMonitorUnit();
    HoldControl(monitor);
    monitor.model->InjectFault(Fault::FailedCompletion);
    EXPECT_EQ(VRDX4C_ReturnControlPIN(monitor.handle), VRDX4_ERR_FAIL);
    EXPECT_EQ(GetControlPin(Dev(monitor.handle)), 0x1234);
    monitor.model->InjectFault(Fault::TransferError);
    EXPECT_EQ(VRDX4C_ReturnControlPIN(monitor.handle), sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(GetControlPin(Dev(monitor.handle)), 0x1234);

    auto serial = AddSerialUnit(2);
    HoldControl(serial);
    serial.model->InjectFault(Fault::RefusedStatus);
    EXPECT_EQ(VRDX4C_ReturnControlPIN(serial.handle), VRDX4_ERR_FAIL);
    EXPECT_EQ(GetControlPin(Dev(serial.handle)), 0x1234);
}

// This is the one write here that goes out with no PIN held. The monitor message is then four zero
// bytes, an empty PIN and a zero word, while the serial frame has no payload at all.
TEST_F(ControlTest, ForcedResetPassesWithoutPin) {
    auto monitor = AddMonitorUnit();
    auto serial = AddSerialUnit(0);
    EXPECT_EQ(VRDX4_ForceRelease(monitor.handle), VRDX4_OK);
    auto wire = Wire();
    ASSERT_EQ(wire.size(), 2u);
    EXPECT_EQ(wire[0].code, 9);
    EXPECT_EQ(wire[0].sent, Hex("00 00 00 00"));
    EXPECT_EQ(monitor.model->WriteCount(0xff10, 9), 1);

    Fake().log.Clear();
    EXPECT_EQ(VRDX4C_ForceResetControlPIN(serial.handle), VRDX4_OK);
    EXPECT_EQ(OnlyExchange().sent, Hex("10 FF 09 80 00 00 01 00 99"));
}

// A held PIN is still sent as the prefix, 43 21, and is forgotten only if the reset completes.
TEST_F(ControlTest, ForcedResetDropsAHeldPin) {
    auto unit = AddMonitorUnit();
    HoldControl(unit, 0x4321);
    EXPECT_EQ(VRDX4C_ForceResetControlPIN(unit.handle), VRDX4_OK);
    EXPECT_EQ(Wire()[0].sent, Hex("43 21 00 00"));
    EXPECT_EQ(GetControlPin(Dev(unit.handle)), 0);
    EXPECT_EQ(unit.model->HeldPin(), 0);

    // Control has to be taken again, since the successful reset above dropped it.
    HoldControl(unit, 0x4321);
    unit.model->InjectFault(Fault::FailedCompletion);
    EXPECT_EQ(VRDX4C_ForceResetControlPIN(unit.handle), VRDX4_ERR_FAIL);
    EXPECT_EQ(GetControlPin(Dev(unit.handle)), 0x4321);
}

// The error depends on the call: acquire returns VRDX4_ERR_HANDLE, release and forced reset return
// VRDX4_ERR_FAIL. None of them sends, sleeps or changes the output.
TEST_F(ControlTest, HandlesThatNameNothing) {
    AddMonitorUnit();
    AddSerialUnit(1);
    AddMonitorUnit(DeviceKind::SensorUnit, true);
    Fake().log.Clear();
    for (DeviceHandle handle : {-1, 2, 999, 1001, 5000}) {
        SCOPED_TRACE(handle);
        uint16_t pin = 0x7777;
        EXPECT_EQ(VRDX4C_AquireControlPIN(handle, &pin), VRDX4_ERR_HANDLE);
        EXPECT_EQ(pin, 0x7777);
        EXPECT_EQ(VRDX4_ReleaseControl(handle), VRDX4_ERR_FAIL);
        EXPECT_EQ(VRDX4_ForceRelease(handle), VRDX4_ERR_FAIL);
    }
    EXPECT_EQ(Fake().log.Size(), 0u);
    EXPECT_TRUE(Fake().clock.Sleeps().empty());
}

}  // namespace
}  // namespace vrdx4::test
