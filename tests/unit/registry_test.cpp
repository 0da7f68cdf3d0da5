#include <array>
#include <atomic>
#include <future>
#include <thread>

#include "device_test.h"
#include "registry/busy_lock.h"
#include "registry/call_frame.h"
#include "transport/gateway.h"
#include "transport/usb_control.h"

namespace vrdx4::test {
namespace {

using RegistryTest = DeviceTest;



TEST(LibraryVersion, IsOnePointZeroPointZeroPointNine) { EXPECT_EQ(VRDX4_LibVersion(), 0x01000009); }

TEST_F(RegistryTest, HandlesSelectTableAndPosition) {
    const auto found = AddMonitorUnit();
    const auto registered = AddMonitorUnit(DeviceKind::SensorUnit, true);
    EXPECT_EQ(found.handle, 0);
    EXPECT_EQ(registered.handle, 1000);

    struct Case {
        DeviceHandle handle;
        bool names;
    };
    for (const Case c : {Case{-1, false}, Case{0, true}, Case{1, false}, Case{999, false}, Case{1000, true},
                         Case{1001, false}, Case{INT32_MIN, false}, Case{INT32_MAX, false}}) {
        SCOPED_TRACE(c.handle);
        EXPECT_EQ(Registry().LookupDevice(c.handle) != nullptr, c.names);
    }
}

TEST_F(RegistryTest, HandleNineHundredNinetyNineIsTheLastFoundUnit) {
    for (int index = 0; index < 1000; ++index) {
        Registry().AppendFound(std::make_shared<CVRDX4ControlUSB>(GetPlatform(), 0x100 + index));
    }
    EXPECT_EQ(Registry().LookupDevice(999)->deviceId, 0x100 + 999);
    // 1000 and up always name registered devices, so found unit 1001 has no handle.
    Registry().AppendFound(std::make_shared<CVRDX4ControlUSB>(GetPlatform(), 0x999));
    EXPECT_EQ(Registry().LookupDevice(1000), nullptr);
}

TEST_F(RegistryTest, CallOnHandleThatNamesNothingDoesNotWait) {
    AddMonitorUnit();
    Fake().log.Clear();
    for (DeviceHandle handle : {-1, 1, 999, 1000}) {
        EXPECT_EQ(WithBusyFlag(handle, ReadOnce), VRDX4_ERR_HANDLE);
    }
    EXPECT_TRUE(Fake().clock.Sleeps().empty());
    EXPECT_EQ(Fake().log.Size(), 0u);
}

TEST_F(RegistryTest, FlagHeldThroughEveryTryGivesBusyAndSendsNothing) {
    const auto unit = AddMonitorUnit();
    const auto holder = LockDevice(unit.handle);
    ASSERT_TRUE(holder);
    bool bodyRan = false;
    EXPECT_EQ(WithBusyFlag(unit.handle,
                           [&](CVRDX4Control* device) {
                               bodyRan = true;
                               return ReadOnce(device);
                           }),
              VRDX4_ERR_BUSY);
    EXPECT_FALSE(bodyRan);
    EXPECT_EQ(Fake().clock.Sleeps(), std::vector<uint32_t>(300, 200));
    EXPECT_EQ(Fake().log.Size(), 0u);
}

TEST_F(RegistryTest, WaiterGoesOnOnceTheFlagIsFreedAndFreesItAfterwards) {
    const auto unit = AddMonitorUnit();
    std::optional<std::optional<BusyClaim>> holder = LockDevice(unit.handle);
    Fake().clock.OnSleep([&](uint32_t) {
        if (Fake().clock.Sleeps().size() == 5) holder.reset();
    });
    EXPECT_EQ(WithBusyFlag(unit.handle, ReadOnce), VRDX4_OK);
    EXPECT_EQ(Fake().clock.Sleeps(), std::vector<uint32_t>(5, 200));
    EXPECT_EQ(Registry().LookupDevice(unit.handle)->busy.Claimed(), false);
}

TEST_F(RegistryTest, FlagIsFreedOnEveryWayOut) {
    const auto unit = AddMonitorUnit();
    EXPECT_EQ(WithBusyFlag(unit.handle, [](CVRDX4Control*) { return VRDX4_ERR_PARAM; }), VRDX4_ERR_PARAM);
    EXPECT_EQ(WithBusyFlag(unit.handle, [](CVRDX4Control*) -> int32_t { throw std::runtime_error("x"); }),
              VRDX4_ERR_FAIL);
    EXPECT_EQ(Registry().LookupDevice(unit.handle)->busy.Claimed(), false);
}

TEST_F(RegistryTest, LockAllFailingOnTheThirdFreesTheFirstTwo) {
    const auto first = AddMonitorUnit();
    const auto second = AddSerialUnit();
    const auto third = AddMonitorUnit(DeviceKind::SensorUnit, true);
    const auto holder = LockDevice(third.handle);
    EXPECT_FALSE(LockAllDevices());
    EXPECT_EQ(Registry().LookupDevice(first.handle)->busy.Claimed(), false);
    EXPECT_EQ(Registry().LookupDevice(second.handle)->busy.Claimed(), false);
    EXPECT_EQ(Registry().LookupDevice(third.handle)->busy.Claimed(), true);
    EXPECT_EQ(Fake().clock.CountOf(200), 300u);
}

TEST_F(RegistryTest, LockAllClaimsEveryFlagUntilReleased) {
    AddMonitorUnit();
    AddMonitorUnit(DeviceKind::SensorUnit, true);
    {
        const auto all = LockAllDevices();
        ASSERT_TRUE(all);
        for (DeviceHandle handle : {0, 1000}) EXPECT_EQ(Registry().LookupDevice(handle)->busy.Claimed(), true);
    }
    for (DeviceHandle handle : {0, 1000}) EXPECT_EQ(Registry().LookupDevice(handle)->busy.Claimed(), false);
}

TEST_F(RegistryTest, UnloadGivesBackPinsClosesPortsThenReleasesTheMonitorList) {
    const auto monitorUnit = AddMonitorUnit();
    const auto serialUnit = AddSerialUnit(2);
    const auto idleUnit = AddMonitorUnit();
    const auto registeredUnit = AddMonitorUnit(DeviceKind::SensorUnit, true);
    HoldControl(monitorUnit, 0xA1B2);
    HoldControl(serialUnit, 0xC3D4);
    HoldControl(registeredUnit, 0x0102);

    // When the registered device gives its PIN back, the found units are gone and the monitor
    // list is still held.
    std::vector<int32_t> closesAtRegisteredGiveBack;
    size_t releasesAtRegisteredGiveBack = 99;
    registeredUnit.model->OnWrite(kPageUnit, kCodeControlPin, [&](DeviceModel&, std::span<const uint8_t>) {
        closesAtRegisteredGiveBack = Fake().serial.Closes();
        releasesAtRegisteredGiveBack = Fake().monitor.Releases().size();
        return true;
    });

    UnloadDevices();

    std::vector<sim::WireEntry> giveBacks;
    for (const auto& entry : Wire()) {
        if (entry.exchange != sim::Exchange::FeatureGet || entry.code != kCodeLastCommand) giveBacks.push_back(entry);
    }
    ASSERT_EQ(giveBacks.size(), 3u);
    EXPECT_EQ(giveBacks[0].target, monitorUnit.wireTarget);
    EXPECT_EQ(giveBacks[0].sent, Hex("A1 B2"));  // PIN prefix, empty payload
    EXPECT_EQ(giveBacks[1].target, serialUnit.wireTarget);
    EXPECT_EQ(giveBacks[1].sent, Hex("10 FF 08 80 C3 D4 03 00 C3 D4 C8"));  // PIN in header and payload
    EXPECT_EQ(giveBacks[2].target, registeredUnit.wireTarget);
    EXPECT_EQ(giveBacks[2].sent, Hex("01 02"));
    for (const auto& entry : giveBacks) EXPECT_NE(entry.target, idleUnit.wireTarget);

    EXPECT_EQ(closesAtRegisteredGiveBack, std::vector<int32_t>{serialUnit.wireTarget});
    EXPECT_EQ(releasesAtRegisteredGiveBack, 0u);
    EXPECT_EQ(Fake().monitor.Releases(), std::vector<int32_t>{2});
    EXPECT_EQ(Registry().FoundCount() + Registry().RegisteredCount(), 0u);
    EXPECT_EQ(monitorUnit.model->HeldPin(), 0);
    EXPECT_EQ(serialUnit.model->HeldPin(), 0);
}

TEST_F(RegistryTest, FailedGiveBackStillDestroysTheDevice) {
    const auto unit = AddSerialUnit(1);
    HoldControl(unit);
    unit.model->InjectFault(Fault::NoReply);
    ReleaseFoundDevices();
    EXPECT_EQ(Registry().FoundCount(), 0u);
    EXPECT_EQ(Fake().serial.Closes(), std::vector<int32_t>{unit.wireTarget});
}

// A device that one thread's call is using survives another thread emptying its table; the call
// finishes with the unit's reply and the handle names nothing afterwards.
TEST_F(RegistryTest, DeviceInUseOutlivesTableRebuildOnAnotherThread) {
    const auto unit = AddMonitorUnit();
    unit.model->SetRegister(kPageUnitMode, kCodeSomeRead, Hex("5A A5"));
    unit.model->OnRead(kPageUnitMode, kCodeSomeRead, [](DeviceModel& model, size_t) {
        std::thread([] { ReleaseFoundDevices(); }).join();
        return model.Register(kPageUnitMode, kCodeSomeRead);
    });
    std::array<uint8_t, 2> reply{};
    const auto read = [&](CVRDX4Control* device) { return ReadCommand(device, kPageUnitMode, kCodeSomeRead, reply); };
    EXPECT_EQ(OnDevice(unit.handle, read), VRDX4_OK);
    EXPECT_EQ(reply, (std::array<uint8_t, 2>{0x5A, 0xA5}));
    EXPECT_EQ(Registry().LookupDevice(unit.handle), nullptr);
}

TEST_F(RegistryTest, CallsKeepRunningWhileTablesChange) {
    const auto unit = AddMonitorUnit(DeviceKind::SensorUnit, true);
    std::atomic<bool> stop{false};
    std::thread churn([&] {
        while (!stop) {
            auto extra = std::make_shared<CVRDX4ControlUSB>(GetPlatform(), unit.wireTarget);
            Registry().AppendFound(extra);
            Registry().TakeFound();
            Registry().AppendRegistered(extra);
            Registry().RemoveRegistered(1);
        }
    });
    // One caller per handle, so that no call waits on another's busy flag.
    std::vector<std::thread> callers;
    for (const DeviceHandle handle : {unit.handle, 0}) {
        callers.emplace_back([&, handle] {
            for (int call = 0; call < 200; ++call) {
                const int32_t result = WithBusyFlag(handle, ReadOnce);
                EXPECT_TRUE(result == VRDX4_OK || result == VRDX4_ERR_HANDLE) << result;
            }
        });
    }
    for (auto& caller : callers) caller.join();
    stop = true;
    churn.join();
}

// Two exported calls on different devices run at the same time: the first one's exchange only
// ends once the second call has completed.
TEST_F(RegistryTest, CallsOnDifferentDevicesAreNotSerialised) {
    const auto slow = AddMonitorUnit();
    const auto fast = AddMonitorUnit();
    std::promise<void> slowEntered;
    std::promise<void> fastDone;
    auto fastDoneSignal = fastDone.get_future();
    slow.model->OnRead(kPageUnitMode, kCodeSomeRead, [&](DeviceModel&, size_t) {
        slowEntered.set_value();
        const bool overlapped = fastDoneSignal.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        return overlapped ? Hex("01 00") : Hex("00 00");
    });
    std::array<uint8_t, 2> slowReply{};
    std::thread slowCall([&] {
        WithBusyFlag(slow.handle, [&](CVRDX4Control* device) {
            return ReadCommand(device, kPageUnitMode, kCodeSomeRead, slowReply);
        });
    });
    slowEntered.get_future().wait();
    EXPECT_EQ(WithBusyFlag(fast.handle, ReadOnce), VRDX4_OK);
    fastDone.set_value();
    slowCall.join();
    EXPECT_EQ(slowReply[0], 1);
}

}  // namespace
}  // namespace vrdx4::test
