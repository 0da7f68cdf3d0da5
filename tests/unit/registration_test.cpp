#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "device_test.h"
#include "transport/gateway.h"

namespace vrdx4::test {
namespace {

class RegistrationTest : public DeviceTest {
protected:
    struct Attached {
        std::shared_ptr<DeviceModel> model;
        // The bus handle, which the registration and validity calls take. It is not the 1000-based
        // number that the registry lookup takes.
        int32_t monitorHandle;
    };
    static Attached Attach(DeviceKind kind, const std::string& name) {
        auto model = std::make_shared<DeviceModel>(kind, name);
        return {model, Fake().monitor.Attach(model)};
    }
    static Attached Unit() { return Attach(DeviceKind::SensorUnit, DeviceModel::kUnitModelName); }
    static Attached Tq580() { return Attach(DeviceKind::Tq580, "TQ580"); }
    // Builds the 32-byte name field: padded with zeros, cut at 32, and without a closing zero when
    // the name fills it.
    static Bytes NameField(const std::string& name) {
        Bytes field(32, 0);
        std::copy_n(name.begin(), std::min(name.size(), field.size()), field.begin());
        return field;
    }
};

TEST_F(RegistrationTest, SensorUnitIsRegisteredUnderTheNextHandle) {
    auto unit = Unit();
    // This kind has its mode at page 0xff12, code 1; the value 1 set here shows up as `sensorMode`
    // below.
    unit.model->SetRegister(0xff12, 1, Hex("01 00"));
    EXPECT_EQ(VRDX4_RegisterHandle(unit.monitorHandle), VRDX4_OK);
    EXPECT_EQ(VRDX4_GetHandleIndex(unit.monitorHandle), 1000);
    const auto device = Registry().LookupDevice(1000);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->commPath, 1);
    EXPECT_EQ(device->deviceId, unit.monitorHandle);
    EXPECT_EQ(device->isSensorUnit.load(), 1);
    EXPECT_EQ(device->sensorMode.load(), 1);
    EXPECT_EQ(device->controlPin.load(), 0);
    EXPECT_EQ(device->usesFactoryData.load(), 1);
    // The last exchange is the sensor mode read through the unit's own command.
    const auto last = Wire().back();
    EXPECT_EQ(last.page, 0xff12);
    EXPECT_EQ(last.code, 1);
    EXPECT_EQ(last.length, 4);
    EXPECT_EQ(Registry().FoundCount(), 0u);

    auto second = Unit();
    EXPECT_EQ(VRDX4_RegisterHandle(second.monitorHandle), VRDX4_OK);
    EXPECT_EQ(VRDX4_GetHandleIndex(second.monitorHandle), 1001);
}

TEST_F(RegistrationTest, Tq580IsRecognisedByItsCapabilityBit) {
    auto tq580 = Tq580();
    tq580.model->SetRegister(0xff02, 6, Hex("01 00"));
    Fake().log.Clear();
    EXPECT_EQ(VRDX4_ValidTQ580Handle(tq580.monitorHandle), 1);
    EXPECT_EQ(VRDX4_ValidVRDX4Handle(tq580.monitorHandle), 0);
    auto wire = Wire();
    ASSERT_EQ(wire.size(), 2u);
    EXPECT_EQ(wire[0].page, 0xff10);
    EXPECT_EQ(wire[0].code, 0xf0);
    // The capability word is read as 2 bytes with nothing added, while the name read asks for its
    // 32 bytes plus two.
    EXPECT_EQ(wire[0].length, 2);
    EXPECT_EQ(wire[1].code, 1);
    EXPECT_EQ(wire[1].length, 34);

    EXPECT_EQ(VRDX4_RegisterHandle(tq580.monitorHandle), VRDX4_OK);
    const auto device = Registry().LookupDevice(1000);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->isSensorUnit.load(), 0);
    EXPECT_EQ(device->sensorMode.load(), 1);
    EXPECT_EQ(Wire().back().page, 0xff02);  // its own mode command, raw

    // Only bit 1 counts.
    tq580.model->SetRegister(0xff10, 0xf0, Hex("FD FF"));
    // FD FF is the word 0xFFFD, with every bit set but bit 1, and 02 00 below is bit 1 alone, so
    // the pair rules out the other bits.
    EXPECT_EQ(VRDX4_ValidTQ580Handle(tq580.monitorHandle), 0);
    tq580.model->SetRegister(0xff10, 0xf0, Hex("02 00"));
    EXPECT_EQ(VRDX4_ValidTQ580Handle(tq580.monitorHandle), 1);
}

TEST_F(RegistrationTest, AUnitThatAlsoFlagsTq580IsASensorUnit) {
    auto both = Unit();
    both.model->SetRegister(0xff10, 0xf0, Hex("02 00"));
    EXPECT_EQ(VRDX4_ValidTQ580Handle(both.monitorHandle), 1);
    // Both marks match, and the name decides: the device is stored as a sensor unit.
    EXPECT_EQ(VRDX4_RegisterHandle(both.monitorHandle), VRDX4_OK);
    EXPECT_EQ(Registry().LookupDevice(1000)->isSensorUnit.load(), 1);
}

TEST_F(RegistrationTest, ValidityFollowsTheTrimmedName) {
    auto spaced = Unit();
    spaced.model->SetRegister(0xff10, 1, NameField("Vardo Orbit Probe Mk-II         "));
    auto suffix = Unit();
    suffix.model->SetRegister(0xff10, 1, NameField("Vardo Orbit Probe Mk-II2"));
    auto unterminated = Unit();
    // The 23 name characters and nine more fill all 32 bytes, so the reader has to stop at the end
    // of the field with no zero to mark it.
    unterminated.model->SetRegister(0xff10, 1, NameField(std::string("Vardo Orbit Probe Mk-II") + "ZZZZZZZZZ"));
    auto tq580 = Tq580();
    EXPECT_EQ(VRDX4_ValidVRDX4Handle(spaced.monitorHandle), 1);
    EXPECT_EQ(VRDX4_ValidVRDX4Handle(suffix.monitorHandle), 0);
    EXPECT_EQ(VRDX4_ValidVRDX4Handle(unterminated.monitorHandle), 0);
    EXPECT_EQ(VRDX4_ValidHandle(spaced.monitorHandle), 1);
    EXPECT_EQ(VRDX4_ValidHandle(suffix.monitorHandle), 0);
    EXPECT_EQ(VRDX4_ValidHandle(tq580.monitorHandle), 1);
    EXPECT_EQ(VRDX4_RegisterHandle(suffix.monitorHandle), VRDX4_ERR_FAIL);
    EXPECT_EQ(Registry().RegisteredCount(), 0u);

    // Both tests of VRDX4_ValidHandle run, the sensor unit's first.
    Fake().log.Clear();
    VRDX4_ValidHandle(spaced.monitorHandle);
    const auto wire = Wire();
    ASSERT_EQ(wire.size(), 2u);
    EXPECT_EQ(wire[0].code, 1);
    EXPECT_EQ(wire[1].code, 0xf0);
}

TEST_F(RegistrationTest, UnlistedOrUnreadableDevicesAreRefused) {
    auto unit = Unit();
    EXPECT_EQ(VRDX4_RegisterHandle(unit.monitorHandle + 1), VRDX4_ERR_FAIL);
    EXPECT_EQ(VRDX4_RegisterHandle(-1), VRDX4_ERR_FAIL);
    EXPECT_EQ(VRDX4_ValidHandle(0), 0);
    EXPECT_EQ(Fake().log.Size(), 0u);  // an unlisted device is not asked

    // Two faults, because identification makes two reads, the name and the capability word, and a
    // match in either is enough. The empty code lets the fault hit both.
    unit.model->InjectFault(Fault::TransferError, {0xff10, {}, Direction::Read}, 2);
    EXPECT_EQ(VRDX4_RegisterHandle(unit.monitorHandle), VRDX4_ERR_FAIL);
    EXPECT_EQ(Registry().RegisteredCount(), 0u);

    Fake().monitor.SetDeviceCountFails(true);
    // When the bus can't count its devices, an attached unit is refused like an unlisted one.
    EXPECT_EQ(VRDX4_ValidVRDX4Handle(unit.monitorHandle), 0);
    EXPECT_EQ(VRDX4_ValidTQ580Handle(unit.monitorHandle), 0);
    EXPECT_EQ(VRDX4_RegisterHandle(unit.monitorHandle), VRDX4_ERR_FAIL);
    EXPECT_EQ(Registry().RegisteredCount(), 0u);
}

TEST_F(RegistrationTest, RegisteringTwiceIsAlready) {
    auto unit = Unit();
    ASSERT_EQ(VRDX4_RegisterHandle(unit.monitorHandle), VRDX4_OK);
    HoldControl({1000, unit.model, unit.monitorHandle});
    EXPECT_EQ(VRDX4_RegisterHandle(unit.monitorHandle), VRDX4_ERR_ALREADY);
    EXPECT_EQ(Registry().RegisteredCount(), 1u);
    EXPECT_EQ(GetControlPin(Dev(1000)), 0x1234);
}

TEST_F(RegistrationTest, VanishedDevicesArePurgedWithoutGivingBackTheirPin) {
    auto first = Unit();
    auto second = Tq580();
    auto third = Unit();
    ASSERT_EQ(VRDX4_RegisterHandle(first.monitorHandle), VRDX4_OK);
    ASSERT_EQ(VRDX4_RegisterHandle(second.monitorHandle), VRDX4_OK);
    ASSERT_EQ(VRDX4_RegisterHandle(third.monitorHandle), VRDX4_OK);
    HoldControl({1000, first.model, first.monitorHandle});
    HoldControl({1001, second.model, second.monitorHandle});
    Fake().monitor.Detach(first.monitorHandle);
    Fake().monitor.Detach(second.monitorHandle);
    EXPECT_EQ(VRDX4_GetHandleIndex(first.monitorHandle), 1000);  // not purged until a registration

    auto fourth = Unit();
    EXPECT_EQ(VRDX4_RegisterHandle(fourth.monitorHandle), VRDX4_OK);
    EXPECT_EQ(VRDX4_GetHandleIndex(first.monitorHandle), -1);
    EXPECT_EQ(VRDX4_GetHandleIndex(second.monitorHandle), -1);
    // Numbers are 1000 plus the position in the table: the third unit was 1002 and moves to 1000
    // when the two entries before it go, and the new one follows at 1001. Callers have to ask for
    // the number again after a registration.
    EXPECT_EQ(VRDX4_GetHandleIndex(third.monitorHandle), 1000);
    EXPECT_EQ(VRDX4_GetHandleIndex(fourth.monitorHandle), 1001);
    EXPECT_EQ(Registry().RegisteredCount(), 2u);
    for (const auto& entry : Wire()) {
        EXPECT_NE(entry.exchange, sim::Exchange::FeatureSet);
    }
}

// Each registration reads the device list a fixed number of times (the two tests twice, the purge
// once), however many devices are registered already.
TEST_F(RegistrationTest, ARegistrationReadsTheDeviceListAFixedNumberOfTimes) {
    constexpr size_t kDevices = 12;
    std::vector<Attached> units;
    for (size_t index = 0; index < kDevices; ++index) units.push_back(Unit());
    for (size_t index = 0; index < kDevices; ++index) {
        SCOPED_TRACE(index);
        const size_t before = Fake().monitor.Retrievals();
        ASSERT_EQ(VRDX4_RegisterHandle(units[index].monitorHandle), VRDX4_OK);
        EXPECT_LE(Fake().monitor.Retrievals() - before, 5 * kDevices);
    }
    EXPECT_EQ(Registry().RegisteredCount(), kDevices);
}

TEST_F(RegistrationTest, PurgeRunsBeforeTheAlreadyTest) {
    auto unit = Unit();
    ASSERT_EQ(VRDX4_RegisterHandle(unit.monitorHandle), VRDX4_OK);
    auto gone = Unit();
    ASSERT_EQ(VRDX4_RegisterHandle(gone.monitorHandle), VRDX4_OK);
    Fake().monitor.Detach(gone.monitorHandle);
    EXPECT_EQ(VRDX4_RegisterHandle(unit.monitorHandle), VRDX4_ERR_ALREADY);
    // The refused call has still removed the other device; with the two steps in the opposite
    // order the count would stay at 2.
    EXPECT_EQ(Registry().RegisteredCount(), 1u);
}

TEST_F(RegistrationTest, UnreadableSensorModeStillRegisters) {
    auto unit = Unit();
    unit.model->InjectFault(Fault::TransferError, {0xff12, 1, Direction::Read});
    // The result is 3 and not OK, yet the device is in the table under its number, with a cached
    // mode of 0.
    EXPECT_EQ(VRDX4_RegisterHandle(unit.monitorHandle), 3);
    EXPECT_EQ(VRDX4_GetHandleIndex(unit.monitorHandle), 1000);
    EXPECT_EQ(GetCachedSensorMode(Dev(1000)), 0);

    auto tq580 = Tq580();
    tq580.model->SetRegister(0xff02, 6, Hex("01 00"));
    tq580.model->InjectFault(Fault::NoReply, {0xff02, 6, Direction::Read});
    EXPECT_EQ(VRDX4_RegisterHandle(tq580.monitorHandle), 3);
    EXPECT_EQ(GetCachedSensorMode(Dev(1001)), 0);
}

TEST_F(RegistrationTest, HandleIndexSearchesOnlyTheRegisteredTable) {
    auto unit = Unit();
    // The search puts the unit in the found table, where numbers start at 0, and the index call
    // doesn't look there.
    ASSERT_EQ(VRDX4_Find(1), 1);
    EXPECT_EQ(VRDX4_GetHandleIndex(unit.monitorHandle), -1);
    EXPECT_EQ(VRDX4_GetHandleIndex(-1), -1);
    ASSERT_EQ(VRDX4_RegisterHandle(unit.monitorHandle), VRDX4_OK);
    EXPECT_EQ(VRDX4_GetHandleIndex(unit.monitorHandle), 1000);
    // The same unit under two handles.
    EXPECT_EQ(Registry().LookupDevice(0)->deviceId, Registry().LookupDevice(1000)->deviceId);
}

TEST_F(RegistrationTest, RegistrationsFromTwoThreadsTakeTurns) {
    auto first = Unit();
    auto second = Unit();
    // Declared out here because a future from `std::async` waits in its destructor. Inside the
    // reply handler it would wait for the second registration, which is itself waiting for the
    // first, and neither would end.
    std::future<int32_t> other;
    // Starts as true so that the check below fails if the handler never runs.
    bool otherFinishedMeanwhile = true;
    // While the first registration reads its sensor mode, a second one starts on another thread.
    first.model->OnRead(0xff12, 1, [&](DeviceModel&, size_t length) {
        other = std::async(std::launch::async, [&] { return VRDX4_RegisterHandle(second.monitorHandle); });
        // This runs in the middle of the first registration. The wait has to time out, since the
        // second call can't finish until this handler returns and the first registration ends.
        otherFinishedMeanwhile = other.wait_for(std::chrono::milliseconds(100)) == std::future_status::ready;
        return Bytes(length, 0);
    });
    EXPECT_EQ(VRDX4_RegisterHandle(first.monitorHandle), VRDX4_OK);
    EXPECT_FALSE(otherFinishedMeanwhile);
    EXPECT_EQ(other.get(), VRDX4_OK);
    EXPECT_EQ(VRDX4_GetHandleIndex(first.monitorHandle), 1000);
    EXPECT_EQ(VRDX4_GetHandleIndex(second.monitorHandle), 1001);
}

}  // namespace
}  // namespace vrdx4::test
