// The order in which waiting calls get a device's busy flag.
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "device_test.h"
#include "registry/busy_lock.h"
#include "registry/call_frame.h"
#include "transport/gateway.h"

namespace vrdx4::test {
namespace {

using BusyOrderTest = DeviceTest;



TEST_F(BusyOrderTest, AReleaseHandsTheFlagToTheWaiterNotBackToTheReleasingCaller) {
    const auto unit = AddMonitorUnit();
    const DevicePtr device = Registry().LookupDevice(unit.handle);
    std::optional<BusyClaim> holder = LockDevice(unit.handle);
    bool releasingCallerGotIt = true;
    Fake().clock.OnSleep([&](uint32_t) {
        if (!holder) return;
        holder.reset();
        releasingCallerGotIt = TryClaimDevice(device).has_value();
    });
    EXPECT_EQ(WithBusyFlag(unit.handle, ReadOnce), VRDX4_OK);
    EXPECT_FALSE(releasingCallerGotIt);
    EXPECT_EQ(Fake().clock.Sleeps(), std::vector<uint32_t>{200});  // taken at the first try after the release
    EXPECT_FALSE(device->busy.Claimed());
}

// A search queues for each flag like any call, and a call that came after it runs after it.
TEST_F(BusyOrderTest, WaitersAreServedInTheOrderTheyCame) {
    const auto unit = AddMonitorUnit(DeviceKind::SensorUnit, true);
    std::optional<BusyClaim> holder = LockDevice(unit.handle);
    std::mutex mutex;
    std::vector<std::string> served;
    std::set<std::thread::id> waited;
    std::thread::id searchThread;
    // The search waits long between its tries, the later call only briefly, so that without an
    // order the later call would win.
    Fake().clock.OnSleep([&](uint32_t) {
        bool isSearch = false;
        {
            std::lock_guard lock(mutex);
            waited.insert(std::this_thread::get_id());
            isSearch = std::this_thread::get_id() == searchThread;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(isSearch ? 20 : 1));
    });
    const auto waitersSoFar = [&] {
        std::lock_guard lock(mutex);
        return waited.size();
    };
    std::thread search([&] {
        auto all = LockAllDevices();
        std::lock_guard lock(mutex);
        served.push_back(all ? "search" : "search gave up");
    });
    {
        std::lock_guard lock(mutex);
        searchThread = search.get_id();
    }
    while (waitersSoFar() < 1) std::this_thread::yield();
    std::thread call([&] {
        const int32_t result = WithBusyFlag(unit.handle, [&](CVRDX4Control* device) {
            std::lock_guard lock(mutex);
            served.push_back("call");
            return ReadOnce(device);
        });
        EXPECT_EQ(result, VRDX4_OK);
    });
    while (waitersSoFar() < 2) std::this_thread::yield();
    holder.reset();
    search.join();
    call.join();
    EXPECT_EQ(served, (std::vector<std::string>{"search", "call"}));
}

struct CallLoop {
    std::atomic<int> calls{0};
    int failures = 0;
    int mostCallsOfTheOtherInOneWait = 0;
};

// Per thread: the other loop, and its calls when this thread's call first waited.
thread_local const CallLoop* otherLoop = nullptr;
thread_local int otherCallsAtFirstWait = -1;

// Two threads calling over and over on one unit take turns: once one waits (it has queued), the
// other finishes the call it is in and no more.
TEST_F(BusyOrderTest, TwoThreadsLoopingOnOneUnitTakeTurns) {
    const auto unit = AddMonitorUnit();
    // Each 200 ms wait of the library lasts 2 ms in real time, so that the threads really wait.
    Fake().clock.OnSleep([](uint32_t) {
        if (otherCallsAtFirstWait < 0 && otherLoop) otherCallsAtFirstWait = otherLoop->calls.load();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    std::array<CallLoop, 2> loops{};
    const auto run = [&](CallLoop& loop, const CallLoop& other) {
        otherLoop = &other;
        while (std::chrono::steady_clock::now() < until) {
            otherCallsAtFirstWait = -1;
            // Counted while this thread holds the flag, so that the other's calls after this
            // thread's own cannot be mistaken for calls made during its wait.
            const int32_t result = WithBusyFlag(unit.handle, [&](CVRDX4Control* device) {
                if (otherCallsAtFirstWait >= 0) {
                    loop.mostCallsOfTheOtherInOneWait =
                        std::max(loop.mostCallsOfTheOtherInOneWait, other.calls.load() - otherCallsAtFirstWait);
                }
                return ReadOnce(device);
            });
            if (result == VRDX4_OK) {
                ++loop.calls;
            } else {
                ++loop.failures;
            }
        }
    };
    std::thread first(run, std::ref(loops[0]), std::cref(loops[1]));
    std::thread second(run, std::ref(loops[1]), std::cref(loops[0]));
    first.join();
    second.join();
    for (const CallLoop& loop : loops) {
        EXPECT_GE(loop.calls.load(), 20);
        EXPECT_EQ(loop.failures, 0);
        EXPECT_LE(loop.mostCallsOfTheOtherInOneWait, 1);
    }
}

// A call that waits behind a search runs at its first try after the search has ended.
TEST_F(BusyOrderTest, ACallQueuedBehindASearchRunsAtItsFirstTryAfterIt) {
    const auto unit = AddMonitorUnit(DeviceKind::SensorUnit, true);
    std::optional<std::vector<BusyClaim>> search = LockAllDevices();
    ASSERT_TRUE(search);
    Fake().clock.OnSleep([&](uint32_t) {
        if (Fake().clock.Sleeps().size() == 3) search.reset();
    });
    EXPECT_EQ(WithBusyFlag(unit.handle, ReadOnce), VRDX4_OK);
    EXPECT_EQ(Fake().clock.Sleeps(), std::vector<uint32_t>(3, 200));
}

// A waiter whose handle comes to name another device (a search rebuilt the table) waits for that
// one, and the flag it was handed on the old device goes on to the next in line.
TEST_F(BusyOrderTest, AWaiterFollowsItsHandleToTheNewDevice) {
    const auto unit = AddMonitorUnit();
    const DevicePtr oldDevice = Registry().LookupDevice(unit.handle);
    std::optional<BusyClaim> holder = LockDevice(unit.handle);
    DevicePtr newDevice;
    std::optional<BusyClaim> newHolder;
    Fake().clock.OnSleep([&](uint32_t) {
        const size_t sleeps = Fake().clock.Sleeps().size();
        if (sleeps == 1) {
            // The table is rebuilt, the new device busy, and the old one's holder lets go.
            Registry().TakeFound();
            AddMonitorUnit();
            newDevice = Registry().LookupDevice(unit.handle);
            newHolder = TryClaimDevice(newDevice);
            holder.reset();
        } else if (sleeps == 3) {
            newHolder.reset();
        }
    });
    EXPECT_EQ(WithBusyFlag(unit.handle, ReadOnce), VRDX4_OK);
    EXPECT_EQ(Fake().clock.Sleeps(), std::vector<uint32_t>(3, 200));
    EXPECT_FALSE(oldDevice->busy.Claimed());
    EXPECT_FALSE(newDevice->busy.Claimed());
}

}  // namespace
}  // namespace vrdx4::test
