// The conventions that vrdx4ctl shares with other lab tools: --version, global options after the
// command, what -v, -q and --trace put on standard error, the warm-up warning, --only-ports.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "tool_test.h"

namespace {

using vrdx4::test::ChildProcess;
using vrdx4::test::CleanEnvironment;
using vrdx4::test::ToolRun;
using vrdx4::test::ToolTest;

// Runs the tool without the ToolTest fixture, so the run sees a cleaned environment plus only the
// variables passed in. Waiting first makes sure that the output is complete when it is copied.
ToolRun RunTool(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {}) {
    ChildProcess tool(VRDX4CTL, arguments, CleanEnvironment(environment));
    const int status = tool.Wait(std::chrono::seconds(60));
    return {status, tool.Out(), tool.Err()};
}

TEST(ToolVersion, NamesEachLibraryAndItsFile) {
    const ToolRun run = RunTool({"--version"});
    EXPECT_RUN(run, 0);
    // The "(/" in the texts requires each library's path to be absolute.
    for (const char* text : {"vrdx4ctl 1.0.0.9\n", "libVRDX4 1.0.0.9 (/", "libmctrl: no version exported (/",
                             "libmctrl.so)\n", "libSerial: no version exported (/", "libSerial.so)\n", "CLI11 "}) {
        EXPECT_NE(run.out.find(text), std::string::npos) << text << "\n" << run.out;
    }
}

// What a run of the tool sent down the line whose other end is `master`.
std::string SentDownTheLine(int master, const std::vector<std::string>& arguments,
                            const std::vector<std::string>& environment, ToolRun& run) {
    // Set by this thread and read by the reader thread, hence atomic. `sent` needs no lock: only
    // the reader touches it until join, and only this thread afterwards.
    std::atomic<bool> done{false};
    std::string sent;
    const auto drain = [&](int timeoutMs) {
        pollfd line{master, POLLIN, 0};
        if (poll(&line, 1, timeoutMs) <= 0) return;
        char buffer[256];
        // While no process has the other end open, poll returns at once with a hang-up and no
        // POLLIN. The -1 then leads to the short sleep, without which the reader would spin.
        const ssize_t count = (line.revents & POLLIN) ? read(master, buffer, sizeof buffer) : -1;
        if (count > 0) sent.append(buffer, static_cast<size_t>(count));
        else std::this_thread::sleep_for(std::chrono::milliseconds(5));  // no one has the line open
    };
    // Reads while the tool is still running; the 20 ms time-out lets the loop notice `done` soon
    // after the tool ends.
    std::thread reader([&] {
        while (!done) drain(20);
    });
    run = RunTool(arguments, environment);
    done = true;
    reader.join();
    // Picks up, without waiting, bytes that arrived after the reader's last poll.
    drain(0);
    return sent;
}

// A port without a device costs a probe and its time-out at every search, unless --only-ports
// leaves it out: then nothing goes down its line.
TEST(ToolOnlyPorts, LeavesTheOtherPortsOut) {
    // The test holds the master end and never answers, so the tool sees a port that opens but
    // stays silent. grantpt and unlockpt must both succeed before the other end can be opened.
    const int silent = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(silent, 0);
    ASSERT_EQ(grantpt(silent), 0);
    ASSERT_EQ(unlockpt(silent), 0);
    const std::vector<std::string> environment{"LIBSERIAL_PORT0=" + std::string(ptsname(silent))};
    // The length is given because the text contains zero bytes and would otherwise end at the
    // first. It is a read of page FF10, code 01, with an empty payload; 0x10 + 0xFF + 0x01 + 0x01
    // = 0x111 gives the checksum 0x11.
    const std::string probe("\x10\xff\x01\x00\x00\x00\x01\x00\x11", 9);
    for (const bool only : {false, true}) {
        std::vector<std::string> arguments{"--transport", "serial", "--port", "3=/nonexistent/x", "find"};
        // Inserted ahead of the last element, so the option stands before the command "find".
        if (only) arguments.insert(arguments.end() - 1, "--only-ports");
        ToolRun run;
        const std::string sent = SentDownTheLine(silent, arguments, environment, run);
        EXPECT_RUN(run, 3);
        EXPECT_NE(run.err.find("port 3 (/nonexistent/x) does not exist"), std::string::npos) << run.err;
        // The silent port is known from the environment alone and not from --port, which is why
        // --only-ports drops it. Without the option exactly one probe is expected; a repeated one
        // would fail too.
        EXPECT_EQ(sent, only ? std::string() : probe) << (only ? "with" : "without") << " --only-ports";
    }
    close(silent);
}

// A derived fixture gives these tests a suite name of their own, which is instantiated separately
// at the end.
class ConventionsTest : public ToolTest {};

TEST_P(ConventionsTest, GlobalOptionsAfterTheCommand) {
    const ToolRun before = Tool({"--json", "info"});
    const ToolRun after = Tool({"info", "--json"});
    EXPECT_RUN(before, 0);
    EXPECT_RUN(after, 0);
    EXPECT_EQ(after.out, before.out);
    EXPECT_EQ(before.out.front(), '{') << before.out;
    EXPECT_RUN(Tool({"dataset", "show", "user", "-q", "--json"}), 0);
}

// The texts under `absent` matter as much as those under `present`: a plain run and one with -q
// must print no message of the tool, and --trace alone must not bring in the progress lines of -v.
TEST_P(ConventionsTest, VerboseAndTraceOnStandardError) {
    const struct {
        std::vector<std::string> arguments;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    } cases[] = {
        {{"info"}, {}, {"vrdx4ctl: "}},
        {{"-v", "info"}, {"vrdx4ctl: Searching (VRDX4_Find ", "vrdx4ctl: Reading serial: VRDX4_OK\n"}, {}},
        {{"--trace", "info"},
         {Serial() ? "vrdx4ctl: serial line (port handle " : "DvGetFeatureArray "},
         {"vrdx4ctl: Searching"}},
        {{"-q", "info"}, {}, {"vrdx4ctl: "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const ToolRun run = Tool(c.arguments);
        EXPECT_RUN(run, 0);
        for (const auto& text : c.present) EXPECT_NE(run.err.find(text), std::string::npos) << text << "\n" << run.err;
        for (const auto& text : c.absent) EXPECT_EQ(run.err.find(text), std::string::npos) << text << "\n" << run.err;
    }
    if (Serial()) {
        // The decoded read of the model name and its reply.
        const ToolRun trace = Tool({"--trace", "info"});
        // The data 56 61 72 64 spells "Vard", the first four letters of the model name.
        EXPECT_NE(trace.err.find("page FF10 code 01 read  pin 0000 data - -> status 00 data 56 61 72 64"),
                  std::string::npos)
            << trace.err;
    }
}

// The colour sensor warms up for a minute: a colour measurement warns of it, but not with -q, and
// with --json only with -v.
class WarmingUpTest : public ToolTest {
protected:
    // Reaches the simulator of the serial runs; the test itself sets the same minute for the
    // monitor library through LIBMCTRL_WARM_UP_MS.
    std::vector<std::string> SimulatorOptions() const override { return {"--warm-up-ms", "60000"}; }
};

TEST_P(WarmingUpTest, ColourMeasurementWarns) {
    const std::string warning = "vrdx4ctl: warning: the colour sensor is still warming up";
    const struct {
        std::vector<std::string> arguments;
        bool warns;
    } cases[] = {
        {{"measure", "xyz"}, true},
        {{"-q", "measure", "xyz"}, false},
        {{"--json", "measure", "xyz"}, false},
        {{"--json", "-v", "measure", "xyz"}, true},
        {{"measure", "rgb"}, true},
        {{"measure", "lux"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back());
        ChildProcess tool(VRDX4CTL, ToolArguments(c.arguments), ToolEnvironment({"LIBMCTRL_WARM_UP_MS=60000"}));
        EXPECT_EQ(tool.Wait(std::chrono::seconds(60)), 0) << tool.Err();
        // Comparing the two truth values checks both directions: a missing warning fails, and so
        // does one that should not be there.
        EXPECT_EQ(tool.Err().find(warning) != std::string::npos, c.warns) << tool.Err();
    }
}

INSTANTIATE_TEST_SUITE_P(Transports, ConventionsTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Serial" : "Monitor"; });
// googletest runs the bodies of a TEST_P suite only where that suite is instantiated, so each
// derived fixture needs its own line.
INSTANTIATE_TEST_SUITE_P(Transports, WarmingUpTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Serial" : "Monitor"; });

}  // namespace
