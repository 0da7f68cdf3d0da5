// The built library against the stand-in monitor library presenting a sensor unit and a TQ580
// device (the test sets LIBMCTRL_SIMULATE=unit,tq580), the way an application uses it.
#include <gtest/gtest.h>

#include <cstring>

#include "VRDX4.h"

namespace {

constexpr int32_t kUnitMonitorHandle = 0x100;
constexpr int32_t kTq580MonitorHandle = 0x101;

// The search counts only the sensor unit. The TQ580's handle is valid from the start but has index
// -1 until it is registered; after that index 1000 serves as its handle in later calls, and a
// second registration is refused.
TEST(MonitorEndToEnd, FindsTheUnitAndRegistersTheTq580) {
    ASSERT_EQ(VRDX4_Find(1), 1);
    EXPECT_EQ(VRDX4_GetCommunicationPath(0), VRDX4_PATH_MONITOR);
    EXPECT_EQ(VRDX4_GetCommunicationPath(1), VRDX4_PATH_NONE);

    EXPECT_EQ(VRDX4_ValidVRDX4Handle(kUnitMonitorHandle), 1);
    EXPECT_EQ(VRDX4_ValidTQ580Handle(kTq580MonitorHandle), 1);
    EXPECT_EQ(VRDX4_GetHandleIndex(kTq580MonitorHandle), -1);
    ASSERT_EQ(VRDX4_RegisterHandle(kTq580MonitorHandle), VRDX4_OK);
    EXPECT_EQ(VRDX4_RegisterHandle(kTq580MonitorHandle), VRDX4_ERR_ALREADY);
    EXPECT_EQ(VRDX4_GetHandleIndex(kTq580MonitorHandle), 1000);

    char serialNumber[9] = {};
    char modelName[33] = {};
    EXPECT_EQ(VRDX4_GetSerialModel(0, serialNumber, modelName), VRDX4_OK);
    EXPECT_STREQ(modelName, "Vardo Orbit Probe Mk-II");
    char tq580Model[33] = {};
    // The serial number output may be null when only the model is wanted.
    EXPECT_EQ(VRDX4_GetSerialModel(1000, nullptr, tq580Model), VRDX4_OK);
    EXPECT_STREQ(tq580Model, "TQ580");
}

TEST(MonitorEndToEnd, ControlAndSensorModeOnTheFoundUnit) {
    ASSERT_EQ(VRDX4_Find(1), 1);
    int32_t pin = 0;
    ASSERT_EQ(VRDX4_GetControl(0, &pin), VRDX4_OK);
    EXPECT_NE(pin, 0);
    EXPECT_EQ(VRDX4_SetSensorMode(0, 1), VRDX4_OK);
    // Preset to a value that is no mode, so that the 1 below must come from the call.
    int32_t mode = -1;
    EXPECT_EQ(VRDX4_GetSensorMode(0, &mode), VRDX4_OK);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(VRDX4_ReleaseControl(0), VRDX4_OK);
    // The same call succeeded while control was held, so the refusal comes from the release.
    EXPECT_EQ(VRDX4_SetSensorMode(0, 0), VRDX4_ERR_NO_CONTROL);
}

}  // namespace
