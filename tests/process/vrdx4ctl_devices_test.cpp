// vrdx4ctl and the devices named by their monitor-control handle, each command a process of its
// own against simulated devices: register, --device, find --monitor, and the TQ580 device's own
// state between runs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "child_process.h"
#include "tool_test.h"

namespace {

using vrdx4::test::ChildProcess;
using vrdx4::test::CleanEnvironment;

using vrdx4::test::ToolRun;

// The exit status expected when a monitor handle leads to no unit and no TQ580 device.
constexpr int kExitNoUnit = 3;
// The exit status expected when the device is found but does not take the command.
constexpr int kExitNotAvailable = 6;

// Each test gets a state folder of its own, and its runs share that folder. The folder is thus the
// one thing that carries settings from one process to the next, which the test of kept state
// depends on.
class DevicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at once apart; the counter does the same
        // for tests within one process, which share that id.
        static int counter = 0;
        home_ = ::testing::TempDir() + "vrdx4ctl-devices-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
        std::filesystem::create_directories(home_);
    }
    void TearDown() override { std::filesystem::remove_all(home_); }

    // The tool with --simulate and the devices that LIBMCTRL_SIMULATE names ("tq580", "unit,tq580").
    ToolRun Tool(const std::string& devices, std::vector<std::string> arguments,
                 std::vector<std::string> environment = {}) {
        // Goes in front of whatever the caller passes, so a test's list may itself begin with an
        // option such as --json or --device.
        arguments.insert(arguments.begin(), "--simulate");
        environment.insert(environment.end(), {"XDG_STATE_HOME=" + home_, "LIBMCTRL_SIMULATE=" + devices,
                                               "LIBMCTRL_TRACE=" + TracePath()});
        // Removes the trace of the run before, so that Trace() tells of this run alone. The rest
        // of the folder stays, since the device state in it must outlive the run.
        std::filesystem::remove(TracePath());
        ChildProcess tool(VRDX4CTL, arguments, CleanEnvironment(environment));
        // Waits for the end before the output is collected, so the texts compared are those of a
        // finished run.
        const int status = tool.Wait(std::chrono::seconds(60));
        return {status, tool.Out(), tool.Err()};
    }

    // The calls of the last run that reached the monitor library, one a line.
    std::vector<std::string> Trace() const {
        // If the run made no trace file, the stream fails to open and the result is an empty list.
        std::ifstream file(TracePath());
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }
    std::string TracePath() const { return home_ + "/mctrl.trace"; }

    std::string home_;
};

// Parses without exceptions: output that is not JSON fails the test and shows both streams,
// instead of throwing out of the test body.
nlohmann::json Parsed(const ToolRun& run) {
    auto parsed = nlohmann::json::parse(run.out, nullptr, false);
    EXPECT_FALSE(parsed.is_discarded()) << run.out << run.err;
    return parsed;
}

// The two handles are separate numbers: the device handle is 1000 in these tests, while the
// monitor handle is 256 when the device is alone and 257 when a unit is listed before it.
nlohmann::json Tq580Entry(int handle, int monitorHandle) {
    return {{"kind", "tq580"}, {"transport", "monitor"},     {"handle", handle},    {"monitorHandle", monitorHandle},
            {"port", nullptr}, {"serialNumber", "TQ000001"}, {"modelName", "TQ580"}};
}

// A search that may only begin at position 0 compares the start of the line and never scans the
// rest.
bool StartsWith(const std::string& line, const std::string& start) { return line.rfind(start, 0) == 0; }

TEST_F(DevicesTest, RegisterTakesATq580DeviceAndItsIdentityIsReadFromItsOwnRecord) {
    const ToolRun json = Tool("tq580", {"--json", "register", "256"});
    EXPECT_RUN(json, 0);
    // Compares the whole object, so a missing or an additional key fails too; the order of keys
    // does not matter.
    EXPECT_EQ(Parsed(json), (nlohmann::json{{"ok", true},
                                            {"alreadyRegistered", false},
                                            {"sensorModeRead", true},
                                            {"devices", {Tq580Entry(1000, 256)}}}));
    // The identity comes from the TQ580 device's record (page 0xff00, code 0x35), read raw.
    const auto trace = Trace();
    // The trace prints page and code in decimal: 0xff00 is 65280 and 0x35 is 53. The space at the
    // end of the prefix keeps a longer code, such as 530, from matching.
    EXPECT_TRUE(std::any_of(trace.begin(), trace.end(), [](const std::string& line) {
        return StartsWith(line, "DvGetFeatureArray 256 65280 53 ");
    }));

    // A second process on the same state folder is given device handle 1000 again.
    const ToolRun text = Tool("tq580", {"register", "256"});
    EXPECT_RUN(text, 0);
    EXPECT_EQ(text.out,
              "Registered monitor handle 256 as device handle 1000: a TQ580 device, serial number "
              "TQ000001, model TQ580.\n");
}

// The library's result 3: registered, with the sensor mode it could not read taken as 0.
TEST_F(DevicesTest, ADeviceWhoseSensorModeCannotBeReadIsRegisteredAllTheSame) {
    const ToolRun run = Tool("tq580", {"register", "256"}, {"LIBMCTRL_FAULTS=transfer-error@ff02:06:read*1"});
    EXPECT_RUN(run, 0);
    EXPECT_NE(run.out.find("Its sensor mode could not be read; the library takes it as 0."), std::string::npos);
    // The fault is given again because each run is a new process with its own environment.
    const ToolRun json =
        Tool("tq580", {"--json", "register", "256"}, {"LIBMCTRL_FAULTS=transfer-error@ff02:06:read*1"});
    EXPECT_RUN(json, 0);
    EXPECT_EQ(Parsed(json)["sensorModeRead"], false);
}

TEST_F(DevicesTest, AHandleThatNamesNoDeviceEndsWithNoUnitAndNothingIsWritten) {
    // Both ways of naming a device by its monitor handle must end in the same status and message.
    for (const auto& command :
         {std::vector<std::string>{"register", "999"}, std::vector<std::string>{"--device", "999", "info"}}) {
        const ToolRun run = Tool("tq580", command);
        EXPECT_RUN(run, kExitNoUnit);
        EXPECT_NE(run.err.find("No unit or TQ580 device has the monitor handle 999: the monitor channel does not "
                               "list it, or it is neither ('vrdx4ctl find --monitor' lists the devices)."),
                  std::string::npos)
            << run.err;
        for (const std::string& line : Trace()) EXPECT_FALSE(StartsWith(line, "DvSetFeatureArray")) << line;
    }
}

TEST_F(DevicesTest, DeviceRunsWhatATq580DeviceTakesAndRefusesTheRestBeforeAnythingIsSent) {
    const ToolRun set = Tool("tq580", {"--device", "256", "range", "full"});
    EXPECT_RUN(set, 0);
    const auto writes = Trace();
    EXPECT_TRUE(std::any_of(writes.begin(), writes.end(),
                            [](const std::string& line) { return StartsWith(line, "DvSetFeatureArray 256 "); }));

    const ToolRun refused = Tool("tq580", {"--device", "256", "serve"});
    EXPECT_RUN(refused, kExitNotAvailable);
    EXPECT_EQ(refused.err, "vrdx4ctl: 'serve' is not available for a TQ580 device (monitor handle 256)\n");
    // Only the two validity tests' reads: the model name (code 1) and the capabilities (code 0xf0).
    for (const std::string& line : Trace()) {
        EXPECT_FALSE(StartsWith(line, "DvSetFeatureArray")) << line;
        if (StartsWith(line, "DvGetFeatureArray")) {
            // Page 0xff10 is 65296 and code 0xf0 is 240. Without the closing space, code 1 would
            // also let codes 10 to 19 through.
            EXPECT_TRUE(StartsWith(line, "DvGetFeatureArray 256 65296 1 ") ||
                        StartsWith(line, "DvGetFeatureArray 256 65296 240 "))
                << line;
        }
    }
}

TEST_F(DevicesTest, DeviceAndUnitTogetherAreRefusedBeforeTheLibraryIsUsed) {
    // Handle 257 and unit 0 both exist in this setup, so the refusal comes from giving the two
    // options together, not from a device that is absent.
    const ToolRun run = Tool("unit,tq580", {"--device", "257", "--unit", "0", "info"});
    EXPECT_RUN(run, 2);
    EXPECT_EQ(run.err, "vrdx4ctl: --device and --unit both name the device: give one of them\n");
    // Only the library's unload, which gives back the monitor library's device list.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"DvReleaseEx 2 -> 0"}));
}

TEST_F(DevicesTest, FindMonitorListsEachDeviceWithItsKind) {
    const ToolRun json = Tool("unit,tq580", {"--json", "find", "--monitor"});
    EXPECT_RUN(json, 0);
    const nlohmann::json unit = {{"kind", "unit"},
                                 {"transport", "monitor"},
                                 {"handle", 0},
                                 {"monitorHandle", 256},
                                 {"port", nullptr},
                                 {"serialNumber", "VRD00001"},
                                 {"modelName", "Vardo Orbit Probe Mk-II"}};
    // Arrays compare in order, so the unit must come before the TQ580 device.
    EXPECT_EQ(Parsed(json), (nlohmann::json{{"devices", {unit, Tq580Entry(1000, 257)}}}));

    const ToolRun text = Tool("unit,tq580", {"find", "--monitor"});
    EXPECT_RUN(text, 0);
    std::istringstream lines(text.out);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(lines, line);) {
        // Splitting at white space makes the check independent of column widths.
        std::istringstream words(line);
        rows.emplace_back();
        for (std::string word; words >> word;) rows.back().push_back(word);
    }
    // Stops the test here if the count is wrong, since the lines below index rows 1 and 2; row 0
    // precedes the devices.
    ASSERT_EQ(rows.size(), 3u) << text.out;
    // Only the kind is checked for the unit, whose model name contains spaces and so falls into
    // several words.
    EXPECT_EQ(rows[1][1], "unit");
    EXPECT_EQ(rows[2], (std::vector<std::string>{"1000", "tq580", "257", "TQ580", "TQ000001"}));
}

// The TQ580 device's settings stay with it between runs, and neither kind ever loads the other's.
TEST_F(DevicesTest, ATq580DeviceKeepsItsOwnStateAndNeverTheUnits) {
    EXPECT_RUN(Tool("unit", {"range", "full"}), 0);  // the unit's state file now holds its identity
    // The TQ580 device now has handle 256, which the unit has when it is listed first; the entry
    // must still show the device's own serial number and model.
    const ToolRun alone = Tool("tq580", {"--json", "find", "--monitor"});
    EXPECT_RUN(alone, 0);
    EXPECT_EQ(Parsed(alone), (nlohmann::json{{"devices", {Tq580Entry(1000, 256)}}}));
    // Leaves the unit at low before the device is set to full, so the two readings below differ
    // and a mix-up of their states would show.
    EXPECT_RUN(Tool("unit", {"range", "low"}), 0);

    EXPECT_RUN(Tool("unit,tq580", {"--device", "257", "range", "full"}), 0);
    const ToolRun tq580 = Tool("unit,tq580", {"--device", "257", "range"});
    EXPECT_RUN(tq580, 0);
    EXPECT_EQ(tq580.out, "front range full\n");
    const ToolRun unit = Tool("unit,tq580", {"--unit", "0", "range"});
    EXPECT_RUN(unit, 0);
    EXPECT_EQ(unit.out, "front range low\n");
    // Alone on the channel, the TQ580 device still has its own state.
    const ToolRun first = Tool("tq580", {"--device", "256", "range"});
    EXPECT_RUN(first, 0);
    EXPECT_EQ(first.out, "front range full\n");
}

}  // namespace
