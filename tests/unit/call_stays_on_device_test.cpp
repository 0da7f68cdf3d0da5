// A call runs on the device its handle named at its entry, even when another thread removes an
// earlier registered device meanwhile and every later handle moves down one place.
#include <array>
#include <cstring>

#include "correction_test_records.h"

namespace vrdx4::test {
namespace {

using CallStaysOnDeviceTest = DeviceTest;

constexpr int32_t kFactoryPiecesCode = 0x8e;

void ExpectOnlyOn(int32_t target) {
    for (const auto& entry : Fake().log.Entries()) EXPECT_EQ(entry.target, target);
}

TEST_F(CallStaysOnDeviceTest, PiecewiseTq580ReadFinishesOnItsDevice) {
    const auto first = AddMonitorUnit(DeviceKind::Tq580, true);
    const auto second = AddMonitorUnit(DeviceKind::Tq580, true);
    const auto third = AddMonitorUnit(DeviceKind::Tq580, true);
    for (const auto* device : {&first, &second, &third}) HoldControl(*device);
    const DevicePtr secondDevice = Registry().LookupDevice(second.handle);
    const Bytes secondRecord = CorrectionRecordOf(IndexValues());
    std::array<double, 54> others{};
    others.fill(99.0);
    ServePieces(*third.model, kFactoryPiecesCode, CorrectionRecordOf(others));
    int piecesRead = 0;
    bool flagHeldThroughout = true;
    second.model->OnRead(kPageColourData, kFactoryPiecesCode, [&](DeviceModel& model, size_t) {
        if (piecesRead++ == 0) Registry().RemoveRegistered(0);
        flagHeldThroughout = flagHeldThroughout && secondDevice->busy.Claimed();
        return SelectedPiece(model, kFactoryPiecesCode, secondRecord);
    });

    std::array<double, 54> read{};
    EXPECT_EQ(VRDX4_GetColorSensorCorrectionData(second.handle, read.data(), nullptr, nullptr, nullptr, nullptr),
              VRDX4_OK);
    EXPECT_EQ(read, IndexValues());
    EXPECT_EQ(piecesRead, 3);
    EXPECT_TRUE(flagHeldThroughout);
    ExpectOnlyOn(second.wireTarget);
    EXPECT_EQ(secondDevice->busy.Claimed(), false);
    // The next call through the same handle reaches what the table holds there now.
    EXPECT_EQ(Registry().LookupDevice(second.handle)->deviceId, third.wireTarget);
}

TEST_F(CallStaysOnDeviceTest, MultiCommandCallFinishesOnItsDevice) {
    const auto first = AddMonitorUnit(DeviceKind::SensorUnit, true);
    const auto second = AddMonitorUnit(DeviceKind::SensorUnit, true);
    const auto third = AddMonitorUnit(DeviceKind::SensorUnit, true);
    const auto name = [](const char* text) {
        Bytes field(32, ' ');
        std::memcpy(field.data(), text, std::strlen(text));
        return field;
    };
    second.model->SetRegister(kPageUnit, kCodeModelName, name("Unit two"));
    third.model->SetRegister(kPageUnit, kCodeModelName, name("Unit three"));
    second.model->OnRead(kPageUnit, 0x02, [&](DeviceModel&, size_t) {
        Registry().RemoveRegistered(0);
        return Bytes{'S', 'N', '-', '0', '0', '0', '0', '2'};
    });

    std::array<char, 9> serial{};
    std::array<char, 33> model{};
    EXPECT_EQ(VRDX4_GetSerialModel(second.handle, serial.data(), model.data()), VRDX4_OK);
    EXPECT_STREQ(serial.data(), "SN-00002");
    EXPECT_STREQ(model.data(), "Unit two");
    ExpectOnlyOn(second.wireTarget);
}

// A call whose handle named nothing at its entry reaches no device, even if the table fills
// while it runs.
TEST_F(CallStaysOnDeviceTest, CallThatResolvedToNothingReachesNoDevice) {
    Fake().clock.OnSleep([&](uint32_t) {
        if (Registry().FoundCount() == 0) AddMonitorUnit();
    });
    EXPECT_EQ(VRDX4_SetSensorMode(0, 1), VRDX4_ERR_HANDLE);
    EXPECT_EQ(Fake().log.Size(), 0u);
}

}  // namespace
}  // namespace vrdx4::test
