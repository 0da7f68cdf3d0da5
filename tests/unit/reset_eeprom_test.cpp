#include "device_test.h"

namespace vrdx4::test {
namespace {

using ResetEepromTest = DeviceTest;

constexpr DeviceHandle kNoDevice = 1003;

TEST_F(ResetEepromTest, ResetWritesItsTarget) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    for (int32_t target = 0; target <= 4; ++target) {
        SCOPED_TRACE(target);
        Fake().log.Clear();
        Fake().clock.Reset();
        EXPECT_EQ(target % 2 ? VRDX4_Reset(unit.handle, target) : VRDX4C_EachReset(unit.handle, target), VRDX4_OK);
        const auto wire = Wire();
        ASSERT_EQ(wire.size(), 2u);
        EXPECT_EQ(wire[0].exchange, sim::Exchange::FeatureSet);
        EXPECT_EQ(wire[0].page, 0xff10);
        EXPECT_EQ(wire[0].code, 4);
        EXPECT_EQ(wire[0].sent, (Bytes{0x12, 0x34, static_cast<uint8_t>(target), 0x00}));
        EXPECT_EQ(wire[1].code, 7);
        EXPECT_EQ(Fake().clock.Sleeps(), std::vector<uint32_t>{100});
    }
}

TEST_F(ResetEepromTest, ResetTargetOutOfRangeIsRefusedBeforeTheHandle) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    for (int32_t target : {-1, 5, INT32_MIN, INT32_MAX, 0x100}) {
        EXPECT_EQ(VRDX4C_EachReset(unit.handle, target), VRDX4_ERR_PARAM);
        EXPECT_EQ(VRDX4C_EachReset(kNoDevice, target), VRDX4_ERR_PARAM);
        EXPECT_EQ(VRDX4_Reset(unit.handle, target), VRDX4_ERR_PARAM);
    }
    EXPECT_EQ(Fake().log.Size(), 0u);
    EXPECT_EQ(VRDX4C_EachReset(kNoDevice, 0), VRDX4_ERR_HANDLE);
}

TEST_F(ResetEepromTest, WritesNeedControlAndConfirmedCompletion) {
    auto unit = AddMonitorUnit();
    EXPECT_EQ(VRDX4_Reset(unit.handle, 1), VRDX4_ERR_NO_CONTROL);
    EXPECT_EQ(VRDX4C_SetEEPROMAddress(unit.handle, 1), VRDX4_ERR_NO_CONTROL);
    EXPECT_EQ(VRDX4C_SetEEPROMData(unit.handle, 1), VRDX4_ERR_NO_CONTROL);
    EXPECT_EQ(Fake().log.Size(), 0u);
    HoldControl(unit);
    unit.model->InjectFault(Fault::FailedCompletion);
    EXPECT_EQ(VRDX4C_SetEEPROMData(unit.handle, 1), VRDX4_ERR_FAIL);
    unit.model->InjectFault(Fault::StaysRunning);
    EXPECT_EQ(VRDX4_Reset(unit.handle, 0), VRDX4_ERR_FAIL);
    EXPECT_EQ(VRDX4C_SetEEPROMAddress(kNoDevice, 1), VRDX4_ERR_HANDLE);
}

TEST_F(ResetEepromTest, EepromWordsGoLowByteFirst) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    EXPECT_EQ(VRDX4C_SetEEPROMAddress(unit.handle, 258), VRDX4_OK);
    EXPECT_EQ(VRDX4C_SetEEPROMData(unit.handle, 0xABCD), VRDX4_OK);
    const auto wire = Wire();
    ASSERT_EQ(wire.size(), 4u);
    EXPECT_EQ(wire[0].code, 5);
    EXPECT_EQ(wire[0].sent, Hex("12 34 02 01"));
    EXPECT_EQ(wire[2].code, 6);
    EXPECT_EQ(wire[2].sent, Hex("12 34 CD AB"));
}

TEST_F(ResetEepromTest, EepromReadsDecodeTheWord) {
    auto unit = AddMonitorUnit();
    unit.model->SetRegister(0xff10, 6, Hex("01 02"));
    unit.model->SetRegister(0xff10, 5, Hex("FF FF"));
    uint16_t data = 0;
    uint16_t address = 0;
    EXPECT_EQ(VRDX4C_GetEEPROMData(unit.handle, &data), VRDX4_OK);
    EXPECT_EQ(VRDX4C_GetEEPROMAddress(unit.handle, &address), VRDX4_OK);
    EXPECT_EQ(data, 513);
    EXPECT_EQ(address, 0xFFFF);
    const auto wire = Wire();
    ASSERT_EQ(wire.size(), 2u);
    EXPECT_EQ(wire[0].code, 6);
    EXPECT_EQ(wire[0].length, 4);
    EXPECT_EQ(wire[1].code, 5);
}

TEST_F(ResetEepromTest, EepromReadFailures) {
    auto unit = AddMonitorUnit();
    EXPECT_EQ(VRDX4C_GetEEPROMAddress(unit.handle, nullptr), VRDX4_ERR_FAIL);
    EXPECT_EQ(VRDX4C_GetEEPROMData(unit.handle, nullptr), VRDX4_ERR_FAIL);
    EXPECT_EQ(Fake().log.Size(), 0u);
    uint16_t value = 77;
    unit.model->InjectFault(Fault::TransferError);
    EXPECT_EQ(VRDX4C_GetEEPROMData(unit.handle, &value), sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(value, 0);
    value = 77;
    EXPECT_EQ(VRDX4C_GetEEPROMAddress(kNoDevice, &value), VRDX4_ERR_HANDLE);
    EXPECT_EQ(value, 0);
}

TEST_F(ResetEepromTest, SerialLine) {
    auto unit = AddSerialUnit();
    HoldControl(unit);
    EXPECT_EQ(VRDX4_Reset(unit.handle, 2), VRDX4_OK);
    EXPECT_EQ(OnlyExchange().sent, Hex("10 FF 04 80 12 34 03 00 02 00 DE"));
    Fake().log.Clear();
    unit.model->SetRegister(0xff10, 5, Hex("02 01"));
    uint16_t address = 0;
    EXPECT_EQ(VRDX4C_GetEEPROMAddress(unit.handle, &address), VRDX4_OK);
    EXPECT_EQ(address, 258);
    EXPECT_EQ(OnlyExchange().sent, Hex("10 FF 05 00 12 34 01 00 5B"));
    EXPECT_TRUE(Fake().clock.Sleeps().empty());
}

TEST_F(ResetEepromTest, ResetClaimsTheBusyFlag) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    auto device = Registry().LookupDevice(unit.handle);
    device->busy.TryClaim();
    EXPECT_EQ(VRDX4_Reset(unit.handle, 0), VRDX4_ERR_BUSY);
    EXPECT_EQ(Fake().log.Size(), 0u);
    EXPECT_EQ(Fake().clock.CountOf(200), 300u);
    device->busy.Release();
    EXPECT_EQ(VRDX4_Reset(unit.handle, 0), VRDX4_OK);
    EXPECT_EQ(device->busy.Claimed(), false);
}

}  // namespace
}  // namespace vrdx4::test
