// vrdx4-sim as a user runs it: it serves a unit on a pseudo-terminal, a host finds it through the
// real serial stand-in, the line faults given on the command line reach the host, and the program
// ends cleanly on SIGTERM.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>

#include "child_process.h"

namespace {

using vrdx4::test::ChildProcess;
using vrdx4::test::CleanEnvironment;

std::vector<std::string> HostEnvironment(const std::string& ptyPath) {
    return CleanEnvironment({"LIBSERIAL_PORT0=/nonexistent/vrdx4-sim-port",
                             "LIBSERIAL_PORT1=/nonexistent/vrdx4-sim-port",
                             "LIBSERIAL_PORT2=/nonexistent/vrdx4-sim-port",
                             "LIBSERIAL_PORT4=/nonexistent/vrdx4-sim-port", "LIBSERIAL_PORT3=" + ptyPath});
}

TEST(SimulatorProgram, ServesAUnitWithALineFaultAndEndsOnSigterm) {
    ChildProcess simulator(VRDX4_SIM, {"--first-port", "3", "--line-fault", "zeros-ahead=4@ff10:03:read*1"},
                           CleanEnvironment({}));
    ASSERT_TRUE(simulator.WaitForOutput("export LIBSERIAL_PORT3=", std::chrono::seconds(5))) << simulator.Err();
    const std::string path = vrdx4::test::ExportedPath(simulator.Out(), 3);
    ASSERT_FALSE(path.empty());

    ChildProcess host(VRDX4_EXIT_HOST, {"find:2", "firmware:0", "firmware:0", "identity:0", "return"},
                      HostEnvironment(path));
    EXPECT_EQ(host.Wait(), 0) << host.Err();
    EXPECT_EQ(host.Out(),
              "find 1\n"
              "firmware -2147483648 0000 0000\n"
              "firmware 0 0001 0009\n"
              "identity 0 Vardo Orbit Probe Mk-II\n");

    simulator.Signal(SIGTERM);
    EXPECT_EQ(simulator.Wait(std::chrono::seconds(5)), 0);
}

TEST(SimulatorProgram, RefusesAFaultItDoesNotKnow) {
    ChildProcess simulator(VRDX4_SIM, {"--line-fault", "garbled"}, CleanEnvironment({}));
    EXPECT_EQ(simulator.Wait(std::chrono::seconds(5)), 2);
    EXPECT_NE(simulator.Err().find("unknown fault 'garbled'"), std::string::npos) << simulator.Err();
}

}  // namespace
