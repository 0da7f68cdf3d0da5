// Applications against the simulator as a developer without hardware runs them: separate host
// processes on the built library, the stand-in monitor library presenting simulated devices, and
// vrdx4-sim serving a unit on a pseudo-terminal through the real serial stand-in. Each fault the
// simulator can be told to make gives the host the result the library defines for it, and the next
// call works again.
#include <gtest/gtest.h>

#include <signal.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"

namespace {

using vrdx4::test::ChildProcess;
using vrdx4::test::CleanEnvironment;

constexpr const char* kFail = "-2147483648";  // VRDX4_ERR_FAIL

// vrdx4-sim serving one unit on port 3; the environment that points a host at it.
class SerialSimulator {
public:
    // Puts the port option before the caller's options, starts the process and blocks for up to 5
    // s until it has printed the export line that carries the pseudo-terminal's path. On a
    // time-out path_ stays empty, so ok() has to be tested before HostEnvironment() is used.
    explicit SerialSimulator(std::vector<std::string> options) {
        options.insert(options.begin(), {"--first-port", "3"});
        process_ = std::make_unique<ChildProcess>(VRDX4_SIM, options, CleanEnvironment({}));
        if (!process_->WaitForOutput("export LIBSERIAL_PORT3=", std::chrono::seconds(5))) return;
        path_ = vrdx4::test::ExportedPath(process_->Out(), 3);
    }
    // Ends the process and waits for it, so that a later simulator on the same state file starts
    // after this one has been told to stop and had up to 5 s to do so.
    ~SerialSimulator() {
        process_->Signal(SIGTERM);
        process_->Wait(std::chrono::seconds(5));
    }
    bool ok() const { return !path_.empty(); }
    std::vector<std::string> HostEnvironment() const {
        std::vector<std::string> variables{"LIBSERIAL_PORT3=" + path_};
        // The other ports lead to a path that does not exist, so a host's search finds the unit on
        // port 3 alone, whatever serial devices the machine has. The expected "find 1" depends on
        // this.
        for (int port : {0, 1, 2, 4}) {
            variables.push_back("LIBSERIAL_PORT" + std::to_string(port) + "=/nonexistent/vrdx4-session-port");
        }
        return CleanEnvironment(variables);
    }
    ChildProcess& process() { return *process_; }

private:
    std::unique_ptr<ChildProcess> process_;
    std::string path_;
};

std::vector<std::string> MonitorEnvironment(const std::string& devices, const std::string& faults = {}) {
    return CleanEnvironment({"LIBMCTRL_SIMULATE=" + devices, "LIBMCTRL_FAULTS=" + faults});
}

struct HostResult {
    int status;
    std::string out;
};

HostResult RunHost(const char* host, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment) {
    ChildProcess child(host, arguments, environment);
    // The limit has to stay well above the 30 s that a serial exchange may wait, or the slow fault
    // cases would be cut off.
    const int status = child.Wait(std::chrono::seconds(120));
    return {status, child.Out() + child.Err()};
}

TEST(SimulatorSession, WholeSessionOnTheMonitorChannel) {
    const auto result = RunHost(VRDX4_SESSION_HOST, {"monitor"}, MonitorEnvironment("unit"));
    EXPECT_EQ(result.status, 0) << result.out;
}

TEST(SimulatorSession, WholeSessionOnASerialLine) {
    SerialSimulator simulator({});
    ASSERT_TRUE(simulator.ok());
    const auto result = RunHost(VRDX4_SESSION_HOST, {"serial"}, simulator.HostEnvironment());
    EXPECT_EQ(result.status, 0) << result.out;
}

TEST(SimulatorSession, Tq580SessionWithCorrectionValuesInPieces) {
    const auto result = RunHost(VRDX4_SESSION_HOST, {"tq580"}, MonitorEnvironment("tq580"));
    EXPECT_EQ(result.status, 0) << result.out;
}

// What the simulator keeps in its state file comes back in the next run.
TEST(SimulatorSession, StateFileKeepsWhatWasWritten) {
    // The process id keeps test processes that run side by side off each other's file. A leftover
    // is removed first, since it could already hold sensor mode 1 and make the test pass without a
    // write.
    const std::string state = ::testing::TempDir() + "vrdx4-session-state-" + std::to_string(getpid());
    std::remove(state.c_str());
    {
        // The inner block ends this simulator before the second one starts; what the second knows
        // of the mode can then come from the state file alone.
        SerialSimulator simulator({"--state", state});
        ASSERT_TRUE(simulator.ok());
        const auto result =
            RunHost(VRDX4_EXIT_HOST, {"find:2", "control:0", "mode:0:1", "return"}, simulator.HostEnvironment());
        EXPECT_NE(result.out.find("mode 0"), std::string::npos) << result.out;
    }
    SerialSimulator again({"--state", state});
    ASSERT_TRUE(again.ok());
    const auto result = RunHost(VRDX4_SESSION_HOST, {"serial"}, again.HostEnvironment());
    EXPECT_NE(result.out.find("ok sensor mode is 1"), std::string::npos) << result.out;
    std::remove(state.c_str());
}

struct FaultCase {
    const char* name;
    bool serial;
    const char* fault;
    std::vector<std::string> steps;
    std::string expected;  // the host's output
};

// A registered monitor unit is 1000, a found serial unit 0.
const std::vector<std::string> kMonitorRead{"register:0x100", "firmware:1000", "firmware:1000", "return"};
// The step that meets the fault stands twice: the first takes the fault's result, the second shows
// that the next call works.
const std::vector<std::string> kMonitorWrite{"register:0x100", "control:1000", "mode:1000:1", "mode:1000:1", "return"};
const std::vector<std::string> kSerialRead{"find:2", "firmware:0", "firmware:0", "return"};
const std::vector<std::string> kSerialWrite{"find:2", "control:0", "mode:0:1", "mode:0:1", "return"};
const std::string kRegistered = "register 0 handle 1000\n";
const std::string kControl1000 = "control 0 pin 1234\n";
const std::string kFound = "find 1\n";
const std::string kControl0 = "control 0 pin 1234\n";
const std::string kFirmwareOk = "firmware 0 0001 0009\n";

std::string Firmware(const char* result) { return std::string("firmware ") + result + " 0000 0000\n"; }

void ExpectFaults(const std::vector<FaultCase>& cases) {
    // Each case in a process of its own, all at once: the slow ones wait out the line's 30 s.
    std::vector<std::future<std::pair<std::string, HostResult>>> runs;
    for (const FaultCase& c : cases) {
        // std::launch::async forces a thread per case; under the default policy the cases could be
        // put off until get() and run one after another. The case is captured by copy, and a start
        // failure is returned as text so that the assertions stay in the test's own thread.
        runs.push_back(std::async(std::launch::async, [c] {
            if (!c.serial) {
                return std::pair{std::string(), RunHost(VRDX4_EXIT_HOST, c.steps, MonitorEnvironment("unit", c.fault))};
            }
            SerialSimulator simulator({"--fault", c.fault});
            if (!simulator.ok()) return std::pair{std::string("no simulator"), HostResult{-1, ""}};
            // The host has ended before the simulator's destructor runs, since the return value is
            // built first.
            return std::pair{std::string(), RunHost(VRDX4_EXIT_HOST, c.steps, simulator.HostEnvironment())};
        }));
    }
    for (size_t index = 0; index < cases.size(); ++index) {
        SCOPED_TRACE(cases[index].name);
        const auto [problem, result] = runs[index].get();
        EXPECT_EQ(problem, "");
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, cases[index].expected);
    }
}

TEST(SimulatorFaults, EachGivesItsResultAndTheNextCallWorks) {
    // Faults on ff10:03:read strike the firmware step and those on ff12:01:write the mode step,
    // once because of the *1. vanish=300 needs a third read: the first gives -6, the second comes
    // while the unit is still away and gives -2, and after sleep:400 the 300 ms are over. The
    // wrong checksum does not show in the host's output: both reads succeed.
    ExpectFaults({
        {"monitor transfer error", false, "transfer-error@ff10:03:read*1", kMonitorRead,
         kRegistered + Firmware("-5") + kFirmwareOk},
        {"monitor no reply", false, "no-reply@ff10:03:read*1", kMonitorRead,
         kRegistered + Firmware("-6") + kFirmwareOk},
        {"monitor failed completion", false, "failed-completion@ff12:01:write*1", kMonitorWrite,
         kRegistered + kControl1000 + "mode " + kFail + "\nmode 0\n"},
        {"monitor unit vanishes and comes back",
         false,
         "vanish=300@ff10:03:read*1",
         {"register:0x100", "firmware:1000", "firmware:1000", "sleep:400", "firmware:1000", "return"},
         kRegistered + Firmware("-6") + Firmware("-2") + kFirmwareOk},
        {"serial refused", true, "refused@ff10:03:read*1", kSerialRead, kFound + Firmware(kFail) + kFirmwareOk},
        {"serial wrong checksum", true, "bad-checksum@ff10:03:read*1", kSerialRead, kFound + kFirmwareOk + kFirmwareOk},
        {"serial failed completion", true, "failed-completion@ff12:01:write*1", kSerialWrite,
         kFound + kControl0 + "mode " + kFail + "\nmode 0\n"},
    });
}

// Slow: each waits for the serial exchange's 30 s time-out or for 300 completion polls.
TEST(SimulatorFaults, SlowOnesGiveTheirResultAfterTheWait) {
    // vanish=1000 needs no sleep step here, unlike the monitor case: the first read waits out the
    // line's time-out, far longer than 1000 ms, so the unit is back when the second read is sent.
    ExpectFaults({
        {"monitor stays running", false, "stays-running@ff12:01:write*1", kMonitorWrite,
         kRegistered + kControl1000 + "mode " + kFail + "\nmode 0\n"},
        {"serial no reply", true, "no-reply@ff10:03:read*1", kSerialRead, kFound + Firmware(kFail) + kFirmwareOk},
        {"serial transfer error", true, "transfer-error@ff10:03:read*1", kSerialRead,
         kFound + Firmware(kFail) + kFirmwareOk},
        {"serial reply cut short", true, "cut-short@ff10:03:read*1", kSerialRead,
         kFound + Firmware(kFail) + kFirmwareOk},
        {"serial stays running", true, "stays-running@ff12:01:write*1", kSerialWrite,
         kFound + kControl0 + "mode " + kFail + "\nmode 0\n"},
        {"serial unit vanishes and comes back", true, "vanish=1000@ff10:03:read*1", kSerialRead,
         kFound + Firmware(kFail) + kFirmwareOk},
    });
}

}  // namespace
