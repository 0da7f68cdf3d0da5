// The unload steps with calls still running, and the process-exit give-back. Closing the registry
// is for good, so the tests that close it run in a child process of their own.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "device_test.h"
#include "registry/busy_lock.h"
#include "transport/gateway.h"
#include "transport/usb_control.h"

namespace vrdx4::test {
namespace {

// The children are started afresh rather than forked: the test process may run other threads.
class UnloadTest : public DeviceTest {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        DeviceTest::SetUp();
    }
};

std::vector<sim::WireEntry> GiveBacks() {
    std::vector<sim::WireEntry> giveBacks;
    for (const auto& entry : Fake().log.Entries()) {
        if (entry.exchange == sim::Exchange::FeatureSet || entry.exchange == sim::Exchange::SerialTransfer) {
            giveBacks.push_back(entry);
        }
    }
    return giveBacks;
}

// In a child process: exits 0 when every check held, else prints the first that failed.
#define CHILD_CHECK(condition)                                \
    do {                                                      \
        if (!(condition)) {                                   \
            std::fprintf(stderr, "failed: %s\n", #condition); \
            std::_Exit(1);                                    \
        }                                                     \
    } while (0)

TEST(ClosedRegistry, NamesNothingAndTakesNothing) {
    DeviceRegistry registry;
    ASSERT_EQ(registry.AppendFound(std::make_shared<CVRDX4ControlUSB>(GetPlatform(), 0x100)), 0);
    registry.Close();
    EXPECT_TRUE(registry.Closed());
    EXPECT_EQ(registry.LookupDevice(0), nullptr);
    EXPECT_EQ(registry.AppendFound(std::make_shared<CVRDX4ControlUSB>(GetPlatform(), 0x101)), kNoDevice);
    EXPECT_EQ(registry.AppendRegistered(std::make_shared<CVRDX4ControlUSB>(GetPlatform(), 0x102)), kNoDevice);
    EXPECT_EQ(registry.TakeFound().size(), 1u);
}

// A call that holds a unit's flag through the whole bounded wait keeps its exchanges to itself:
// that unit gets no give-back, the next one does, and the unload goes on to the monitor list.
TEST_F(UnloadTest, DeviceStillInACallIsReleasedWithoutItsGiveBack) {
    const auto busyUnit = AddMonitorUnit();
    const auto idleUnit = AddSerialUnit(1);
    HoldControl(busyUnit, 0x1111);
    HoldControl(idleUnit, 0x2222);
    auto call = LockDevice(busyUnit.handle);
    ASSERT_TRUE(call);

    UnloadDevices();

    const auto giveBacks = GiveBacks();
    ASSERT_EQ(giveBacks.size(), 1u);
    EXPECT_EQ(giveBacks[0].target, idleUnit.wireTarget);
    EXPECT_EQ(Fake().clock.CountOf(kBusyRetryMs), 25u);
    EXPECT_EQ(Fake().monitor.Releases(), std::vector<int32_t>{2});
    EXPECT_EQ(Fake().serial.Closes(), std::vector<int32_t>{idleUnit.wireTarget});
    EXPECT_EQ(busyUnit.model->HeldPin(), 0x1111);
}

TEST_F(UnloadTest, GiveBackWaitsForTheRunningCallToEnd) {
    const auto unit = AddSerialUnit(2);
    HoldControl(unit, 0x2222);
    std::optional<std::optional<BusyClaim>> call = LockDevice(unit.handle);
    Fake().clock.OnSleep([&](uint32_t) {
        if (Fake().clock.CountOf(kBusyRetryMs) == 3) call.reset();
    });

    UnloadDevices();

    const auto giveBacks = GiveBacks();
    ASSERT_EQ(giveBacks.size(), 1u);
    EXPECT_EQ(giveBacks[0].sent, Hex("10 FF 08 80 22 22 03 00 22 22 22"));
    EXPECT_EQ(giveBacks[0].timeoutMs, 30000);
    EXPECT_EQ(Fake().clock.Sleeps(), std::vector<uint32_t>(3, kBusyRetryMs));
    EXPECT_EQ(unit.model->HeldPin(), 0);
}

TEST_F(UnloadTest, AfterTheUnloadBeganCallsFailAndSearchesFindNothing) {
    const auto found = AddSerialUnit(0);
    const auto registered = AddMonitorUnit(DeviceKind::SensorUnit, true);
    const auto other = Fake().monitor.Attach(std::make_shared<DeviceModel>(DeviceKind::SensorUnit));
    const auto child = [&] {
        Registry().Close();
        Fake().log.Clear();
        std::array<char, 9> serial{};
        CHILD_CHECK(VRDX4_GetSerialModel(found.handle, serial.data(), nullptr) == VRDX4_ERR_HANDLE);
        CHILD_CHECK(VRDX4_GetControl(registered.handle, nullptr) == VRDX4_ERR_HANDLE);
        CHILD_CHECK(VRDX4_Find(0) == 0);
        CHILD_CHECK(VRDX4_RegisterHandle(other) == VRDX4_ERR_FAIL);
        CHILD_CHECK(VRDX4_GetHandleIndex(registered.wireTarget) == -1);
        // The registration's validity tests read the model name; nothing was written or probed.
        for (const auto& entry : Fake().log.Entries()) CHILD_CHECK(entry.exchange == sim::Exchange::FeatureGet);
        CHILD_CHECK(Fake().serial.Closes().empty());
        std::_Exit(0);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

// At process exit: the serial give-back waits 1 s for its reply, the monitor one is the write
// alone, a device whose flag a vanished thread held gets none, and every device stays.
TEST_F(UnloadTest, ProcessExitGivesBackWithShortWaitsAndFreesNothing) {
    const auto serialUnit = AddSerialUnit(3);
    const auto monitorUnit = AddMonitorUnit(DeviceKind::SensorUnit, true);
    const auto claimedUnit = AddMonitorUnit();
    HoldControl(serialUnit, 0x3333);
    HoldControl(monitorUnit, 0x4444);
    HoldControl(claimedUnit, 0x5555);
    Registry().LookupDevice(claimedUnit.handle)->busy.TryClaim();
    const auto child = [&] {
        GiveBackControlAtProcessExit();
        const auto giveBacks = GiveBacks();
        CHILD_CHECK(giveBacks.size() == 2);
        CHILD_CHECK(giveBacks[0].target == serialUnit.wireTarget);
        CHILD_CHECK(giveBacks[0].sent == Hex("10 FF 08 80 33 33 03 00 33 33 66"));
        CHILD_CHECK(giveBacks[0].timeoutMs == 1000);
        CHILD_CHECK(giveBacks[1].target == monitorUnit.wireTarget);
        CHILD_CHECK(giveBacks[1].sent == Hex("44 44"));
        CHILD_CHECK(Fake().log.Size() == 2);  // no completion polls
        CHILD_CHECK(Fake().clock.Sleeps() == std::vector<uint32_t>{kPinWritePauseMs});
        CHILD_CHECK(Fake().serial.Closes().empty());
        CHILD_CHECK(Fake().monitor.Releases().empty());
        CHILD_CHECK(Registry().LookupDevice(serialUnit.handle) == nullptr);
        std::_Exit(0);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace vrdx4::test
