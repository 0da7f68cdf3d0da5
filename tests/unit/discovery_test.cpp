#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "device_test.h"
#include "line_faults.h"
#include "transport/gateway.h"

namespace vrdx4::test {
namespace {

class DiscoveryTest : public DeviceTest {
protected:
    struct Attached {
        std::shared_ptr<DeviceModel> model;
        int32_t wireTarget;  // monitor device handle, or the port number
    };
    static Attached OnMonitor(DeviceKind kind = DeviceKind::SensorUnit,
                              const std::string& name = DeviceModel::kUnitModelName) {
        auto model = std::make_shared<DeviceModel>(kind, name);
        return {model, Fake().monitor.Attach(model)};
    }
    static Attached OnPort(int32_t port) {
        auto model = std::make_shared<DeviceModel>(DeviceKind::SensorUnit);
        Fake().serial.Attach(port, model);
        return {model, port};
    }
    static Bytes NameField(const std::string& name) {
        Bytes field(32, 0);
        std::copy_n(name.begin(), std::min(name.size(), field.size()), field.begin());
        return field;
    }
    static std::vector<int32_t> FoundTargets() {
        std::vector<int32_t> targets;
        for (const auto& device : Registry().Found()) targets.push_back(device->deviceId);
        return targets;
    }
    static std::vector<int32_t> FoundPaths() {
        std::vector<int32_t> paths;
        for (const auto& device : Registry().Found()) paths.push_back(device->commPath);
        return paths;
    }
    static int32_t PortHandle(int32_t port) { return sim::SimulatedSerialPorts::kHandleBase + port; }
    // The requests sent on a port, in order; the reads that let the line fall quiet send nothing.
    static std::vector<Bytes> SentOn(int32_t port) {
        std::vector<Bytes> sent;
        for (const auto& entry : Wire()) {
            if (entry.target == PortHandle(port)) sent.push_back(entry.sent);
        }
        return sent;
    }
    // What a real line would have waited on a port: the time-out of each transfer that received
    // less than it waited for.
    static int64_t LineWaitMs(int32_t port) {
        int64_t waited = 0;
        for (const auto& entry : Wire()) {
            if (entry.target == PortHandle(port) && entry.received.size() < static_cast<size_t>(entry.length)) {
                waited += entry.timeoutMs;
            }
        }
        return waited;
    }
};

const Bytes kProbe = Hex("10 FF 01 00 00 00 01 00 11");
const Bytes kSensorModeRead = Hex("12 FF 01 00 00 00 01 00 13");

TEST_F(DiscoveryTest, MonitorUnitsFirstThenSerialUnitsByPort) {
    auto first = OnMonitor();
    OnMonitor(DeviceKind::Tq580, "TQ580");  // another model name: not a unit
    auto second = OnMonitor();
    OnPort(3);
    OnPort(1);
    EXPECT_EQ(VRDX4_Find(0), 4);
    EXPECT_EQ(FoundTargets(),
              (std::vector<int32_t>{first.wireTarget, second.wireTarget, PortHandle(1), PortHandle(3)}));
    EXPECT_EQ(FoundPaths(), (std::vector<int32_t>{1, 1, 2, 2}));
    for (const auto& device : Registry().Found()) {
        EXPECT_EQ(device->isSensorUnit.load(), 1);
        EXPECT_EQ(device->controlPin.load(), 0);
        EXPECT_EQ(device->busy.Claimed(), false);
    }
    EXPECT_EQ(Fake().monitor.Releases(), std::vector<int32_t>{2});
}

// Type 0 searches both transports, 1 only the monitor channel and 2 only the ports. Other values
// search nothing but still empty the found table.
TEST_F(DiscoveryTest, SearchTypeChoosesTheTransports) {
    auto monitor = OnMonitor();
    OnPort(3);
    EXPECT_EQ(VRDX4_Find(1), 1);
    EXPECT_EQ(FoundTargets(), std::vector<int32_t>{monitor.wireTarget});
    EXPECT_FALSE(Fake().serial.Settings(3).has_value());  // the ports were not touched

    EXPECT_EQ(VRDX4_Find(2), 1);
    EXPECT_EQ(FoundTargets(), std::vector<int32_t>{PortHandle(3)});
    EXPECT_EQ(Fake().monitor.Releases(), std::vector<int32_t>{2});  // only the first search asked

    for (int32_t type : {5, -1, 3}) {
        // Refills the table on each pass, so that the zero count below shows the unknown type
        // cleared it rather than that it was empty already.
        EXPECT_EQ(VRDX4_Find(2), 1);
        Fake().log.Clear();
        EXPECT_EQ(VRDX4_Find(type), 0);
        EXPECT_EQ(Registry().FoundCount(), 0u);
        EXPECT_EQ(Fake().log.Size(), 0u);
    }
    // Dropping a found serial unit closes its port, so a table emptied by the last pass must leave
    // no handle open.
    EXPECT_EQ(Fake().serial.OpenHandles(), std::vector<int32_t>{});
}

TEST_F(DiscoveryTest, MonitorNamesAreReadThroughTheLibraryAndTrimmed) {
    auto spaced = OnMonitor();
    spaced.model->SetRegister(0xff10, 1, NameField("Vardo Orbit Probe Mk-II        "));
    auto suffix = OnMonitor();
    suffix.model->SetRegister(0xff10, 1, NameField("Vardo Orbit Probe Mk-IIb"));
    auto unterminated = OnMonitor();
    // The 23-character name plus nine X fills all 32 bytes, so the field reaches the search
    // without a zero byte to end it.
    unterminated.model->SetRegister(0xff10, 1, NameField("Vardo Orbit Probe Mk-II" + std::string(9, 'X')));
    auto unreadable = OnMonitor();
    // A name that cannot be read drops only this unit; the one attached after it must still be
    // found.
    unreadable.model->InjectFault(Fault::TransferError, {0xff10, 1, Direction::Read});
    auto plain = OnMonitor();

    EXPECT_EQ(VRDX4_Find(1), 2);
    EXPECT_EQ(FoundTargets(), (std::vector<int32_t>{spaced.wireTarget, plain.wireTarget}));
    const auto wire = Wire();
    // Only a lower bound, because the log may also hold later exchanges for the units found. The
    // loop shows that five name reads come before anything else.
    ASSERT_GE(wire.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(wire[i].exchange, sim::Exchange::FeatureGet);
        EXPECT_EQ(wire[i].page, 0xff10);
        EXPECT_EQ(wire[i].code, 1);
        // Two bytes more than the 32-byte name field.
        EXPECT_EQ(wire[i].length, 34);
    }
}

// A failed release discards the monitor units already listed, but the serial half of the search
// still runs.
TEST_F(DiscoveryTest, MonitorSearchEndsWhenTheListCannotBeReleased) {
    OnMonitor();
    OnPort(0);
    Fake().monitor.SetReleaseResult(-1);
    EXPECT_EQ(VRDX4_Find(0), 1);
    EXPECT_EQ(FoundTargets(), std::vector<int32_t>{PortHandle(0)});
}

TEST_F(DiscoveryTest, SerialProbeIsTheModelNameRequestWithAShortTimeout) {
    OnPort(2);
    EXPECT_EQ(VRDX4_Find(2), 1);
    EXPECT_EQ(Fake().serial.Settings(2), (std::vector<int32_t>{19200, 8, 0, 0, 0, 0, 0, 0, 10000}));
    const auto wire = Wire();
    ASSERT_EQ(wire.size(), 2u);  // the probe, then the sensor mode read
    EXPECT_EQ(wire[0].sent, kProbe);
    EXPECT_EQ(wire[0].timeoutMs, 500);
    EXPECT_EQ(wire[0].received.size(), 41u);
    EXPECT_EQ(wire[1].sent, Hex("12 FF 01 00 00 00 01 00 13"));
    EXPECT_EQ(wire[1].timeoutMs, 30000);
    EXPECT_EQ(Fake().serial.OpenHandles(), std::vector<int32_t>{PortHandle(2)});
}

// Covers a port that stays silent, one that refuses the request, one with another model name, one
// that does not open, and one whose name matches after its trailing spaces are dropped.
TEST_F(DiscoveryTest, PortsWithoutAUnitAreClosedAndSkipped) {
    Fake().serial.AttachSilent(0);
    OnPort(1).model->InjectFault(Fault::RefusedStatus);
    OnPort(2).model->SetRegister(0xff10, 1, NameField("Vardo Orbit Probe Mk-III"));
    OnPort(4).model->SetRegister(0xff10, 1, NameField("Vardo Orbit Probe Mk-II  "));
    // Port 3 cannot be opened at all.
    EXPECT_EQ(VRDX4_Find(2), 1);
    EXPECT_EQ(FoundTargets(), std::vector<int32_t>{PortHandle(4)});
    auto closes = Fake().serial.Closes();
    // The ports are probed concurrently, so the order of the closes is not fixed. Port 3 is absent
    // because it never opened.
    std::sort(closes.begin(), closes.end());
    EXPECT_EQ(closes, (std::vector<int32_t>{PortHandle(0), PortHandle(1), PortHandle(2)}));
    EXPECT_EQ(Fake().serial.OpenHandles(), std::vector<int32_t>{PortHandle(4)});
    size_t probes = 0;
    // The 500 timeout marks an entry as a probe. Ports 0, 1, 2 and 4 each account for one,
    // including the silent port.
    for (const auto& entry : Wire()) probes += entry.timeoutMs == 500 ? 1 : 0;
    EXPECT_EQ(probes, 4u);
}

// A mode of 9 is cached as 1, and a failed mode read leaves 0 without removing the unit. Handles 0
// and 1 are the monitor units, 2 and 3 are ports 0 and 1.
TEST_F(DiscoveryTest, EachUnitsSensorModeIsCached) {
    OnMonitor().model->SetRegister(0xff12, 1, Hex("01 00"));
    OnMonitor().model->InjectFault(Fault::TransferError, {0xff12, 1, Direction::Read});
    OnPort(0).model->SetRegister(0xff12, 1, Hex("09 00"));
    OnPort(1).model->InjectFault(Fault::NoReply, {0xff12, 1, Direction::Read});
    EXPECT_EQ(VRDX4_Find(0), 4);
    EXPECT_EQ(GetCachedSensorMode(Dev(0)), 1);
    EXPECT_EQ(GetCachedSensorMode(Dev(1)), 0);
    EXPECT_EQ(GetCachedSensorMode(Dev(2)), 1);
    EXPECT_EQ(GetCachedSensorMode(Dev(3)), 0);
}

TEST_F(DiscoveryTest, SearchingAgainGivesHeldPinsBackFirst) {
    auto monitor = OnMonitor();
    auto serial = OnPort(3);
    // A pin unlike the monitor unit's 0x1234 lets the wire log show which unit each give-back
    // belongs to.
    serial.model->SetNextPin(0x0A0B);
    ASSERT_EQ(VRDX4_Find(0), 2);
    ASSERT_EQ(VRDX4_GetControl(0, nullptr), VRDX4_OK);
    ASSERT_EQ(VRDX4_GetControl(1, nullptr), VRDX4_OK);
    Fake().log.Clear();

    EXPECT_EQ(VRDX4_Find(0), 2);
    const auto wire = Wire();
    // The search's own exchanges follow these three. The monitor unit's give-back takes two
    // entries, the write and its completion poll, while the serial one takes a single frame.
    ASSERT_GE(wire.size(), 3u);
    EXPECT_EQ(wire[0].exchange, sim::Exchange::FeatureSet);
    EXPECT_EQ(wire[0].code, 8);
    EXPECT_EQ(wire[0].sent, Hex("12 34"));
    EXPECT_EQ(wire[1].code, 7);
    // The pin 0x0A0B appears twice, high byte first. The ten bytes before the last add up to
    // 0x1C4, so the frame ends in C4.
    EXPECT_EQ(wire[2].sent, Hex("10 FF 08 80 0A 0B 03 00 0A 0B C4"));
    EXPECT_EQ(monitor.model->HeldPin(), 0);
    EXPECT_EQ(serial.model->HeldPin(), 0);
    // The old serial object closed its port, so the unit on it is found again.
    EXPECT_EQ(Fake().serial.Closes(), std::vector<int32_t>{PortHandle(3)});
    EXPECT_EQ(FoundTargets(), (std::vector<int32_t>{monitor.wireTarget, PortHandle(3)}));
    // The same unit is back at handle 0 as a new entry without a pin, so control must be acquired
    // again before the mode can be set.
    EXPECT_EQ(GetControlPin(Dev(0)), 0);
    EXPECT_EQ(VRDX4_SetSensorMode(0, 1), VRDX4_ERR_NO_CONTROL);
}

TEST_F(DiscoveryTest, EachOldUnitIsDestroyedBeforeTheNextGivesItsPinBack) {
    OnPort(1);
    auto later = OnPort(3);
    ASSERT_EQ(VRDX4_Find(2), 2);
    ASSERT_EQ(VRDX4_GetControl(1, nullptr), VRDX4_OK);
    std::vector<int32_t> closedBeforeGiveBack;
    // The hook runs while port 3's unit gives its pin back and records which ports are closed at
    // that moment. Port 1 must already be among them, which rules out returning all pins first and
    // destroying the units afterwards.
    later.model->OnWrite(0xff10, 8, [&](DeviceModel&, std::span<const uint8_t>) {
        closedBeforeGiveBack = Fake().serial.Closes();
        return true;
    });
    // Type 5 tears the old table down without probing, so the closes come from the teardown alone.
    EXPECT_EQ(VRDX4_Find(5), 0);
    EXPECT_EQ(closedBeforeGiveBack, std::vector<int32_t>{PortHandle(1)});
}

TEST_F(DiscoveryTest, ABusyDeviceIsWaitedForAndTheTablesStayOnTimeout) {
    OnMonitor();
    ASSERT_EQ(VRDX4_Find(1), 1);
    AddMonitorUnit(DeviceKind::SensorUnit, true);
    auto held = Registry().LookupDevice(1000);
    held->busy.TryClaim();
    const auto before = Registry().Found();
    Fake().log.Clear();

    EXPECT_EQ(VRDX4_Find(1), 0);
    EXPECT_EQ(Fake().clock.CountOf(200), 300u);
    EXPECT_EQ(Registry().Found(), before);
    EXPECT_EQ(before[0]->busy.Claimed(), false);  // the claim already made was given up
    EXPECT_EQ(Fake().log.Size(), 0u);

    // Freed while the search waits: it goes on.
    Fake().clock.Reset();
    Fake().clock.OnSleep([&, released = false](uint32_t) mutable {
        if (!std::exchange(released, true)) held->busy.Release();
    });
    EXPECT_EQ(VRDX4_Find(1), 2);  // the registered device is on the monitor channel too
    EXPECT_EQ(Fake().clock.CountOf(200), 1u);
    EXPECT_NE(Registry().Found(), before);
    EXPECT_EQ(Registry().LookupDevice(1000), held);
    EXPECT_EQ(held->busy.Claimed(), false);
}

// A registered device keeps its handle and its pin through a search, even when the same unit also
// gets an entry in the found table.
TEST_F(DiscoveryTest, RegisteredDevicesAreLeftAlone) {
    auto registered = AddMonitorUnit(DeviceKind::SensorUnit, true);
    HoldControl(registered);
    EXPECT_EQ(VRDX4_Find(1), 1);  // the registered unit is also listed by the monitor library
    EXPECT_EQ(Registry().RegisteredCount(), 1u);
    EXPECT_EQ(GetControlPin(Dev(1000)), 0x1234);
    EXPECT_EQ(FoundTargets(), std::vector<int32_t>{registered.wireTarget});
}

// The ports are probed at the same time: each unit holds its probe's reply until all five probes
// have arrived (or a second has passed). Each port still sees its own exchanges in order, and the
// units are appended by ascending port number.
TEST_F(DiscoveryTest, PortsAreProbedAtTheSameTimeAndAppendedByPort) {
    std::mutex mutex;
    std::condition_variable arrived;
    int arrivals = 0;
    int probing = 0;
    int mostAtOnce = 0;
    for (int32_t port = 4; port >= 0; --port) {
        OnPort(port).model->OnRead(0xff10, 1, [&](DeviceModel&, size_t) {
            std::unique_lock lock(mutex);
            ++arrivals;
            mostAtOnce = std::max(mostAtOnce, ++probing);
            arrived.notify_all();
            arrived.wait_for(lock, std::chrono::seconds(1), [&] { return arrivals == 5; });
            --probing;
            return NameField(DeviceModel::kUnitModelName);
        });
    }
    EXPECT_EQ(VRDX4_Find(2), 5);
    EXPECT_EQ(mostAtOnce, 5);
    EXPECT_EQ(FoundTargets(),
              (std::vector<int32_t>{PortHandle(0), PortHandle(1), PortHandle(2), PortHandle(3), PortHandle(4)}));
    for (int32_t port = 0; port <= 4; ++port) {
        SCOPED_TRACE(port);
        std::vector<Bytes> sent;
        for (const auto& entry : Wire()) {
            if (entry.target == PortHandle(port)) sent.push_back(entry.sent);
        }
        EXPECT_EQ(sent, (std::vector<Bytes>{kProbe, kSensorModeRead}));
    }
}

// Port 0's probe is answered only once port 4's unit has been read for its sensor mode (or after a
// second): each port reads its unit's mode as soon as its own probe is answered.
TEST_F(DiscoveryTest, EachUnitsModeIsReadRightAfterItsOwnProbe) {
    std::mutex mutex;
    std::condition_variable modeRead;
    bool lastPortModeRead = false;
    bool probeHeldUntilThen = false;
    std::vector<Attached> units;
    for (int32_t port = 0; port <= 4; ++port) units.push_back(OnPort(port));
    units[0].model->OnRead(0xff10, 1, [&](DeviceModel&, size_t) {
        std::unique_lock lock(mutex);
        probeHeldUntilThen = modeRead.wait_for(lock, std::chrono::seconds(1), [&] { return lastPortModeRead; });
        return NameField(DeviceModel::kUnitModelName);
    });
    units[4].model->OnRead(0xff12, 1, [&](DeviceModel&, size_t) {
        {
            const std::lock_guard lock(mutex);
            lastPortModeRead = true;
        }
        modeRead.notify_all();
        return Hex("01 00");
    });
    EXPECT_EQ(VRDX4_Find(2), 5);
    EXPECT_TRUE(probeHeldUntilThen);
    EXPECT_EQ(FoundTargets(),
              (std::vector<int32_t>{PortHandle(0), PortHandle(1), PortHandle(2), PortHandle(3), PortHandle(4)}));
    for (int32_t port = 0; port <= 4; ++port) {
        SCOPED_TRACE(port);
        EXPECT_EQ(SentOn(port), (std::vector<Bytes>{kProbe, kSensorModeRead}));
        EXPECT_EQ(GetCachedSensorMode(Dev(port)), port == 4 ? 1 : 0);
        EXPECT_EQ(Dev(port)->busy.Claimed(), false);
    }
}

// Among units in mode 1, the one on port 2 does not give its mode: it stays found, in its place, with
// mode 0, and the other ports see only their probe and mode read.
TEST_F(DiscoveryTest, AUnitWhoseModeCannotBeReadStaysFoundInMode0) {
    const struct {
        const char* name;
        std::function<void(DeviceModel&)> spoil;
    } cases[] = {
        {"no reply", [](DeviceModel& m) { m.InjectFault(Fault::NoReply, {0xff12, 1, Direction::Read}); }},
        {"refused", [](DeviceModel& m) { m.InjectFault(Fault::RefusedStatus, {0xff12, 1, Direction::Read}); }},
        {"cut short", [](DeviceModel& m) { m.InjectLineFault(sim::LineFault::CutShort, {0xff12, 1, Direction::Read}); }},
        {"another page",
         [](DeviceModel& m) { m.InjectLineFault(sim::LineFault::OtherPage, {0xff12, 1, Direction::Read}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReleaseFoundDevices();
        Fake().Reset();
        for (int32_t port = 0; port <= 4; ++port) {
            auto unit = OnPort(port);
            unit.model->SetRegister(0xff12, 1, Hex("01 00"));
            if (port == 2) c.spoil(*unit.model);
        }
        EXPECT_EQ(VRDX4_Find(2), 5);
        EXPECT_EQ(FoundTargets(),
                  (std::vector<int32_t>{PortHandle(0), PortHandle(1), PortHandle(2), PortHandle(3), PortHandle(4)}));
        for (int32_t port = 0; port <= 4; ++port) {
            SCOPED_TRACE(port);
            EXPECT_EQ(GetCachedSensorMode(Dev(port)), port == 2 ? 0 : 1);
            const auto sent = SentOn(port);
            ASSERT_GE(sent.size(), 2u);
            EXPECT_EQ(std::vector<Bytes>(sent.begin(), sent.begin() + 2), (std::vector<Bytes>{kProbe, kSensorModeRead}));
            // Only the quiet reads after a malformed reply follow, and they send nothing.
            EXPECT_EQ(std::count(sent.begin() + 2, sent.end(), Bytes{}), static_cast<long>(sent.size()) - 2);
            if (port != 2) {
                EXPECT_EQ(sent.size(), 2u);
            }
        }
    }
}

// Each unit takes 150 ms of real time to give its sensor mode. Read one after another, five units
// would take 600 ms more than one, and a monitor unit read after them 150 ms more; read side by
// side, a search of them all takes about as long as a search of one.
TEST_F(DiscoveryTest, FiveUnitsTakeAboutAsLongAsOne) {
    constexpr auto kModeReadTime = std::chrono::milliseconds(150);
    constexpr auto kMargin = std::chrono::milliseconds(100);
    const auto slowMode = [&](DeviceModel&, size_t) {
        std::this_thread::sleep_for(kModeReadTime);
        return Hex("01 00");
    };
    const auto timedSearch = [](int32_t type, int32_t expected) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(VRDX4_Find(type), expected);
        return std::chrono::steady_clock::now() - start;
    };
    OnPort(0).model->OnRead(0xff12, 1, slowMode);
    const auto oneUnit = timedSearch(2, 1);
    for (int32_t port = 1; port <= 4; ++port) OnPort(port).model->OnRead(0xff12, 1, slowMode);
    EXPECT_LT(timedSearch(2, 5), oneUnit + kMargin);

    auto monitor = OnMonitor();
    monitor.model->OnRead(0xff12, 1, slowMode);
    Fake().log.Clear();
    EXPECT_LT(timedSearch(0, 6), oneUnit + kMargin);
    std::vector<std::pair<int32_t, int32_t>> monitorReads;
    for (const auto& entry : Wire()) {
        if (entry.target == monitor.wireTarget) monitorReads.emplace_back(entry.page, entry.code);
    }
    EXPECT_EQ(monitorReads, (std::vector<std::pair<int32_t, int32_t>>{{0xff10, 1}, {0xff12, 1}}));
    for (int32_t handle = 0; handle < 6; ++handle) EXPECT_EQ(GetCachedSensorMode(Dev(handle)), 1);
}

// A probe reply that is not a reply to the probe is let fall quiet and the port asked once more; a
// reply with a wrong checksum is taken as the unit's answer (the checksum is not looked at).
TEST_F(DiscoveryTest, AMalformedProbeReplyIsFollowedByOneMoreProbe) {
    const struct {
        const char* name;
        sim::LineFault fault;
        size_t probes;
    } cases[] = {
        {"zeros ahead", sim::LineFault::ZerosAhead, 2},       {"cut short", sim::LineFault::CutShort, 2},
        {"another page", sim::LineFault::OtherPage, 2},       {"another command", sim::LineFault::OtherCommand, 2},
        {"wrong checksum", sim::LineFault::WrongChecksum, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReleaseFoundDevices();
        Fake().Reset();
        OnPort(1).model->InjectLineFault(c.fault, {0xff10, 1, Direction::Read});
        EXPECT_EQ(VRDX4_Find(2), 1);
        EXPECT_EQ(FoundTargets(), std::vector<int32_t>{PortHandle(1)});
        // The probe, the quiet reads, the probe again, then the sensor mode read.
        std::vector<Bytes> expected{kProbe};
        if (c.probes == 2) {
            const auto sent = SentOn(1);
            ASSERT_GE(sent.size(), 4u);
            expected.insert(expected.end(), sent.size() - 3, Bytes{});
            expected.push_back(kProbe);
        }
        expected.push_back(kSensorModeRead);
        EXPECT_EQ(SentOn(1), expected);
    }
}

// Bytes that an earlier exchange left on the line come ahead of the probe's reply.
TEST_F(DiscoveryTest, BytesLeftOnTheLineByAnEarlierExchangeCostOneMoreProbe) {
    auto unit = OnPort(2);
    unit.model->InjectLineFault(sim::LineFault::SentTwice, {0xff12, 1, Direction::Read});
    EXPECT_EQ(VRDX4_Find(2), 1);  // the sensor mode read's reply comes twice: once is left over
    Fake().log.Clear();
    EXPECT_EQ(VRDX4_Find(2), 1);
    const auto sent = SentOn(2);
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(sent.front(), kProbe);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), kProbe), 2);
    EXPECT_EQ(sent[sent.size() - 2], kProbe);
    EXPECT_EQ(sent.back(), kSensorModeRead);
    EXPECT_EQ(Wire().front().received.size(), 41u);
    EXPECT_EQ(Wire().front().received[0], 0x12);  // the stale reply of page 0xff12
}

TEST_F(DiscoveryTest, TwoMalformedProbeRepliesSkipThePort) {
    OnPort(3).model->InjectLineFault(sim::LineFault::ZerosAhead, {0xff10, 1, Direction::Read}, 2);
    EXPECT_EQ(VRDX4_Find(2), 0);
    const auto sent = SentOn(3);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), kProbe), 2);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), Bytes{}), static_cast<long>(sent.size()) - 2);
    EXPECT_EQ(sent.back(), Bytes{});  // the line was let fall quiet after the second one too
    EXPECT_EQ(Fake().serial.Closes(), std::vector<int32_t>{PortHandle(3)});
    EXPECT_TRUE(Fake().serial.OpenHandles().empty());
}

// A silent port costs one probe and its one time-out; a port that answers right costs one probe and
// no wait.
TEST_F(DiscoveryTest, ASilentPortCostsOneProbeTimeOut) {
    Fake().serial.AttachSilent(0);
    OnPort(4);
    EXPECT_EQ(VRDX4_Find(2), 1);
    EXPECT_EQ(SentOn(0), std::vector<Bytes>{kProbe});
    EXPECT_EQ(LineWaitMs(0), 500);
    EXPECT_EQ(SentOn(4), (std::vector<Bytes>{kProbe, kSensorModeRead}));
    EXPECT_EQ(LineWaitMs(4), 0);
    EXPECT_EQ(Fake().clock.TotalMs(), 0u);
}

}  // namespace
}  // namespace vrdx4::test
