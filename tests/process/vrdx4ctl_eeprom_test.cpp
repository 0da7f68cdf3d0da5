// `eeprom read` of one and of many words on the simulated monitor unit, told by the monitor
// library's call trace: what goes on the wire for each word.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "tool_test.h"

namespace {

// A run of the tool, and the monitor library's trace of its calls.
struct TracedRun {
    vrdx4::test::ToolRun run;
    std::string trace;
};

class EepromRead : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = ::testing::TempDir() + "vrdx4ctl-eeprom-" + std::to_string(getpid());
        std::filesystem::remove_all(home_);
        std::filesystem::create_directories(home_);
    }
    void TearDown() override { std::filesystem::remove_all(home_); }

    TracedRun Tool(std::vector<std::string> arguments, const std::string& faults = "") {
        const std::string trace = home_ + "/trace";
        std::filesystem::remove(trace);
        arguments.insert(arguments.begin(), "--simulate");
        vrdx4::test::ChildProcess tool(VRDX4CTL, arguments,
                                       vrdx4::test::CleanEnvironment({"XDG_STATE_HOME=" + home_,
                                                                      "LIBMCTRL_TRACE=" + trace,
                                                                      "LIBMCTRL_FAULTS=" + faults}));
        const int status = tool.Wait(std::chrono::seconds(60));
        return {{status, tool.Out(), tool.Err()}, vrdx4::test::ReadWholeFile(trace)};
    }

    std::string home_;
};

// The EEPROM exchanges of page 0xff10 (address 5, data 6, and the completion polls 7 between them),
// as "set 5 LO HI" (the bytes after the PIN), "get 6" and so on, from the first address write to
// the last data read.
std::vector<std::string> EepromExchanges(const std::string& trace) {
    static const std::regex call("Dv(Set|Get)FeatureArray 256 65296 ([5-7]) ((?:[0-9A-F]{2} ?)*)-> (-?\\d+)");
    std::vector<std::string> exchanges;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_search(line, match, call)) continue;
        const bool set = match[1] == "Set";
        std::string exchange = (set ? "set " : "get ") + match[2].str();
        if (set) exchange += " " + match[3].str().substr(6, 5);  // skips the 2-byte PIN
        if (match[4] != "0") exchange += " -> " + match[4].str();
        if (exchanges.empty() && exchange.rfind("set 5", 0) != 0) continue;
        exchanges.push_back(exchange);
    }
    while (!exchanges.empty() && exchanges.back() != "get 6") exchanges.pop_back();
    return exchanges;
}

// Each word costs its address write, that write's completion poll and the data read. After the
// first of several words the address register is read once: a unit that moves it on would need no
// write for the next word; this one keeps it, so every word is addressed and the register is not
// read again.
TEST_F(EepromRead, WritesEachAddressWhenTheUnitKeepsIt) {
    ASSERT_EQ(Tool({"eeprom", "write", "0x11", "0xBEEF"}).run.status, 0);
    const std::vector<std::string> firstWord = {"set 5 10 00", "get 7", "get 6"};
    const struct {
        std::string count;
        std::string faults;
        std::vector<std::string> exchanges;
    } cases[] = {
        {"1", "", firstWord},
        {"3",
         "",
         {"set 5 10 00", "get 7", "get 6", "get 5", "set 5 11 00", "get 7", "get 6", "set 5 12 00", "get 7", "get 6"}},
        // A register read that fails counts as a unit that keeps its address.
        {"3",
         "refused@ff10:05:read*1",
         {"set 5 10 00", "get 7", "get 6", "get 5 -> -5", "set 5 11 00", "get 7", "get 6", "set 5 12 00", "get 7",
          "get 6"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count + " words, faults '" + c.faults + "'");
        const auto [run, trace] = Tool({"eeprom", "read", "0x10", c.count}, c.faults);
        EXPECT_RUN(run, 0);
        EXPECT_EQ(EepromExchanges(trace), c.exchanges) << trace;
        if (c.count == "3") {
            EXPECT_NE(run.out.find("0xBEEF"), std::string::npos) << run.out;
        }
    }
}

}  // namespace
