// What vrdx4ctl reports when something goes wrong, each command a process of its own: a read the
// unit refuses, a device it cannot identify, a serial port it cannot open, control held by another
// run, and input it refuses before it sends anything.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "child_process.h"
#include "tool_test.h"

namespace {

using vrdx4::test::ChildProcess;
using vrdx4::test::CleanEnvironment;

using vrdx4::test::ToolRun;

// The serial ports that no test uses, named so that the search never reaches the machine's own.
const std::vector<std::string> kMissingPorts = {"--port", "0=/nonexistent/a", "--port", "1=/nonexistent/b",
                                                "--port", "2=/nonexistent/c", "--port", "4=/nonexistent/d"};

ToolRun RunTool(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    ChildProcess tool(VRDX4CTL, arguments, CleanEnvironment(environment));
    const int status = tool.Wait(std::chrono::seconds(120));
    return {status, tool.Out(), tool.Err()};
}

std::string StateHome() {
    static int counter = 0;
    const std::string home =
        ::testing::TempDir() + "vrdx4ctl-results-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    std::filesystem::create_directories(home);
    return home;
}

// A simulated unit with the faults a test asks for: on the monitor channel (--simulate) or served
// by vrdx4-sim on serial port 3.
class ToolTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { stateHome_ = StateHome(); }
    void TearDown() override {
        StopSimulator();
        std::filesystem::remove_all(stateHome_);
    }
    void StopSimulator() {
        if (!simulator_) return;
        simulator_->Signal(SIGTERM);
        simulator_->Wait(std::chrono::seconds(5));
        simulator_.reset();
    }
    bool Serial() const { return GetParam(); }

    // A unit with faults as vrdx4-sim --fault and LIBMCTRL_FAULTS take them, e.g.
    // "refused@ff14:6b:read", in place of the one before.
    void StartUnit(const std::vector<std::string>& faults = {}) {
        faults_.clear();
        for (const std::string& fault : faults) faults_ += (faults_.empty() ? "" : ";") + fault;
        if (!Serial()) return;
        StopSimulator();
        std::vector<std::string> arguments{"--first-port", "3", "--warm-up-ms", "0"};
        for (const std::string& fault : faults) arguments.insert(arguments.end(), {"--fault", fault});
        simulator_ = std::make_unique<ChildProcess>(VRDX4_SIM, arguments, CleanEnvironment({}));
        ASSERT_TRUE(simulator_->WaitForOutput("export LIBSERIAL_PORT3=", std::chrono::seconds(5)));
        ptyPath_ = vrdx4::test::ExportedPath(simulator_->Out(), 3);
    }

    ToolRun Tool(std::vector<std::string> arguments) {
        if (Serial()) {
            std::vector<std::string> ports{"--transport", "serial", "--port", "3=" + ptyPath_};
            ports.insert(ports.end(), kMissingPorts.begin(), kMissingPorts.end());
            arguments.insert(arguments.begin(), ports.begin(), ports.end());
        } else {
            arguments.insert(arguments.begin(), "--simulate");
        }
        std::vector<std::string> environment{"XDG_STATE_HOME=" + stateHome_};
        if (!Serial() && !faults_.empty()) environment.push_back("LIBMCTRL_FAULTS=" + faults_);
        return RunTool(arguments, environment);
    }

    // How each transport names a refused read: the serial reply's refusing status, the monitor
    // library's failed transfer.
    std::string RefusedName() const { return Serial() ? "VRDX4_ERR_FAIL" : "monitor library error -5"; }

    std::string stateHome_;
    std::string ptyPath_;
    std::string faults_;
    std::unique_ptr<ChildProcess> simulator_;
};

nlohmann::json Parsed(const ToolRun& run) {
    auto parsed = nlohmann::json::parse(run.out, nullptr, false);
    EXPECT_FALSE(parsed.is_discarded()) << run.out;
    return parsed;
}

// Every command that reads several items: the refused one is shown as not read and is null in the
// JSON with its failure under "errors"; the others are shown; the run ends with the failure's class.
TEST_P(ToolTest, ARefusedReadIsNeverShownAsAValue) {
    const struct {
        const char* fault;
        std::vector<std::string> command;
        const char* pointer;  // the item's place in the JSON
        const char* item;
        const char* line;  // its line of text, up to the value
        const char* stillShown;
    } cases[] = {
        {"refused@ff14:6b:read", {"gain"}, "/gain/mode", "gain.mode", "gain mode  ", "flags      1 1 1"},
        {"refused@ff14:6c:read", {"gain"}, "/gain/flags", "gain.flags", "flags      ", "gain mode  0"},
        {"refused@ff10:63:read", {"arm", "status"}, "/arm", "arm", "arm    ", "moves  0"},
        {"refused@ff10:41:read",
         {"presence"},
         "/presence/someoneThere",
         "presence.someoneThere",
         "someone there    ",
         "presence sensor  on"},
        {"refused@ff10:20:read", {"range"}, "/frontRange", "frontRange", "front range ", ""},
        {"refused@ff10:61:read",
         {"info"},
         "/colourSensor/serialNumber",
         "colourSensor.serialNumber",
         "colour sensor serial    ",
         "model                   Vardo Orbit Probe Mk-II"},
        {"refused@ff14:6c:read",
         {"info"},
         "/gain/flags",
         "gain.flags",
         "gain                    mode 0, setting ",
         "serial number           VRD00001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        StartUnit({c.fault});
        const ToolRun text = Tool(c.command);
        EXPECT_RUN(text, 7);
        EXPECT_NE(text.out.find(std::string(c.line) + "(could not be read: " + RefusedName() + ")\n"),
                  std::string::npos)
            << text.out;
        EXPECT_NE(text.out.find(c.stillShown), std::string::npos) << text.out;
        EXPECT_NE(text.err.find(c.item), std::string::npos) << text.err;

        std::vector<std::string> json{"--json"};
        json.insert(json.end(), c.command.begin(), c.command.end());
        const ToolRun run = Tool(json);
        EXPECT_RUN(run, 7);
        const nlohmann::json parsed = Parsed(run);
        EXPECT_TRUE(parsed.at(nlohmann::json::json_pointer(c.pointer)).is_null()) << parsed;
        EXPECT_EQ(parsed["errors"], nlohmann::json::parse(R"([{"item": ")" + std::string(c.item) + R"(", "result": ")" +
                                                          RefusedName() + R"("}])"));
    }
}

// A device whose serial number cannot be read is not listed as a unit; the run says which.
TEST_P(ToolTest, FindLeavesOutADeviceItCannotIdentify) {
    StartUnit({"refused@ff10:02:read"});
    const ToolRun text = Tool({"find"});
    EXPECT_RUN(text, 7);
    EXPECT_EQ(text.out, "No unit found.\n");
    const std::string where = Serial() ? "on a serial line" : "on the monitor channel";
    EXPECT_NE(text.err.find("the device with handle 0 " + where +
                            " could not be identified: its serial number "
                            "could not be read (" +
                            RefusedName() + ")"),
              std::string::npos)
        << text.err;

    const ToolRun json = Tool({"--json", "find"});
    EXPECT_RUN(json, 7);
    const nlohmann::json parsed = Parsed(json);
    EXPECT_EQ(parsed["devices"], nlohmann::json::array());
    EXPECT_EQ(parsed["errors"][0]["item"], "serialNumber");
    EXPECT_EQ(parsed["errors"][0]["handle"], 0);
}

// The unit gives its PIN to the run that took control; a later run cannot give it back, and
// 'control force' frees the unit.
TEST_P(ToolTest, ControlTakenByOneRunIsFreedByForce) {
    StartUnit();
    const ToolRun take = Tool({"control", "take"});
    EXPECT_RUN(take, 0);
    EXPECT_NE(take.out.find("'vrdx4ctl control force' frees the unit"), std::string::npos) << take.out;
    const ToolRun release = Tool({"control", "release"});
    EXPECT_RUN(release, 5);
    EXPECT_NE(release.err.find("gives back only control that the same run of vrdx4ctl took"), std::string::npos)
        << release.err;
    EXPECT_NE(release.err.find("is freed with 'vrdx4ctl control force'"), std::string::npos) << release.err;
    // The unit on the monitor channel starts afresh in each run; on the serial line it lives on.
    if (Serial()) {
        EXPECT_RUN(Tool({"range", "full"}), 5);
    }
    EXPECT_RUN(Tool({"control", "force"}), 0);
    EXPECT_RUN(Tool({"range", "full"}), 0);
}

INSTANTIATE_TEST_SUITE_P(Transports, ToolTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Serial" : "Monitor"; });

// A serial port named with --port that cannot be searched: why, and the exit status, for 'find'
// (beside the list) and for a command that needs a unit (in place of "No unit found").
class NamedPortTest : public ::testing::Test {
protected:
    ToolRun Tool(const std::string& port0, const std::string& command) {
        std::vector<std::string> arguments{"--transport", "serial", "--port",
                                           "0=" + port0,  "--port", "3=/nonexistent/e"};
        arguments.insert(arguments.end(), kMissingPorts.begin() + 2, kMissingPorts.end());
        arguments.push_back(command);
        return RunTool(arguments, {});
    }
    void Expect(const std::string& port0, const std::string& message, int status) {
        for (const char* command : {"find", "info"}) {
            SCOPED_TRACE(command);
            const ToolRun run = Tool(port0, command);
            EXPECT_RUN(run, status);
            EXPECT_NE(run.err.find("port 0 (" + port0 + ")" + message), std::string::npos) << run.err;
            EXPECT_EQ(run.err.find("No unit found"), std::string::npos) << run.err;
        }
    }
};

TEST_F(NamedPortTest, MissingHeldOrNotATerminal) {
    // A terminal that another program holds as the serial library does: an exclusive flock.
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string terminal = ptsname(master);
    const int held = open(terminal.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);  // the tool's process is another
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    const std::string file = ::testing::TempDir() + "vrdx4ctl-not-a-port-" + std::to_string(getpid());
    std::ofstream(file) << "";

    const struct {
        std::string path;
        const char* message;
        int status;
    } cases[] = {
        {"/nonexistent/port", " does not exist", 3},
        {terminal, " is in use by another program", 4},
        {file, " is not a serial port", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Expect(c.path, c.message, c.status);
    }
    close(held);
    close(master);
    std::filesystem::remove(file);
}

TEST_F(NamedPortTest, WithoutPermission) {
    if (geteuid() == 0) GTEST_SKIP() << "root opens every file";
    const std::string file = ::testing::TempDir() + "vrdx4ctl-no-permission-" + std::to_string(getpid());
    std::ofstream(file) << "";
    std::filesystem::permissions(file, std::filesystem::perms::none);
    Expect(file, ": permission denied; add yourself to the group that owns it", 3);
    std::filesystem::remove(file);
}

// Input the tool refuses before it sends anything to the unit, and a number with a leading 0 read
// as decimal.
TEST(ToolInput, IsCheckedBeforeAnythingIsSent) {
    const std::string stateHome = StateHome();
    const std::string trace = stateHome + "/trace";
    const auto run = [&](std::vector<std::string> arguments) {
        std::filesystem::remove(trace);
        arguments.insert(arguments.begin(), "--simulate");
        return RunTool(arguments, {"XDG_STATE_HOME=" + stateHome, "LIBMCTRL_TRACE=" + trace});
    };
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"presence", "--mode", "4"}, "vrdx4ctl: presence --mode must be from 0 to 3, not 4\n"},
        {{"measure", "xyz", "--interval", "86401"}, "takes seconds from 0 to 86400"},
        {{"reset", "5"}, "vrdx4ctl: reset target must be from 0 to 4, not 5\n"},
        {{"gain", "1", "2"}, "vrdx4ctl: gain setting must be from 0 to 1, not 2\n"},
        {{"frobnicate"}, "vrdx4ctl: unknown command 'frobnicate'; run 'vrdx4ctl --help' for the commands\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const ToolRun refused = run(c.arguments);
        EXPECT_RUN(refused, 2);
        EXPECT_NE(refused.err.find(c.message), std::string::npos) << refused.err;
        EXPECT_EQ(vrdx4::test::ReadWholeFile(trace).find("FeatureArray"), std::string::npos);
    }

    const ToolRun eeprom = run({"--json", "eeprom", "read", "010"});
    EXPECT_RUN(eeprom, 0);
    EXPECT_EQ(Parsed(eeprom)["eeprom"][0]["address"], 10);
    // The address register is written 0x000A, after the PIN.
    EXPECT_TRUE(std::regex_search(vrdx4::test::ReadWholeFile(trace),
                                  std::regex("DvSetFeatureArray \\d+ 65296 5 [0-9A-F]{2} [0-9A-F]{2} 0A 00 -> 0\n")));
    std::filesystem::remove_all(stateHome);
}

}  // namespace
