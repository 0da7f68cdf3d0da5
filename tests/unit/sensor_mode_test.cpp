#include "commands/command_rules.h"
#include "device_test.h"
#include "transport/gateway.h"

namespace vrdx4::test {
namespace {

using SensorModeTest = DeviceTest;

// Handles that name nothing while the found table holds one unit and the registered table one
// device: a negative one, the found table's end, the registered table's end, one far off.
const DeviceHandle kNoDevice[] = {-1, 1, 999, 1001, 5000};

TEST_F(SensorModeTest, ReadsTheUnitWithoutTouchingTheCache) {
    auto monitor = AddMonitorUnit();
    auto serial = AddSerialUnit(1);
    monitor.model->SetRegister(0xff12, 1, Hex("05 00"));
    serial.model->SetRegister(0xff12, 1, Hex("01 00"));
    int32_t mode = -1;
    EXPECT_EQ(VRDX4C_GetSensorMode(monitor.handle, &mode), VRDX4_OK);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(GetCachedSensorMode(Dev(monitor.handle)), 0);
    const auto read = OnlyExchange();
    EXPECT_EQ(read.exchange, sim::Exchange::FeatureGet);
    EXPECT_EQ(read.page, 0xff12);
    EXPECT_EQ(read.code, 1);
    EXPECT_EQ(read.length, 4);

    Fake().log.Clear();
    EXPECT_EQ(VRDX4_GetSensorMode(serial.handle, &mode), VRDX4_OK);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(OnlyExchange().sent, Hex("12 FF 01 00 00 00 01 00 13"));

    serial.model->SetRegister(0xff12, 1, Hex("00 07"));  // only the low byte counts
    EXPECT_EQ(VRDX4C_GetSensorMode(serial.handle, &mode), VRDX4_OK);
    EXPECT_EQ(mode, 0);
    EXPECT_TRUE(Fake().clock.Sleeps().empty());
}

TEST_F(SensorModeTest, Tq580ModeIsReadRawWithoutPolling) {
    auto tq580 = AddMonitorUnit(DeviceKind::Tq580, true);
    tq580.model->SetRegister(0xff02, 6, Hex("01 00"));
    int32_t mode = 0;
    EXPECT_EQ(VRDX4C_GetSensorMode(tq580.handle, &mode), VRDX4_OK);
    EXPECT_EQ(mode, 1);
    const auto read = OnlyExchange();
    EXPECT_EQ(read.page, 0xff02);
    EXPECT_EQ(read.code, 6);
    EXPECT_EQ(read.length, 2);
}

TEST_F(SensorModeTest, FailedReadLeavesZero) {
    auto unit = AddMonitorUnit();
    unit.model->SetRegister(0xff12, 1, Hex("01 00"));
    unit.model->InjectFault(Fault::TransferError);
    int32_t mode = 7;
    EXPECT_EQ(VRDX4C_GetSensorMode(unit.handle, &mode), sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(mode, 0);
}

TEST_F(SensorModeTest, BadArgumentsSendNothing) {
    AddMonitorUnit();
    AddMonitorUnit(DeviceKind::SensorUnit, true);
    auto tq580 = AddMonitorUnit(DeviceKind::Tq580, true);
    Fake().log.Clear();
    EXPECT_EQ(VRDX4C_GetSensorMode(0, nullptr), VRDX4_ERR_FAIL);
    EXPECT_EQ(VRDX4_GetSensorMode(0, nullptr), VRDX4_ERR_FAIL);
    for (int32_t mode : {2, -1, 256}) {
        EXPECT_EQ(VRDX4C_SetSensorMode(0, mode), VRDX4_ERR_PARAM);
        EXPECT_EQ(VRDX4C_SetSensorMode(tq580.handle, mode), VRDX4_ERR_PARAM);
        EXPECT_EQ(VRDX4C_SetSensorMode(-1, mode), VRDX4_ERR_PARAM);
    }
    EXPECT_EQ(Fake().log.Size(), 0u);
    EXPECT_TRUE(Fake().clock.Sleeps().empty());
}

TEST_F(SensorModeTest, HandlesThatNameNothing) {
    AddMonitorUnit();
    AddMonitorUnit(DeviceKind::SensorUnit, true);
    Fake().log.Clear();
    for (DeviceHandle handle : kNoDevice) {
        SCOPED_TRACE(handle);
        int32_t mode = 9;
        EXPECT_EQ(VRDX4_GetSensorMode(handle, &mode), VRDX4_ERR_HANDLE);
        EXPECT_EQ(mode, 0);
        Fake().clock.Reset();
        // The TQ580 path is taken, and it pauses after the write that could not be made.
        EXPECT_EQ(VRDX4_SetSensorMode(handle, 1), VRDX4_ERR_HANDLE);
        EXPECT_EQ(Fake().clock.Sleeps(), std::vector<uint32_t>{3000});
    }
    EXPECT_EQ(Fake().log.Size(), 0u);
}

TEST_F(SensorModeTest, EmptyRegisteredTable) {
    int32_t mode = 9;
    EXPECT_EQ(VRDX4C_GetSensorMode(1000, &mode), VRDX4_ERR_HANDLE);
    EXPECT_EQ(VRDX4C_GetSensorMode(0, &mode), VRDX4_ERR_HANDLE);
    EXPECT_EQ(Fake().log.Size(), 0u);
}

TEST_F(SensorModeTest, UnitWriteNeedsControlAndUpdatesTheCacheOnSuccess) {
    auto unit = AddMonitorUnit();
    EXPECT_EQ(VRDX4C_SetSensorMode(unit.handle, 1), VRDX4_ERR_NO_CONTROL);
    EXPECT_EQ(Fake().log.Size(), 0u);

    HoldControl(unit);
    EXPECT_EQ(VRDX4_SetSensorMode(unit.handle, 1), VRDX4_OK);
    const auto wire = Wire();
    ASSERT_EQ(wire.size(), 2u);
    EXPECT_EQ(wire[0].exchange, sim::Exchange::FeatureSet);
    EXPECT_EQ(wire[0].page, 0xff12);
    EXPECT_EQ(wire[0].code, 1);
    EXPECT_EQ(wire[0].sent, Hex("12 34 01 00"));
    EXPECT_EQ(wire[1].code, 7);  // completion status
    EXPECT_EQ(Fake().clock.Sleeps(), std::vector<uint32_t>{100});
    EXPECT_EQ(GetCachedSensorMode(Dev(unit.handle)), 1);
    // The gates follow the new mode at once.
    EXPECT_TRUE(RefusedInSensorMode(Dev(unit.handle), 1));
    EXPECT_FALSE(RefusedInSensorMode(Dev(unit.handle), 0));

    unit.model->InjectFault(Fault::FailedCompletion);
    EXPECT_EQ(VRDX4C_SetSensorMode(unit.handle, 0), VRDX4_ERR_FAIL);
    EXPECT_EQ(GetCachedSensorMode(Dev(unit.handle)), 1);
    unit.model->InjectFault(Fault::TransferError);
    EXPECT_EQ(VRDX4C_SetSensorMode(unit.handle, 0), sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(GetCachedSensorMode(Dev(unit.handle)), 1);
    EXPECT_EQ(VRDX4C_SetSensorMode(unit.handle, 0), VRDX4_OK);
    EXPECT_EQ(GetCachedSensorMode(Dev(unit.handle)), 0);
}

TEST_F(SensorModeTest, SerialUnitWriteIsOnePacket) {
    auto unit = AddSerialUnit(2);
    HoldControl(unit, 0x0102);
    EXPECT_EQ(VRDX4C_SetSensorMode(unit.handle, 1), VRDX4_OK);
    EXPECT_EQ(OnlyExchange().sent, Hex("12 FF 01 80 01 02 03 00 01 00 99"));
    EXPECT_TRUE(Fake().clock.Sleeps().empty());
    EXPECT_EQ(GetCachedSensorMode(Dev(unit.handle)), 1);
    unit.model->InjectFault(Fault::RefusedStatus);
    EXPECT_EQ(VRDX4C_SetSensorMode(unit.handle, 0), VRDX4_ERR_FAIL);
    EXPECT_EQ(GetCachedSensorMode(Dev(unit.handle)), 1);
}

TEST_F(SensorModeTest, Tq580WriteIsRawNeedsNoPinAndAlwaysPauses) {
    auto tq580 = AddMonitorUnit(DeviceKind::Tq580, true);
    EXPECT_EQ(VRDX4C_SetSensorMode(tq580.handle, 1), VRDX4_OK);
    const auto write = OnlyExchange();
    EXPECT_EQ(write.exchange, sim::Exchange::FeatureSet);
    EXPECT_EQ(write.page, 0xff02);
    EXPECT_EQ(write.code, 6);
    EXPECT_EQ(write.sent, Hex("01 00"));
    EXPECT_EQ(Fake().clock.Sleeps(), std::vector<uint32_t>{3000});
    EXPECT_EQ(GetCachedSensorMode(Dev(tq580.handle)), 1);
    EXPECT_EQ(tq580.model->Register(0xff02, 6), Hex("01 00"));

    Fake().clock.Reset();
    tq580.model->InjectFault(Fault::TransferError);
    EXPECT_EQ(VRDX4_SetSensorMode(tq580.handle, 0), sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(Fake().clock.Sleeps(), std::vector<uint32_t>{3000});
    EXPECT_EQ(GetCachedSensorMode(Dev(tq580.handle)), 1);
}

TEST_F(SensorModeTest, ExportedCallsWaitForTheBusyFlag) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    Registry().LookupDevice(unit.handle)->busy.TryClaim();
    int32_t mode = 5;
    EXPECT_EQ(VRDX4_GetSensorMode(unit.handle, &mode), VRDX4_ERR_BUSY);
    EXPECT_EQ(mode, 5);
    EXPECT_EQ(VRDX4_SetSensorMode(unit.handle, 1), VRDX4_ERR_BUSY);
    EXPECT_EQ(Fake().log.Size(), 0u);
    EXPECT_EQ(Fake().clock.CountOf(200), 600u);
    Registry().LookupDevice(unit.handle)->busy.Release();
    EXPECT_EQ(VRDX4_SetSensorMode(unit.handle, 1), VRDX4_OK);
    EXPECT_EQ(Registry().LookupDevice(unit.handle)->busy.Claimed(), false);
}

}  // namespace
}  // namespace vrdx4::test
