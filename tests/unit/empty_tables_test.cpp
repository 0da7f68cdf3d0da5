/*
 * Calls the public functions with handles on both sides of the two handle ranges while no device
 * exists, and checks the error codes, the log and the fake clock. The log is never cleared between
 * handles, so its final check covers all of them, whereas the clock is reset for each.
 */
#include <array>

#include "device_test.h"

namespace vrdx4::test {
namespace {

using EmptyTablesTest = DeviceTest;

// With both tables empty no handle names a device: every call reports it without an exchange and
// without waiting, except the TQ580 path's fixed pause after a sensor mode write.
TEST_F(EmptyTablesTest, EveryCallReportsTheBadHandle) {
    // Found units are numbered from 0 and registered ones from 1000, so these are the first handle
    // of each range and its close neighbours.
    for (DeviceHandle handle : {-1, 0, 999, 1000, 1001}) {
        SCOPED_TRACE(handle);
        Fake().clock.Reset();
        std::array<char, 33> name{};
        std::array<char, 9> serial{};
        int32_t a = 0;
        int32_t b = 0;
        uint16_t pin = 0;
        EXPECT_EQ(VRDX4_GetControl(handle, &a), VRDX4_ERR_HANDLE);
        EXPECT_EQ(VRDX4C_AquireControlPIN(handle, &pin), VRDX4_ERR_HANDLE);
        // Releasing and forced resetting answer a bad handle with the general failure code, unlike
        // the other calls here.
        EXPECT_EQ(VRDX4_ReleaseControl(handle), VRDX4_ERR_FAIL);
        EXPECT_EQ(VRDX4C_ReturnControlPIN(handle), VRDX4_ERR_FAIL);
        EXPECT_EQ(VRDX4_ForceRelease(handle), VRDX4_ERR_FAIL);
        EXPECT_EQ(VRDX4C_ForceResetControlPIN(handle), VRDX4_ERR_FAIL);
        EXPECT_EQ(VRDX4_GetSerialModel(handle, serial.data(), name.data()), VRDX4_ERR_HANDLE);
        EXPECT_EQ(VRDX4_SetSerialModel(handle, "S", "M"), VRDX4_ERR_HANDLE);
        EXPECT_EQ(VRDX4C_GetModelName(handle, name.data()), VRDX4_ERR_HANDLE);
        EXPECT_EQ(VRDX4C_SetModelName(handle, "M"), VRDX4_ERR_HANDLE);
        EXPECT_EQ(VRDX4C_GetSerialNumber(handle, serial.data()), VRDX4_ERR_HANDLE);
        EXPECT_EQ(VRDX4C_SetSerialNumber(handle, "S"), VRDX4_ERR_HANDLE);
        EXPECT_EQ(VRDX4_GetFirmVersion(handle, &a, &b), VRDX4_ERR_HANDLE);
        EXPECT_EQ(VRDX4C_GetFirmVersion(handle, nullptr, nullptr), VRDX4_ERR_HANDLE);
        EXPECT_EQ(VRDX4_GetSensorMode(handle, &a), VRDX4_ERR_HANDLE);
        EXPECT_EQ(VRDX4C_GetSensorMode(handle, &a), VRDX4_ERR_HANDLE);
        // Has to come before the mode writes, since each of those adds a pause of 3000.
        EXPECT_TRUE(Fake().clock.Sleeps().empty());
        EXPECT_EQ(VRDX4_SetSensorMode(handle, 0), VRDX4_ERR_HANDLE);
        EXPECT_EQ(VRDX4C_SetSensorMode(handle, 1), VRDX4_ERR_HANDLE);
        EXPECT_EQ(Fake().clock.Sleeps(), (std::vector<uint32_t>{3000, 3000}));
        EXPECT_EQ(name[0], '\0');
        EXPECT_EQ(pin, 0);
    }
    EXPECT_EQ(Fake().log.Size(), 0u);
    // Looking up an index that has no entry gives -1.
    EXPECT_EQ(VRDX4_GetHandleIndex(0), -1);
}

}  // namespace
}  // namespace vrdx4::test
