// The simulated unit's control arbitration, EEPROM, resets, state file and vanishing, seen through
// the library's calls and, for a second party, straight through the device model.
#include <array>

#include "device_test.h"
#include "unit_behaviour.h"

namespace vrdx4::test {
namespace {

using SimIdentityTest = DeviceTest;

// No write time and no warm-up, so a command's effect can be checked right after the call.
sim::UnitSettings Instant() {
    sim::UnitSettings settings;
    settings.writeDurationMs = 0;
    settings.warmUpMs = 0;
    return settings;
}

TEST_F(SimIdentityTest, ControlIsIssuedOnlyWhileFreeAndTakenBackOnlyWithItsPin) {
    for (const bool serial : {false, true}) {
        SCOPED_TRACE(serial ? "serial" : "monitor");
        // Both passes start with no devices and no log, so the monitor pass leaves nothing for the
        // serial one.
        Fake().Reset();
        const auto unit = serial ? AddSerialUnit(1) : AddMonitorUnit();
        sim::InstallUnitBehaviour(*unit.model, Instant());
        int32_t pin = 0;
        ASSERT_EQ(VRDX4_GetControl(unit.handle, &pin), VRDX4_OK);
        EXPECT_NE(pin, 0);
        // Another party asks while control is held, and writes with a PIN of its own.
        EXPECT_EQ(unit.model->HandleRead(0xff10, 0x08, 2, uint16_t{0}), (Bytes{0, 0}));
        // The wrong PIN makes the write fail, while the library's own write just below succeeds
        // with the PIN it was given.
        EXPECT_FALSE(unit.model->HandleWrite(0xff12, 0x01, Bytes{1, 0}, uint16_t{0x4321}));
        EXPECT_EQ(VRDX4_SetSensorMode(unit.handle, 1), VRDX4_OK);
        EXPECT_EQ(VRDX4_ReleaseControl(unit.handle), VRDX4_OK);
        EXPECT_EQ(unit.model->HeldPin(), 0);
        // The forced reset frees a unit whoever holds it.
        unit.model->HandleRead(0xff10, 0x08, 2, uint16_t{0});
        // The request made past the library took the PIN, so the library gets none and the old
        // value in pin is overwritten with 0.
        EXPECT_EQ(VRDX4_GetControl(unit.handle, &pin), VRDX4_ERR_NO_CONTROL);
        EXPECT_EQ(pin, 0);
        EXPECT_EQ(VRDX4_ForceRelease(unit.handle), VRDX4_OK);
        EXPECT_EQ(VRDX4_GetControl(unit.handle, &pin), VRDX4_OK);
        // Lets go of this pass's devices before the fake is reset again.
        ReleaseFoundDevices();
    }
}

// EEPROM access takes two steps: the address is set first, then data calls act on the word at that
// address.
TEST_F(SimIdentityTest, EepromWordsPersistAndResetTargetFourMovesTheAddressHome) {
    const auto unit = AddSerialUnit(2);
    sim::InstallUnitBehaviour(*unit.model, Instant());
    ASSERT_EQ(VRDX4_GetControl(unit.handle, nullptr), VRDX4_OK);
    uint16_t word = 0;
    ASSERT_EQ(VRDX4C_SetEEPROMAddress(unit.handle, 0x0102), VRDX4_OK);
    EXPECT_EQ(VRDX4C_GetEEPROMData(unit.handle, &word), VRDX4_OK);
    EXPECT_EQ(word, 0xFFFF);  // never written
    ASSERT_EQ(VRDX4C_SetEEPROMData(unit.handle, 0xBEEF), VRDX4_OK);
    // A second word at another address shows that words are kept per address; 0xBEEF must still be
    // there on return.
    ASSERT_EQ(VRDX4C_SetEEPROMAddress(unit.handle, 0x0003), VRDX4_OK);
    ASSERT_EQ(VRDX4C_SetEEPROMData(unit.handle, 0x1234), VRDX4_OK);
    ASSERT_EQ(VRDX4C_SetEEPROMAddress(unit.handle, 0x0102), VRDX4_OK);
    EXPECT_EQ(VRDX4C_GetEEPROMData(unit.handle, &word), VRDX4_OK);
    EXPECT_EQ(word, 0xBEEF);

    EXPECT_EQ(VRDX4_Reset(unit.handle, 4), VRDX4_OK);
    EXPECT_EQ(VRDX4C_GetEEPROMAddress(unit.handle, &word), VRDX4_OK);
    // The variable held 0xBEEF before, so 0 has to come from the address call.
    EXPECT_EQ(word, 0);
    // Target 0 restarts the unit: control is free again.
    EXPECT_EQ(VRDX4_Reset(unit.handle, 0), VRDX4_OK);
    EXPECT_EQ(unit.model->HeldPin(), 0);
}

TEST_F(SimIdentityTest, StateFileCarriesRegistersAndValuesButNotRuntimeOnes) {
    sim::DeviceModel written(sim::DeviceKind::SensorUnit);
    sim::InstallUnitBehaviour(written, Instant());
    written.SetRegister(0xff14, 0x82, Bytes(16, 'd'));
    // Low byte first, EF BE is the word 0xBEEF.
    written.SetValue("eeprom:0102", {0xEF, 0xBE});
    const std::string state = written.SaveState();
    EXPECT_EQ(state.find("~"), std::string::npos);

    sim::DeviceModel loaded(sim::DeviceKind::SensorUnit);
    std::string error;
    ASSERT_TRUE(loaded.LoadState(state, error)) << error;
    // The loaded model never had these set directly, so they can only come from the text.
    EXPECT_EQ(loaded.Register(0xff14, 0x82), Bytes(16, 'd'));
    EXPECT_EQ(loaded.Value("eeprom:0102"), (Bytes{0xEF, 0xBE}));
    EXPECT_FALSE(loaded.LoadState("R 12 34\n", error));
    EXPECT_EQ(error, "line 1 names no command");
    EXPECT_FALSE(loaded.LoadState("# saved\nX 1\n", error));
    EXPECT_EQ(error, "line 2 is not a register or a value");
}

// The handle outlives the absence: it fails with the bus's own error code while the device is away
// and works again without being reopened.
TEST_F(SimIdentityTest, AVanishedDeviceIsUnlistedAndUnreachableUntilItIsBack) {
    const auto unit = AddMonitorUnit(DeviceKind::SensorUnit, true);
    unit.model->VanishFor(std::chrono::hours(1));
    int32_t count = -1;
    // Listing still succeeds, with a count of 0 instead of an error.
    EXPECT_EQ(Fake().monitor.GetNumDevices(&count), 0);
    EXPECT_EQ(count, 0);
    int32_t first = 0;
    EXPECT_EQ(VRDX4_GetFirmVersion(unit.handle, &first, nullptr), sim::SimulatedMonitorBus::kErrorNoDevice);
    // A duration of 0 replaces the hour and ends the absence at once.
    unit.model->VanishFor(std::chrono::milliseconds(0));
    EXPECT_EQ(VRDX4_GetFirmVersion(unit.handle, &first, nullptr), VRDX4_OK);
}

}  // namespace
}  // namespace vrdx4::test
