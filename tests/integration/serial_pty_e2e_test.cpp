// The built library against the real serial stand-in: a unit served on a pseudo-terminal behind
// port 3, the other ports pointing at nothing.
#if !defined(_WIN32)

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "VRDX4.h"
#include "pty_unit.h"

namespace {

using Bytes = std::vector<uint8_t>;
using vrdx4::sim::PtyUnit;

std::string PortVariable(int port) { return "LIBSERIAL_PORT" + std::to_string(port); }

class SerialEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(unit_.ok());
        for (int port : {0, 1, 2, 4}) {
            const std::string nowhere = "/nonexistent/vrdx4-e2e-port" + std::to_string(port);
            ASSERT_EQ(setenv(PortVariable(port).c_str(), nowhere.c_str(), 1), 0);
        }
        ASSERT_EQ(setenv(PortVariable(3).c_str(), unit_.slavePath().c_str(), 1), 0);
    }
    void TearDown() override {
        VRDX4_Find(5);  // empties the found table and closes the port while the unit still answers
        for (int port = 0; port <= 4; ++port) unsetenv(PortVariable(port).c_str());
    }

    PtyUnit unit_;
};

TEST_F(SerialEndToEnd, FindIdentityControlAndSensorModeOnPort3) {
    const auto start = std::chrono::steady_clock::now();
    unit_.model().SetRegister(0xff12, 0x01, {0x01, 0x00});

    ASSERT_EQ(VRDX4_Find(2), 1);
    EXPECT_EQ(VRDX4_GetCommunicationPath(0), VRDX4_PATH_SERIAL);
    EXPECT_EQ(VRDX4_GetCommunicationPath(1), VRDX4_PATH_NONE);
    auto requests = unit_.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0], (Bytes{0x10, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x11}));
    EXPECT_EQ(requests[1], (Bytes{0x12, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x13}));

    std::array<char, 9> serial{};
    std::array<char, 33> model{};
    EXPECT_EQ(VRDX4_GetSerialModel(0, serial.data(), model.data()), VRDX4_OK);
    EXPECT_STREQ(serial.data(), "VRD00001");
    EXPECT_STREQ(model.data(), "Vardo Orbit Probe Mk-II");
    int32_t major = 0;
    int32_t minor = 0;
    EXPECT_EQ(VRDX4_GetFirmVersion(0, &major, &minor), VRDX4_OK);
    EXPECT_EQ(major, 1);
    EXPECT_EQ(minor, 9);

    int32_t mode = -1;
    EXPECT_EQ(VRDX4_GetSensorMode(0, &mode), VRDX4_OK);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(VRDX4_SetSensorMode(0, 0), VRDX4_ERR_NO_CONTROL);

    int32_t pin = 0;
    EXPECT_EQ(VRDX4_GetControl(0, &pin), VRDX4_OK);
    EXPECT_EQ(pin, 0x1234);
    EXPECT_EQ(unit_.model().HeldPin(), 0x1234);
    EXPECT_EQ(VRDX4_SetSensorMode(0, 0), VRDX4_OK);
    EXPECT_EQ(unit_.model().Register(0xff12, 0x01), (Bytes{0x00, 0x00}));
    EXPECT_EQ(unit_.requests().back(), (Bytes{0x12, 0xFF, 0x01, 0x80, 0x12, 0x34, 0x03, 0x00, 0x00, 0x00, 0xDB}));
    EXPECT_EQ(VRDX4_GetSensorMode(0, &mode), VRDX4_OK);
    EXPECT_EQ(mode, 0);

    EXPECT_EQ(VRDX4_SetSerialModel(0, "E2E00042", nullptr), VRDX4_OK);
    EXPECT_EQ(VRDX4C_GetSerialNumber(0, serial.data()), VRDX4_OK);
    EXPECT_STREQ(serial.data(), "E2E00042");

    EXPECT_EQ(VRDX4_ReleaseControl(0), VRDX4_OK);
    EXPECT_EQ(unit_.requests().back(), (Bytes{0x10, 0xFF, 0x08, 0x80, 0x12, 0x34, 0x03, 0x00, 0x12, 0x34, 0x26}));
    EXPECT_EQ(unit_.model().HeldPin(), 0);
    EXPECT_EQ(VRDX4_SetSensorMode(0, 1), VRDX4_ERR_NO_CONTROL);

    // The forced reset needs no PIN, and frees a unit whoever holds it.
    EXPECT_EQ(VRDX4_ForceRelease(0), VRDX4_OK);
    EXPECT_EQ(unit_.requests().back(), (Bytes{0x10, 0xFF, 0x09, 0x80, 0x00, 0x00, 0x01, 0x00, 0x99}));
    ASSERT_EQ(VRDX4_GetControl(0, nullptr), VRDX4_OK);
    EXPECT_EQ(VRDX4_ForceRelease(0), VRDX4_OK);
    EXPECT_EQ(unit_.model().HeldPin(), 0);
    EXPECT_EQ(VRDX4_SetSensorMode(0, 1), VRDX4_ERR_NO_CONTROL);

    // A second search closes the port first and finds the unit again.
    EXPECT_EQ(VRDX4_Find(2), 1);
    EXPECT_EQ(VRDX4_Find(1), 0);
    EXPECT_EQ(VRDX4_GetCommunicationPath(0), VRDX4_PATH_NONE);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// A search while one call holds the unit's busy flag and another waits for it: the waiter holds
// nothing between its tries, the released unit's port is closed at once, and the search finds the
// unit again, every time.
TEST_F(SerialEndToEnd, SearchDuringABusyWaitFindsTheUnit) {
    std::atomic<bool> slowReadStarted{false};
    unit_.model().OnRead(0xff10, 0x03, [&](vrdx4::sim::DeviceModel&, size_t) {
        slowReadStarted = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return Bytes{0x01, 0x00, 0x09, 0x00};
    });
    for (int run = 0; run < 5; ++run) {
        SCOPED_TRACE(run);
        ASSERT_EQ(VRDX4_Find(2), 1);
        slowReadStarted = false;
        std::thread holder([] {
            int32_t major = 0;
            int32_t minor = 0;
            VRDX4_GetFirmVersion(0, &major, &minor);
        });
        while (!slowReadStarted) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The search's tries come first, so it takes the flag while the other call still waits.
        int32_t found = -1;
        std::thread search([&] { found = VRDX4_Find(2); });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::thread waiter([] {
            int32_t major = 0;
            int32_t minor = 0;
            const int32_t result = VRDX4_GetFirmVersion(0, &major, &minor);
            EXPECT_TRUE(result == VRDX4_OK || result == VRDX4_ERR_HANDLE) << result;
        });
        search.join();
        EXPECT_EQ(found, 1);
        holder.join();
        waiter.join();
    }
}

}  // namespace

#endif
