#pragma once

// vrdx4ctl run as a user runs it, each command a process of its own, against a simulated unit of the
// test's own: on the monitor channel (--simulate, parameter false) or on a serial line (vrdx4-sim,
// --port, parameter true). The test program defines VRDX4CTL and VRDX4_SIM.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"

namespace vrdx4::test {

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// A fresh state directory, and for the serial line a vrdx4-sim serving the unit on port 3.
class ToolTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        stateHome_ =
            ::testing::TempDir() + "vrdx4ctl-test-" + std::to_string(getpid()) + "-" + std::to_string(counter_++);
        std::filesystem::create_directories(stateHome_);
        if (Serial()) {
            std::vector<std::string> options{"--first-port", "3", "--warm-up-ms", "0"};
            for (const auto& option : SimulatorOptions()) options.push_back(option);
            simulator_ = std::make_unique<ChildProcess>(VRDX4_SIM, options, CleanEnvironment({}));
            ASSERT_TRUE(simulator_->WaitForOutput("export LIBSERIAL_PORT3=", std::chrono::seconds(5)));
            ptyPath_ = ExportedPath(simulator_->Out(), 3);
        }
    }
    void TearDown() override {
        if (simulator_) {
            simulator_->Signal(SIGTERM);
            simulator_->Wait(std::chrono::seconds(5));
        }
        std::filesystem::remove_all(stateHome_);
    }
    bool Serial() const { return GetParam(); }
    // More options of vrdx4-sim, for a fixture of its own.
    virtual std::vector<std::string> SimulatorOptions() const { return {}; }

    // The tool with the options that reach this test's unit; with `input`, its standard input
    // comes from that file.
    ToolRun Tool(std::vector<std::string> arguments, const std::string& input = "") {
        arguments = ToolArguments(arguments);
        std::string program = VRDX4CTL;
        if (!input.empty()) {
            arguments.insert(arguments.begin(), {"-c", "exec \"$0\" \"$@\" < \"$VRDX4CTL_INPUT\"", program});
            program = "/bin/sh";
        }
        ChildProcess tool(program, arguments, ToolEnvironment({"VRDX4CTL_INPUT=" + input}));
        const int status = tool.Wait(std::chrono::seconds(120));
        return {status, tool.Out(), tool.Err()};
    }

    // The tool's command line and environment for this test's unit, for a test that starts it itself.
    std::vector<std::string> ToolArguments(std::vector<std::string> arguments) const {
        if (Serial()) {
            arguments.insert(arguments.begin(), {"--transport", "serial", "--port", "3=" + ptyPath_, "--port",
                                                 "0=/nonexistent/a", "--port", "1=/nonexistent/b", "--port",
                                                 "2=/nonexistent/c", "--port", "4=/nonexistent/d"});
        } else {
            arguments.insert(arguments.begin(), "--simulate");
        }
        return arguments;
    }
    std::vector<std::string> ToolEnvironment(std::vector<std::string> extra = {}) const {
        extra.push_back("XDG_STATE_HOME=" + stateHome_);
        return CleanEnvironment(extra);
    }

    std::string stateHome_;
    std::string ptyPath_;
    std::unique_ptr<ChildProcess> simulator_;
    static inline int counter_ = 0;
};

#define EXPECT_RUN(run, expected) EXPECT_EQ((run).status, expected) << (run).out << (run).err

}  // namespace vrdx4::test
