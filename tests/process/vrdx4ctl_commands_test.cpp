// vrdx4ctl as a user runs it: each command a process of its own, against the simulated unit on the
// monitor channel (--simulate) and on a serial line (vrdx4-sim, --port), its output and exit status
// checked.
#include <gtest/gtest.h>

#include <algorithm>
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
using vrdx4::test::ToolTest;

// The body runs once for each transport, and Serial() picks the word that the listing must show
// for it.
TEST_P(ToolTest, FindAndInfo) {
    const ToolRun find = Tool({"find"});
    EXPECT_RUN(find, 0);
    EXPECT_NE(find.out.find("Vardo Orbit Probe Mk-II"), std::string::npos) << find.out;
    EXPECT_NE(find.out.find(Serial() ? "serial" : "monitor"), std::string::npos) << find.out;

    const ToolRun info = Tool({"--json", "info"});
    EXPECT_RUN(info, 0);
    // The false turns exceptions off: bad JSON gives a discarded value, which the next line
    // catches before any key is looked up.
    const auto parsed = nlohmann::json::parse(info.out, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << info.out;
    EXPECT_EQ(parsed["modelName"], "Vardo Orbit Probe Mk-II");
    EXPECT_EQ(parsed["arm"], "open");
}

// Each command is a new process, so the steps build on what the unit keeps between them:
// zero-calib works after "arm close" and ends with 7 after "arm open". The order of the steps
// matters.
TEST_P(ToolTest, ArmZeroCalibrationModeAndEeprom) {
    EXPECT_RUN(Tool({"arm", "close"}), 0);
    EXPECT_RUN(Tool({"zero-calib"}), 0);
    EXPECT_RUN(Tool({"arm", "open"}), 0);
    const ToolRun refused = Tool({"zero-calib"});
    EXPECT_RUN(refused, 7);
    EXPECT_NE(refused.err.find("VRDX4_ERR_FAIL"), std::string::npos) << refused.err;
    // The error must also name the command that would help.
    EXPECT_NE(refused.err.find("arm close"), std::string::npos) << refused.err;

    EXPECT_RUN(Tool({"eeprom", "write", "0x20", "0xBEEF"}), 0);
    // The read starts one word early, at 0x1F, so the word written at 0x20 is expected at index 1.
    // This also shows that addresses advance by one per word.
    const ToolRun words = Tool({"--json", "eeprom", "read", "0x1F", "2"});
    EXPECT_RUN(words, 0);
    const auto parsed = nlohmann::json::parse(words.out, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << words.out;
    EXPECT_EQ(parsed["eeprom"][1]["word"], 0xBEEF);

    const ToolRun mode = Tool({"mode", "1"});
    EXPECT_RUN(mode, 0);
    EXPECT_EQ(mode.out, "sensor mode 1\n");
    // Depends on the sensor mode 1 set just above; presence is then refused with 6.
    const ToolRun presence = Tool({"presence"});
    EXPECT_RUN(presence, 6);
    EXPECT_NE(presence.err.find("VRDX4_ERR_NOT_AVAILABLE"), std::string::npos) << presence.err;
}

// 0x10000 and 65536 are each one more than 16 bits can hold, the first as an address and the
// second as a word.
TEST_P(ToolTest, BadInputWritesNothing) {
    const struct {
        std::vector<std::string> arguments;
        int status;
    } cases[] = {
        {{"frobnicate"}, 2},
        {{"eeprom", "read", "0x10000"}, 2},
        {{"eeprom", "write", "5", "65536"}, 2},
        {{"reset", "5"}, 2},
        {{"mode", "2"}, 2},
        {{"--port", "7=/dev/null", "find"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const ToolRun run = Tool(c.arguments);
        EXPECT_RUN(run, c.status);
        EXPECT_NE(run.err.find("vrdx4ctl: "), std::string::npos) << run.err;
    }
    // Address 5 is the one the refused write named, so its word must still read 65535.
    const ToolRun eeprom = Tool({"--json", "eeprom", "read", "5"});
    EXPECT_NE(eeprom.out.find("65535"), std::string::npos) << eeprom.out;  // nothing was written
}

TEST_P(ToolTest, MeasurementsOfTheDefaultPatch) {
    // A series with --json is JSON Lines: one object a reading.
    const ToolRun xyz = Tool({"--json", "measure", "xyz", "--count", "3"});
    EXPECT_RUN(xyz, 0);
    std::istringstream lines(xyz.out);
    std::vector<nlohmann::json> readings;
    // getline drops the line ends and yields no empty last line after a final newline, so the
    // number of readings equals the number of JSON lines.
    for (std::string line; std::getline(lines, line);) {
        readings.push_back(nlohmann::json::parse(line, nullptr, false));
        ASSERT_FALSE(readings.back().is_discarded()) << xyz.out;
    }
    ASSERT_EQ(readings.size(), 3u) << xyz.out;
    for (const auto& reading : readings) {
        EXPECT_EQ(reading["kind"], "xyz");
        // 0.3127 and 0.3290 are the chromaticity of the D65 white point, and 6504 K is its
        // correlated colour temperature. The tolerances leave room for variation between readings.
        EXPECT_NEAR(reading["xy"]["x"].get<double>(), 0.3127, 0.003) << reading;
        EXPECT_NEAR(reading["xy"]["y"].get<double>(), 0.3290, 0.003) << reading;
        EXPECT_NEAR(reading["cctK"].get<double>(), 6504, 150) << reading;
    }
    const ToolRun csv = Tool({"measure", "lux", "front", "--count", "2", "--csv"});
    EXPECT_RUN(csv, 0);
    // Two readings give three lines: the output has one line besides the readings.
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 3) << csv.out;
    EXPECT_RUN(Tool({"measure", "xyz", "--count", "0"}), 2);
}

// A backup, a change, the backup restored and read back, and the unit equal to the backup again.
TEST_P(ToolTest, DatasetExportImportAndDiff) {
    const std::string backup = stateHome_ + "/backup.json";
    EXPECT_RUN(Tool({"dataset", "export", backup}), 0);
    // A diff straight after the export must find nothing; without this, the status 8 further down
    // would not prove that the import caused it.
    EXPECT_RUN(Tool({"dataset", "diff", backup}), 0);

    std::ifstream in(backup);
    auto file = nlohmann::json::parse(in);
    file["user"]["description"] = "Changed in test";
    file["user"]["gamma"] = 1.8;
    const std::string changed = stateHome_ + "/changed.json";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the tool opens it.
    std::ofstream(changed) << file.dump(2);
    EXPECT_RUN(Tool({"dataset", "import", changed}), 0);
    const ToolRun differs = Tool({"dataset", "diff", backup});
    // Status 8 means that the unit and the file differ, as opposed to a failed command.
    EXPECT_RUN(differs, 8);
    EXPECT_NE(differs.out.find("gamma"), std::string::npos) << differs.out;
    EXPECT_RUN(Tool({"dataset", "import", backup}), 0);
    EXPECT_RUN(Tool({"dataset", "diff", backup}), 0);

    // A truncated file or one of another version is refused, and nothing is written.
    std::ofstream(stateHome_ + "/truncated.json") << file.dump().substr(0, 100);
    // The file still holds the changed description and gamma, and the truncated one was cut from
    // the same content. Had the tool imported this file in spite of its version, the last diff
    // against the backup would show it.
    file["version"] = 2;
    std::ofstream(stateHome_ + "/version2.json") << file.dump();
    for (const char* bad : {"/truncated.json", "/version2.json"}) {
        const ToolRun refused = Tool({"dataset", "import", stateHome_ + bad});
        EXPECT_RUN(refused, 2);
    }
    EXPECT_RUN(Tool({"dataset", "diff", backup}), 0);
}

// The rows run in order against the same unit: the bare "range" and "gain" read back what the row
// before them set, and "control release" follows "control force" and ends with 5.
TEST_P(ToolTest, SettingsAndControl) {
    const struct {
        std::vector<std::string> arguments;
        int status;
        const char* shows;
    } cases[] = {
        {{"range", "full"}, 0, "front range full"},
        {{"range"}, 0, "front range full"},
        {{"gain", "1", "1", "0", "1"}, 0, "1 0 1"},
        {{"gain"}, 0, "1 0 1"},
        {{"reset", "1"}, 0, "Reset of target 1 done."},
        {{"control", "force"}, 0, "Control forced free."},
        {{"control", "release"}, 5, ""},
        {{"find", Serial() ? "--serial" : "--monitor"}, 0, "Vardo Orbit Probe Mk-II"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const ToolRun run = Tool(c.arguments);
        EXPECT_RUN(run, c.status);
        // An empty text is found at position 0 of any string, so the row with "" checks the status
        // alone.
        EXPECT_NE(run.out.find(c.shows), std::string::npos) << run.out;
    }
}

INSTANTIATE_TEST_SUITE_P(Transports, ToolTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Serial" : "Monitor"; });

// All five ports, 0 to 4, are pointed at missing paths, so a device attached to the machine cannot
// change the result.
TEST(ToolWithoutUnits, SaysSoAndExitsWithItsStatus) {
    ChildProcess tool(VRDX4CTL,
                      {"--transport", "serial", "--port", "0=/nonexistent/a", "--port", "1=/nonexistent/b", "--port",
                       "2=/nonexistent/c", "--port", "3=/nonexistent/d", "--port", "4=/nonexistent/e", "info"},
                      CleanEnvironment({}));
    EXPECT_EQ(tool.Wait(), 3);
    EXPECT_NE(tool.Err().find("port 0 (/nonexistent/a) does not exist"), std::string::npos) << tool.Err();
}

TEST(ToolHelp, IsCompleteAndTheManualIsCurrent) {
    ChildProcess help(VRDX4CTL, {"--help"}, CleanEnvironment({}));
    EXPECT_EQ(help.Wait(), 0);
    for (const char* text : {"find", "info", "measure", "dataset", "Exit status", "--simulate", "--port"}) {
        EXPECT_NE(help.Out().find(text), std::string::npos) << text;
    }
    ChildProcess manual(VRDX4CTL, {"--help-markdown"}, CleanEnvironment({}));
    EXPECT_EQ(manual.Wait(), 0);
    std::ifstream committed(VRDX4CTL_MANUAL);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. If the manual cannot be opened, the text is empty and the comparison of
    // headings fails.
    const std::string text((std::istreambuf_iterator<char>(committed)), std::istreambuf_iterator<char>());
    // Takes the text up to the first line that starts with a code fence, or all of it if there is
    // none. It serves as a sample of the layout.
    const auto firstLines = [](const std::string& manual) { return manual.substr(0, manual.find("\n```")); };
    const auto headings = [](const std::string& manual) {
        std::string found;
        // Each hit starts at the newline before "## ", so the search for the heading's end begins
        // one character later. The space in the pattern leaves out deeper headings such as "### ".
        // For "\n## find\n" it adds "\n## find", so headings stay separated in the result.
        for (size_t at = manual.find("\n## "); at != std::string::npos; at = manual.find("\n## ", at + 1))
            found += manual.substr(at, manual.find('\n', at + 1) - at);
        return found;
    };
    // The same opening is taken to mean the same help layout, and then the whole manual must match
    // to the last character.
    if (firstLines(text) == firstLines(manual.Out())) {
        EXPECT_EQ(text, manual.Out()) << "docs/cli.md is out of date: run the vrdx4ctl_manual target";
    } else {
        // Made with another CLI11, whose layout differs: the same commands, at least.
        EXPECT_EQ(headings(text), headings(manual.Out())) << "docs/cli.md lacks a command or has one too many";
    }
    // Each command's usage line names it once, as its own --help does.
    EXPECT_NE(manual.Out().find("\nUsage: vrdx4ctl dataset export [OPTIONS] FILE\n"), std::string::npos);
    EXPECT_NE(manual.Out().find("\nUsage: vrdx4ctl serve [OPTIONS]\n"), std::string::npos);
}

}  // namespace
