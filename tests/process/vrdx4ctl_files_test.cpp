// vrdx4ctl's data-set files as a user handles them: backups that restore whole and round-trip
// unchanged, the files an export writes or refuses, standard input and output, and inputs too large.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "child_process.h"
#include "tool_test.h"

namespace {

namespace fs = std::filesystem;
using vrdx4::test::ReadWholeFile;
using vrdx4::test::ToolRun;
using vrdx4::test::ToolTest;

constexpr size_t kLargestInput = 1024 * 1024;

// The simulator's exchanges are traced, so that a test can tell whether the unit was reached; the
// line is not paced, since the test writes and reads both sets many times.
class DatasetFileTest : public ToolTest {
protected:
    std::vector<std::string> SimulatorOptions() const override { return {"--no-pacing", "--trace"}; }

    // Exchanges the serial unit has seen (0 on the monitor channel, where the test cannot tell).
    size_t Exchanges() const {
        if (!simulator_) return 0;
        const std::string trace = simulator_->Out();
        size_t count = 0;
        for (size_t at = trace.find("port 3: page"); at != std::string::npos; at = trace.find("port 3: page", at + 1))
            ++count;
        return count;
    }

    std::string PathOf(const std::string& name) const { return stateHome_ + "/" + name; }

    // An export of the unit as JSON, checked to succeed.
    nlohmann::json Export(const std::string& name) {
        const ToolRun run = Tool({"dataset", "export", "--force", PathOf(name)});
        EXPECT_RUN(run, 0);
        return Parsed(ReadWholeFile(PathOf(name)));
    }

    void Write(const std::string& name, const nlohmann::json& file) const {
        std::ofstream(PathOf(name)) << file.dump(2);
    }

    static nlohmann::json Parsed(const std::string& text) {
        auto parsed = nlohmann::json::parse(text, nullptr, false);
        EXPECT_FALSE(parsed.is_discarded()) << text.substr(0, 200);
        return parsed;
    }
    static nlohmann::json WithoutTime(nlohmann::json file) {
        file.erase("takenAt");
        return file;
    }
};

// The fresh unit's backup with a user set of the factory's values, as a user calibrates it: values
// whose nearest doubles lie just beside their decimal text (0.29, 5.8), and hundredths that round.
nlohmann::json CalibratedUserSet(nlohmann::json file) {
    nlohmann::json user = file["factory"];
    user.erase("dataIndex");
    user["description"] = "user calibrated";
    user["calibration"]["type"] = 1;
    user["calibration"]["targetBrightness"] = 120.29;
    user["calibration"]["values"][0] = 5.8;
    user["calibration"]["values"][1] = 0.29;
    user["correctionValues"][0] = -0.5;
    user["correctionValues"][1] = 6500.0;
    user["correctionValues"][2] = 123.456;
    user["gamma"] = 1.8;
    user["threshold"] = 1.999;
    file["user"] = user;
    return file;
}

// Export, import and export again give the same file, ten times over, for both data sets. (This
// needs decimal texts that round to their 11 characters: cut ones lose a digit on each pass.)
TEST_P(DatasetFileTest, BackupsRoundTripUnchanged) {
    Write("calibrated.json", CalibratedUserSet(Export("fresh.json")));
    EXPECT_RUN(Tool({"dataset", "import", "--factory", "--switch-mode", PathOf("calibrated.json")}), 0);

    nlohmann::json previous = Export("pass0.json");
    for (int pass = 1; pass <= 10; ++pass) {
        SCOPED_TRACE(pass);
        const ToolRun import = Tool(
            {"dataset", "import", "--factory", "--switch-mode", PathOf("pass" + std::to_string(pass - 1) + ".json")});
        EXPECT_RUN(import, 0);
        EXPECT_NE(import.out.find("Read back: every item equals the file."), std::string::npos) << import.out;
        const nlohmann::json next = Export("pass" + std::to_string(pass) + ".json");
        ASSERT_EQ(WithoutTime(next), WithoutTime(previous));
        previous = next;
    }
    const ToolRun diff = Tool({"dataset", "diff", PathOf("pass10.json")});
    EXPECT_RUN(diff, 0);
    EXPECT_NE(diff.out.find("data sets equal"), std::string::npos) << diff.out;
}

// A new unit's user calibration data has type 2, which cannot be written; its own backup still
// restores whole, since the unit already holds that calibration data.
TEST_P(DatasetFileTest, FreshUnitsBackupRestoresWhole) {
    const nlohmann::json fresh = Export("fresh.json");
    ASSERT_EQ(fresh["user"]["calibration"]["type"], 2);
    const ToolRun import = Tool({"--json", "dataset", "import", "--factory", "--switch-mode", PathOf("fresh.json")});
    EXPECT_RUN(import, 0);
    const nlohmann::json report = Parsed(import.out);
    EXPECT_EQ(report["equal"], true);
    EXPECT_EQ(report["differences"].size(), 0u);
    EXPECT_EQ(report["calibrationLeftAsIs"].size(), 0u);
    EXPECT_EQ(report["calibrationAlreadyEqual"], nlohmann::json::array({"user"}));
    const ToolRun text = Tool({"dataset", "import", PathOf("fresh.json")});
    EXPECT_RUN(text, 0);
    EXPECT_NE(text.out.find("Read back: every item equals the file."), std::string::npos) << text.out;
}

// Calibration data of type 2 that differs from the unit's is refused before anything is written;
// --skip-unwritable writes the rest and leaves it as the unit holds it, and says so.
TEST_P(DatasetFileTest, UnwritableCalibrationIsCheckedBeforeWriting) {
    Write("calibrated.json", CalibratedUserSet(Export("fresh.json")));
    EXPECT_RUN(Tool({"dataset", "import", PathOf("calibrated.json")}), 0);

    const size_t traced = Serial() ? simulator_->Out().size() : 0;
    const ToolRun refused = Tool({"dataset", "import", PathOf("fresh.json")});
    EXPECT_RUN(refused, 2);
    EXPECT_NE(refused.err.find("the user calibration data of " + PathOf("fresh.json") +
                               " has calibration type 2 (an unknown stored type), which the unit cannot take back"),
              std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find("nothing was written. Add --skip-unwritable"), std::string::npos) << refused.err;
    if (Serial()) {
        EXPECT_EQ(simulator_->Out().substr(traced).find(" write "), std::string::npos);
    }
    EXPECT_RUN(Tool({"dataset", "diff", PathOf("calibrated.json")}), 0);

    const ToolRun skipped = Tool({"--json", "dataset", "import", "--skip-unwritable", PathOf("fresh.json")});
    EXPECT_RUN(skipped, 0);
    const nlohmann::json report = Parsed(skipped.out);
    EXPECT_EQ(report["calibrationLeftAsIs"], nlohmann::json::array({"user"}));
    EXPECT_EQ(report["equal"], false);
    EXPECT_EQ(report["differences"].size(), 0u);
    // Everything but the calibration data is the file's now.
    const ToolRun diff = Tool({"--json", "dataset", "diff", PathOf("fresh.json")});
    EXPECT_RUN(diff, 8);
    const nlohmann::json differences = Parsed(diff.out)["differences"];
    for (const auto& difference : differences) {
        const std::string item = difference["item"];
        EXPECT_TRUE(item.starts_with("user calibration values") || item.starts_with("user target") ||
                    item == "user calibration type")
            << item;
    }
}

// Where an export may write: each target made as the case says, the tool's status and message,
// what is there afterwards, and no temporary file left beside it.
TEST_P(DatasetFileTest, ExportTargets) {
    const std::string folder = PathOf("targets");
    fs::create_directories(folder);
    const std::string existing = "{\"kept\": true}\n";
    const auto json = [](const std::string& path) {
        return nlohmann::json::parse(ReadWholeFile(path), nullptr, false).value("format", "");
    };
    const mode_t umaskNow = umask(0);
    umask(umaskNow);
    const struct {
        const char* name;
        std::function<std::string()> make;  // the path to give
        bool force;
        int status;
        const char* says;
        std::function<void(const std::string&)> after;
    } cases[] = {
        {"new file", [&] { return folder + "/new.json"; }, false, 0, "Wrote the factory and user data sets",
         [&](const std::string& path) {
             EXPECT_EQ(json(path), "vrdx4-dataset");
             EXPECT_EQ(fs::status(path).permissions(), static_cast<fs::perms>(0666 & ~umaskNow));
         }},
        {"existing file",
         [&] {
             std::ofstream(folder + "/old.json") << existing;
             return folder + "/old.json";
         },
         false, 2, "old.json exists; add --force to replace it",
         [&](const std::string& path) { EXPECT_EQ(ReadWholeFile(path), existing); }},
        {"existing file, --force",
         [&] {
             std::ofstream(folder + "/kept-mode.json") << existing;
             fs::permissions(folder + "/kept-mode.json", static_cast<fs::perms>(0640));
             return folder + "/kept-mode.json";
         },
         true, 0, "Wrote",
         [&](const std::string& path) {
             EXPECT_EQ(json(path), "vrdx4-dataset");
             EXPECT_EQ(fs::status(path).permissions(), static_cast<fs::perms>(0640));
         }},
        {"symlink to a file",
         [&] {
             std::ofstream(folder + "/linked.json") << existing;
             fs::create_symlink("linked.json", folder + "/link.json");
             return folder + "/link.json";
         },
         true, 0, "Wrote",
         [&](const std::string& path) {
             EXPECT_TRUE(fs::is_symlink(path));
             EXPECT_EQ(json(folder + "/linked.json"), "vrdx4-dataset");
         }},
        {"dangling symlink",
         [&] {
             fs::create_symlink("made.json", folder + "/dangling.json");
             return folder + "/dangling.json";
         },
         false, 0, "Wrote",
         [&](const std::string& path) {
             EXPECT_TRUE(fs::is_symlink(path));
             EXPECT_EQ(json(folder + "/made.json"), "vrdx4-dataset");
         }},
        {"FIFO",
         [&] {
             mkfifo((folder + "/fifo").c_str(), 0600);
             return folder + "/fifo";
         },
         true, 2, "fifo: it is a FIFO (named pipe), not a file; give a file name, or - for standard output",
         [](const std::string& path) { EXPECT_TRUE(fs::is_fifo(path)); }},
        {"device", [] { return std::string("/dev/null"); }, true, 2,
         "cannot write /dev/null: it is a device, not a file; give a file name, or - for standard output",
         [](const std::string&) {}},
        {"folder", [&] { return folder; }, true, 2, "it is a folder, not a file", [](const std::string&) {}},
        {"missing folder", [&] { return folder + "/none/x.json"; }, false, 2, "x.json: No such file or directory",
         [](const std::string&) {}},
        {"folder without write permission",
         [&] {
             fs::create_directories(folder + "/locked");
             fs::permissions(folder + "/locked", static_cast<fs::perms>(0500));
             return folder + "/locked/x.json";
         },
         false, 2, "locked/x.json: Permission denied", [](const std::string&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "folder without write permission" && geteuid() == 0) continue;  // root writes
        const std::string path = c.make();
        const size_t exchanges = Exchanges();
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::string> arguments = {"dataset", "export", path};
        if (c.force) arguments.insert(arguments.begin() + 2, "--force");
        const ToolRun run = Tool(arguments);
        EXPECT_RUN(run, c.status);
        EXPECT_NE((c.status == 0 ? run.out : run.err).find(c.says), std::string::npos) << run.out << run.err;
        c.after(path);
        if (c.status != 0) {
            // Refused before the unit is reached, at once.
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
            EXPECT_EQ(Exchanges(), exchanges);
        }
        for (const auto& entry : fs::directory_iterator(folder)) {
            EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
        }
    }
    if (fs::exists(folder + "/locked")) fs::permissions(folder + "/locked", static_cast<fs::perms>(0700));
}

// "-" is standard output for an export, standard input for an import and a diff.
TEST_P(DatasetFileTest, StandardStreams) {
    const ToolRun exported = Tool({"dataset", "export", "-"});
    EXPECT_RUN(exported, 0);
    nlohmann::json file = Parsed(exported.out);
    EXPECT_EQ(file["format"], "vrdx4-dataset");
    Write("stdout.json", file);

    const ToolRun diff = Tool({"dataset", "diff", "-"}, PathOf("stdout.json"));
    EXPECT_RUN(diff, 0);
    EXPECT_NE(diff.out.find("equal standard input"), std::string::npos) << diff.out;

    file["user"]["description"] = "from a pipe";
    Write("changed.json", file);
    const ToolRun import = Tool({"dataset", "import", "-"}, PathOf("changed.json"));
    EXPECT_RUN(import, 0);
    EXPECT_NE(import.out.find("of standard input"), std::string::npos) << import.out;
    EXPECT_RUN(Tool({"dataset", "diff", PathOf("changed.json")}), 0);
}

// A file of 1 MiB is read; one byte more is refused unread, from a file or from standard input,
// and nothing is written.
TEST_P(DatasetFileTest, InputOver1MiBIsRefused) {
    nlohmann::json file = Export("fresh.json");
    file["user"]["description"] = "too large";
    const std::string text = file.dump(2);
    ASSERT_LT(text.size(), kLargestInput);
    std::ofstream(PathOf("largest.json")) << text << std::string(kLargestInput - text.size(), ' ');
    std::ofstream(PathOf("larger.json")) << text << std::string(kLargestInput + 1 - text.size(), ' ');
    ASSERT_EQ(fs::file_size(PathOf("larger.json")), kLargestInput + 1);

    EXPECT_RUN(Tool({"dataset", "diff", PathOf("largest.json")}), 8);  // read and compared
    const size_t exchanges = Exchanges();
    for (const std::string input : {"file", "standard input"}) {
        SCOPED_TRACE(input);
        const ToolRun refused = input == "file" ? Tool({"dataset", "import", PathOf("larger.json")})
                                                : Tool({"dataset", "import", "-"}, PathOf("larger.json"));
        EXPECT_RUN(refused, 2);
        EXPECT_NE(refused.err.find("is larger than 1 MiB"), std::string::npos) << refused.err;
    }
    EXPECT_EQ(Exchanges(), exchanges);
    EXPECT_RUN(Tool({"dataset", "diff", PathOf("fresh.json")}), 0);
}

// A unit that never answers the read of the user calibration data, so that an export can be
// interrupted while it reads.
class StalledUnitTest : public DatasetFileTest {
protected:
    std::vector<std::string> SimulatorOptions() const override {
        return {"--no-pacing", "--fault", "no-reply@ff14:94:read"};
    }
};

// The temporary file an export makes before it reads the unit goes when the export is stopped at
// once: the first signal waits for the read that runs, the second ends the run.
TEST_P(StalledUnitTest, InterruptedExportLeavesNoTemporaryFile) {
    const std::string folder = PathOf("interrupted");
    fs::create_directories(folder);
    vrdx4::test::ChildProcess tool(VRDX4CTL, ToolArguments({"dataset", "export", folder + "/x.json"}),
                                   ToolEnvironment());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (fs::is_empty(folder) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(fs::is_empty(folder)) << "no temporary file was made";
    std::this_thread::sleep_for(std::chrono::seconds(1));  // into the read that gets no reply
    tool.Signal(SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    tool.Signal(SIGTERM);
    EXPECT_EQ(tool.Wait(std::chrono::seconds(10)), 143) << tool.Err();
    EXPECT_NE(tool.Err().find("stopped at once"), std::string::npos) << tool.Err();
    EXPECT_TRUE(fs::is_empty(folder)) << fs::directory_iterator(folder)->path();
}

INSTANTIATE_TEST_SUITE_P(Serial, StalledUnitTest, ::testing::Values(true), [](const auto&) { return "Serial"; });

INSTANTIATE_TEST_SUITE_P(Transports, DatasetFileTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Serial" : "Monitor"; });

}  // namespace
