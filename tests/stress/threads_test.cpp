// 64 threads on eight devices through the built library and the stand-in platform libraries: four
// units on pseudo-terminals behind the serial ports, two units and two TQ580 devices on the monitor
// channel. One thread searches again and again, another registers the TQ580 devices and makes
// monitor devices vanish meanwhile; every exchange is recorded at the platform seam.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "VRDX4.h"
#include "pty_unit.h"
#include "stress_load.h"
#include "unit_behaviour.h"
#include "wire_checks.h"

namespace vrdx4::stress {
namespace {

constexpr int kSerialUnits = 4;
constexpr int32_t kFirstMonitorHandle = 0x100;  // the stand-in's first simulated device
const std::vector<int32_t> kTq580MonitorHandles{kFirstMonitorHandle + 2, kFirstMonitorHandle + 3};

std::string PortVariable(int port) { return "LIBSERIAL_PORT" + std::to_string(port); }

class ThreadsOnEightDevices : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The stand-in monitor library reads its devices at its first call, which comes below.
        setenv("LIBMCTRL_SIMULATE", "unit,unit,tq580,tq580", 1);
        setenv("LIBMCTRL_FAULTS", kVanishFault, 1);
        setenv("LIBMCTRL_WARM_UP_MS", "0", 1);
        unsetenv("LIBMCTRL_TRACE");
        unsetenv("LIBMCTRL_STATE");
        sim::UnitSettings settings;
        settings.warmUpMs = 0;
        for (int port = 0; port < kSerialUnits; ++port) {
            auto model = std::make_shared<sim::DeviceModel>(sim::DeviceKind::SensorUnit);
            sim::InstallUnitBehaviour(*model, settings);
            units_.push_back(std::make_unique<sim::PtyUnit>(model, sim::PtyUnit::Options{}));
            ASSERT_TRUE(units_.back()->ok());
            setenv(PortVariable(port).c_str(), units_.back()->slavePath().c_str(), 1);
        }
        setenv(PortVariable(kSerialUnits).c_str(), "/nonexistent/vrdx4-stress-port", 1);

        LoadPlan plan;
        // Now and then one that names nothing.
        plan.handles = {0, 1, 2, 3, 4, 5, 1000, 1001, 0, 1, 2, 3, 4, 5, 1000, 1001, 6, 1002};
        plan.registeredMonitorHandles = kTq580MonitorHandles;
        plan.vanishingHandles = {0, 1, 1000, 1001, 1000, 1001};  // the registered ones more often
        outcome_ = RunLoad(plan);
        workers_ = plan.workers;
        exchanges_ = RecordedExchanges();
        VRDX4_Find(5);  // closes the ports while the units still answer
    }

    static void TearDownTestSuite() {
        units_.clear();
        for (int port = 0; port <= kSerialUnits; ++port) unsetenv(PortVariable(port).c_str());
    }

    static std::set<DeviceKey> Tq580Devices() {
        std::set<DeviceKey> devices;
        for (int32_t handle : kTq580MonitorHandles) devices.insert({Transport::Monitor, handle});
        return devices;
    }

    static inline std::vector<std::unique_ptr<sim::PtyUnit>> units_;
    static inline LoadOutcome outcome_;
    static inline std::vector<Exchange> exchanges_;
    static inline int workers_ = 0;
};

TEST_F(ThreadsOnEightDevices, CallsOnOneDeviceNeverInterleaveOnTheWire) {
    const auto report = FindInterleavings(exchanges_, outcome_.calls, outcome_.registrations, Tq580Devices());
    std::cout << workers_ << " threads, " << outcome_.deviceCalls << " device calls, " << outcome_.searchResults.size()
              << " searches, " << outcome_.registrations.size() << " registrations, " << exchanges_.size()
              << " exchanges; " << report.callsChecked << " runs checked, " << report.pairsExcused
              << " pairs across a re-registration\n";
    EXPECT_GT(report.callsChecked, 200u);  // the load reached the devices
    for (size_t index = 0; index < report.violations.size() && index < 10; ++index) {
        const Interleaving& cut = report.violations[index];
        ADD_FAILURE() << "on " << (cut.device.transport == Transport::Serial ? "serial port " : "monitor device ")
                      << cut.device.id << " call " << cut.intruder << " came between exchanges of call "
                      << cut.interrupted;
    }
    EXPECT_TRUE(report.violations.empty()) << report.violations.size() << " interleaved pairs";
}

TEST_F(ThreadsOnEightDevices, CallsOnDifferentDevicesOverlapInTime) {
    const size_t overlapping = CountOverlappingCalls(exchanges_);
    std::cout << overlapping << " pairs of calls on different devices overlapped on the wire\n";
    EXPECT_GT(overlapping, 0u);
}

TEST_F(ThreadsOnEightDevices, EveryDeviceAnsweredAndEverySuccessCarriedItsData) {
    std::set<DeviceKey> reached;
    for (const Exchange& exchange : exchanges_) {
        if (exchange.kind == CallKind::DeviceCall) reached.insert(exchange.device);
    }
    EXPECT_EQ(reached.size(), 8u);
    for (const std::string& problem : outcome_.problems) ADD_FAILURE() << problem;
    for (const auto& [call, results] : outcome_.resultsByCall) {
        std::cout << call << ":";
        for (const auto& [result, count] : results) std::cout << " " << std::hex << result << std::dec << " x" << count;
        std::cout << "\n";
    }
    // Every search found the serial units at least; a monitor unit may have been away.
    for (int32_t found : outcome_.searchResults) {
        EXPECT_GE(found, kSerialUnits);
        EXPECT_LE(found, kSerialUnits + 2);
    }
}

}  // namespace
}  // namespace vrdx4::stress
