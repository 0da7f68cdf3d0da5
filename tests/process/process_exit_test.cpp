// Host processes that end in each way a host ends: a child program runs steps against the built
// library, with the stand-in serial library on a pseudo-terminal (port 3) and the stand-in monitor
// library presenting two simulated units; the test checks how the child ended and what reached
// the unit.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "libSerial.h"
#include "pty_unit.h"

namespace {

using vrdx4::sim::Bytes;
using vrdx4::sim::PtyUnit;
using vrdx4::test::ChildProcess;
using vrdx4::test::CleanEnvironment;

// The serial give-back of PIN 12 34: the PIN in the header and as the payload.
const Bytes kSerialGiveBack{0x10, 0xFF, 0x08, 0x80, 0x12, 0x34, 0x03, 0x00, 0x12, 0x34, 0x26};
const Bytes kProbe{0x10, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x11};
const Bytes kSensorModeRead{0x12, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x13};
const std::string kMonitorGiveBack = " 65296 8 12 34 -> 0";

struct Ended {
    int status = -1;  // exit status, or 128 + signal
    std::string out;
    std::string err;
    std::vector<Bytes> serialRequests;
    std::string monitorTrace;

    int GiveBacksOnPty() const {
        int count = 0;
        for (const Bytes& request : serialRequests) count += request == kSerialGiveBack ? 1 : 0;
        return count;
    }
    bool MonitorGaveBack(int monitorHandle) const {
        return monitorTrace.find("DvSetFeatureArray " + std::to_string(monitorHandle) + kMonitorGiveBack) !=
               std::string::npos;
    }
    // The monitor calls from the give-back to the end of the trace: the write, then nothing on that
    // device but its completion polls until the monitor list is released.
    bool GiveBackStoodAlone(int monitorHandle) const {
        const std::string device = " " + std::to_string(monitorHandle) + " ";
        std::istringstream lines(monitorTrace);
        bool seen = false;
        for (std::string line; std::getline(lines, line);) {
            if (!seen) {
                seen = line.find("DvSetFeatureArray" + device + "65296 8 12 34") == 0;
            } else if (line.find(device) != std::string::npos &&
                       line.find("DvGetFeatureArray" + device + "65296 7 ") != 0) {
                return false;
            }
        }
        return seen;
    }
    bool Clean() const {
        for (const char* report : {"Sanitizer", "runtime error", "double free", "corrupted"}) {
            if (err.find(report) != std::string::npos) return false;
        }
        return status == 0;
    }
};

// Port 3 is the unit's terminal, the other ports lead nowhere; two simulated monitor units.
std::vector<std::string> HostEnvironment(const std::string& port3Path, const std::string& tracePath) {
    std::vector<std::string> extra;
    for (int port : {0, 1, 2, 4}) {
        extra.push_back("LIBSERIAL_PORT" + std::to_string(port) + "=/nonexistent/vrdx4-exit-port");
    }
    extra.push_back("LIBSERIAL_PORT3=" + port3Path);
    extra.push_back("LIBMCTRL_SIMULATE=unit,unit");
    extra.push_back("LIBMCTRL_TRACE=" + tracePath);
    extra.push_back("ASAN_OPTIONS=detect_leaks=1");
    return CleanEnvironment(extra);
}

class ProcessExitTest : public ::testing::Test {
protected:
    // Runs the host with the given steps and waits for it to end (killed after 60 s).
    Ended Run(const char* host, const std::vector<std::string>& steps) {
        const std::string tracePath =
            ::testing::TempDir() + "exit-host-trace-" + std::to_string(getpid()) + "-" + std::to_string(runs_++);
        std::remove(tracePath.c_str());
        ChildProcess child(host, steps, HostEnvironment(unit_.slavePath(), tracePath));
        Ended ended;
        if (!child.started()) {
            ADD_FAILURE() << "cannot start " << host;
            return ended;
        }
        ended.status = child.Wait();
        ended.out = child.Out();
        ended.err = child.Err();
        ended.serialRequests = unit_.requests();
        ended.monitorTrace = vrdx4::test::ReadWholeFile(tracePath);
        std::remove(tracePath.c_str());
        return ended;
    }

    void SetUp() override { ASSERT_TRUE(unit_.ok()); }

    PtyUnit unit_;
    int runs_ = 0;
};

constexpr const char* kHost = VRDX4_EXIT_HOST;
constexpr const char* kDlopenHost = VRDX4_EXIT_HOST_DLOPEN;
constexpr int kLoops = 20;

#define EXPECT_CLEAN(ended) \
    EXPECT_TRUE((ended).Clean()) << "status " << (ended).status << "\n" << (ended).out << (ended).err

TEST_F(ProcessExitTest, ReturnFromMainWithDevicesOfEachKind) {
    const std::vector<std::vector<std::string>> cases{
        {"find:2", "return"},
        {"find:1", "return"},
        {"find:0", "return"},
        {"register:0x100", "return"},
        {"find:0", "register:0x101", "identity:2", "identity:1000", "return"},
    };
    for (const auto& steps : cases) {
        SCOPED_TRACE(steps.front());
        const Ended ended = Run(kHost, steps);
        EXPECT_CLEAN(ended);
        EXPECT_EQ(ended.GiveBacksOnPty(), 0);
    }
}

// Found units 0 and 1 are the simulated monitor units 256 and 257, 2 the serial unit; 1000 is unit
// 257 registered by its monitor handle.
TEST_F(ProcessExitTest, ReturnFromMainWhileHoldingControlGivesItBack) {
    const Ended ended = Run(kHost, {"find:0", "control:0", "control:2", "register:0x101", "control:1000", "return"});
    EXPECT_CLEAN(ended);
    EXPECT_NE(ended.out.find("control 0 pin 1234\ncontrol 0 pin 1234\n"), std::string::npos) << ended.out;
    EXPECT_EQ(ended.GiveBacksOnPty(), 1);
    EXPECT_TRUE(ended.MonitorGaveBack(256)) << ended.monitorTrace;
    EXPECT_TRUE(ended.MonitorGaveBack(257)) << ended.monitorTrace;
    EXPECT_TRUE(ended.monitorTrace.ends_with("\nDvReleaseEx 2 -> 0\n")) << ended.monitorTrace;
}

TEST_F(ProcessExitTest, ExitWhileHoldingControlGivesItBack) {
    const Ended ended = Run(kHost, {"find:2", "control:0", "exit"});
    EXPECT_CLEAN(ended);
    EXPECT_EQ(ended.GiveBacksOnPty(), 1);
}

TEST_F(ProcessExitTest, ExitWithAnIdleThreadThatUsedTheLibrary) {
    const Ended ended = Run(kHost, {"find:0", "control:2", "idle-thread", "exit"});
    EXPECT_CLEAN(ended);
    EXPECT_EQ(ended.GiveBacksOnPty(), 1);
}

// exit() while two threads call into units and a third searches: the unload must neither free
// what they reach nor interleave with their exchanges, and later calls must fail cleanly.
TEST_F(ProcessExitTest, ExitWhileThreadsAreInsideCalls) {
    for (int loop = 0; loop < kLoops; ++loop) {
        SCOPED_TRACE(loop);
        const Ended ended =
            Run(kHost, {"register:0x100", "control:1000", "find:2", "busy-threads", "sleep:50", "exit"});
        EXPECT_CLEAN(ended);
        EXPECT_TRUE(ended.GiveBackStoodAlone(256)) << ended.monitorTrace;
        if (!ended.Clean() || !ended.GiveBackStoodAlone(256)) break;
    }
}

// One host per line: while this process holds the unit's port, another host's search skips it.
TEST_F(ProcessExitTest, PortHeldByAnotherProcessIsSkipped) {
    ASSERT_EQ(setenv("LIBSERIAL_PORT3", unit_.slavePath().c_str(), 1), 0);
    int32_t held = -1;
    ASSERT_EQ(SerialOpen(3, &held), 1);
    const Ended whileHeld = Run(kHost, {"find:2", "return"});
    EXPECT_CLEAN(whileHeld);
    EXPECT_EQ(whileHeld.out, "find 0\n");
    EXPECT_TRUE(unit_.requests().empty());
    SerialClose(held);
    unsetenv("LIBSERIAL_PORT3");
    const Ended afterwards = Run(kHost, {"find:2", "return"});
    EXPECT_EQ(afterwards.out, "find 1\n");
}

TEST_F(ProcessExitTest, DlcloseThenReturn) {
    const Ended ended = Run(kDlopenHost, {"find:0", "control:2", "register:0x101", "control:1000", "unload", "return"});
    EXPECT_CLEAN(ended);
    EXPECT_NE(ended.out.find("unload 0"), std::string::npos) << ended.out;
    EXPECT_EQ(ended.GiveBacksOnPty(), 1);
    EXPECT_TRUE(ended.MonitorGaveBack(257)) << ended.monitorTrace;
}

// A host killed while the unit sends it a long reply leaves the rest of the reply on the line; the
// next host's search takes those bytes for no unit's answer, lets them pass and asks again. The
// unit's replies leave at 19200 baud: the 656-byte one takes about 340 ms.
TEST(KilledHostTest, TheNextSearchFindsTheUnitBehindTheRestOfAReply) {
    PtyUnit::Options paced;
    paced.paced = true;
    PtyUnit unit(std::make_shared<vrdx4::sim::DeviceModel>(vrdx4::sim::DeviceKind::SensorUnit), paced);
    ASSERT_TRUE(unit.ok());
    const std::string noTrace = "/dev/null";
    for (int killAfterMs : {20, 80, 140, 200, 260}) {
        SCOPED_TRACE(killAfterMs);
        ChildProcess reader(kHost, {"find:2", "correction-reads:0"}, HostEnvironment(unit.slavePath(), noTrace));
        ASSERT_TRUE(reader.WaitForOutput("correction reads\n", std::chrono::seconds(10))) << reader.Out();
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs));
        reader.Signal(SIGKILL);
        EXPECT_EQ(reader.Wait(), 128 + SIGKILL);

        const size_t before = unit.requests().size();
        ChildProcess searcher(kHost, {"find:2", "return"}, HostEnvironment(unit.slavePath(), noTrace));
        EXPECT_EQ(searcher.Wait(std::chrono::seconds(10)), 0);
        EXPECT_EQ(searcher.Out(), "find 1\n");
        // The probe, the probe once more, the sensor mode read.
        const std::vector<Bytes> requests = unit.requests();
        EXPECT_EQ(std::vector<Bytes>(requests.begin() + static_cast<std::ptrdiff_t>(before), requests.end()),
                  (std::vector<Bytes>{kProbe, kProbe, kSensorModeRead}));
    }
}

}  // namespace
