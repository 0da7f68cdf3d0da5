// `eeprom read` of one and of many words: on the simulated monitor unit, told by the monitor
// library's call trace, and on a serial unit of the test's own that moves its address on after
// each data read, told by the exchanges it serves.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "device_model.h"
#include "pty_unit.h"
#include "tool_test.h"
#include "unit_behaviour.h"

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

// A unit that moves its address register on after each data read: after the first word, each word
// is a read of the register and of the data, with no address write.
TEST_F(EepromRead, SkipsTheAddressWriteWhenTheUnitMovesOn) {
    constexpr uint16_t kPage = 0xff10;
    constexpr uint8_t kAddress = 5, kData = 6;
    auto model = std::make_shared<vrdx4::sim::DeviceModel>(vrdx4::sim::DeviceKind::SensorUnit);
    vrdx4::sim::UnitSettings settings;
    settings.writeDurationMs = 0;
    settings.warmUpMs = 0;
    vrdx4::sim::InstallUnitBehaviour(*model, settings);
    std::mutex mutex;
    std::vector<std::string> served;
    const auto serve = [&](std::string exchange) {
        const std::lock_guard lock(mutex);
        served.push_back(std::move(exchange));
    };
    model->OnWrite(kPage, kAddress, [&](vrdx4::sim::DeviceModel& unit, std::span<const uint8_t> payload) {
        unit.SetRegister(kPage, kAddress, {payload.begin(), payload.end()});
        serve("set 5 " + std::to_string(payload[0] | payload[1] << 8));
        return true;
    });
    model->OnRead(kPage, kAddress, [&](vrdx4::sim::DeviceModel& unit, size_t) {
        serve("get 5");
        return unit.Register(kPage, kAddress);
    });
    model->OnRead(kPage, kData, [&](vrdx4::sim::DeviceModel& unit, size_t) {
        const auto address = unit.Register(kPage, kAddress);
        const int at = address[0] | address[1] << 8;
        serve("get 6");
        unit.SetRegister(kPage, kAddress, {static_cast<uint8_t>((at + 1) & 0xFF), static_cast<uint8_t>((at + 1) >> 8)});
        return vrdx4::sim::Bytes{static_cast<uint8_t>(at), 0x12};  // the word at A is 0x12, low byte of A
    });
    vrdx4::sim::PtyUnit unit(model, {});

    vrdx4::test::ChildProcess tool(VRDX4CTL,
                                   {"--transport", "serial", "--port", "3=" + unit.slavePath(), "--port",
                                    "0=/nonexistent/a", "--port", "1=/nonexistent/b", "--port", "2=/nonexistent/c",
                                    "--port", "4=/nonexistent/d", "eeprom", "read", "0x20", "4"},
                                   vrdx4::test::CleanEnvironment({"XDG_STATE_HOME=" + home_}));
    const vrdx4::test::ToolRun run{tool.Wait(std::chrono::seconds(60)), tool.Out(), tool.Err()};
    EXPECT_RUN(run, 0);
    for (const char* word : {"0x1220", "0x1221", "0x1222", "0x1223"}) {
        EXPECT_NE(run.out.find(word), std::string::npos) << run.out;
    }
    const std::lock_guard lock(mutex);
    const std::vector<std::string> expected = {"set 5 32", "get 6", "get 5", "get 6", "get 5", "get 6", "get 5", "get 6"};
    EXPECT_EQ(served, expected);
}

}  // namespace
