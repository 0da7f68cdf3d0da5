// Loads libVRDX4.dll the way a host application does: LoadLibrary, exports by ordinal, FreeLibrary.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

struct Export {
    std::string name;
    WORD ordinal;
};

// Collects the lines of the form "name @number", so a line such as "VRDX4_GetControl @103" yields
// that name with ordinal 103. Headings, blank lines and entries with anything after the number are
// skipped. A file that can't be opened gives an empty list, which the caller has to reject.
std::vector<Export> ExportsOfDefFile() {
    std::vector<Export> exports;
    std::ifstream def(VRDX4_DEF_FILE);
    const std::regex line(R"(^\s*(\w+)\s+@(\d+)\s*$)");
    for (std::string text; std::getline(def, text);) {
        if (std::smatch match; std::regex_match(text, match, line)) {
            exports.push_back({match[1], static_cast<WORD>(std::stoi(match[2]))});
        }
    }
    return exports;
}

// Opens the file anew on each call, so it sees what the library has written so far. A missing file
// counts as having no lines.
std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string text; std::getline(file, text);) lines.push_back(text);
    return lines;
}

// GetProcAddress takes an ordinal in place of a name when it is packed into the low word of the
// pointer, which is what the macro does.
FARPROC ByOrdinal(HMODULE module, WORD ordinal) { return GetProcAddress(module, MAKEINTRESOURCEA(ordinal)); }

// Function must match the export's real signature and calling convention, as the cast checks
// neither. An ordinal that doesn't resolve gives a null pointer.
template <class Function>
Function ExportAt(HMODULE module, WORD ordinal) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(ByOrdinal(module, ordinal)));
}

using OneArgument = int32_t(__stdcall*)(int32_t);
using GetControl = int32_t(__stdcall*)(int32_t, int32_t*);

constexpr int32_t kFirstMonitorDevice = 0x100;
constexpr int32_t kFirstRegisteredHandle = 1000;
constexpr WORD kRegisterHandle = 2004;
constexpr WORD kGetControl = 103;

// Registers the simulated unit and takes control of it, by ordinal; returns the PIN.
int32_t RegisterAndTakeControl(HMODULE module) {
    // EXPECT rather than ASSERT, since the ASSERT macros can't be used in a function that returns
    // a value. After a failure the PIN can stay 0, which callers take as no control.
    EXPECT_EQ(ExportAt<OneArgument>(module, kRegisterHandle)(kFirstMonitorDevice), 0);
    int32_t pin = 0;
    EXPECT_EQ(ExportAt<GetControl>(module, kGetControl)(kFirstRegisteredHandle, &pin), 0);
    return pin;
}

// Formats the PIN as the trace does, high byte first: 0x1234 becomes "12 34".
std::string Hex(int32_t pin) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X %02X", (pin >> 8) & 0xFF, pin & 0xFF);
    return text;
}

// The trace has one fixed path in the temporary directory, so tests using this fixture must not
// run at the same time.
class LoadLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        char directory[MAX_PATH];
        ASSERT_NE(GetTempPathA(MAX_PATH, directory), 0u);
        trace_ = std::string(directory) + "vrdx4_mctrl_trace.txt";
        DeleteFileA(trace_.c_str());
        // Both variables have to be set before the library is loaded, and a child process inherits
        // them.
        SetEnvironmentVariableA("LIBMCTRL_SIMULATE", "unit");
        SetEnvironmentVariableA("LIBMCTRL_TRACE", trace_.c_str());
        module_ = LoadLibraryA("libVRDX4.dll");
        ASSERT_NE(module_, nullptr) << GetLastError();
    }
    void TearDown() override {
        // Unloading still writes to the trace, so it comes before the file is deleted.
        if (module_ != nullptr) FreeLibrary(module_);
        SetEnvironmentVariableA("LIBMCTRL_SIMULATE", nullptr);
        SetEnvironmentVariableA("LIBMCTRL_TRACE", nullptr);
        DeleteFileA(trace_.c_str());
    }
    void Unload() {
        ASSERT_TRUE(FreeLibrary(module_));
        // Keeps TearDown from freeing the module a second time.
        module_ = nullptr;
        // A null handle shows that the library has really left the process, not just lost one
        // reference.
        EXPECT_EQ(GetModuleHandleA("libVRDX4.dll"), nullptr);
    }

    HMODULE module_ = nullptr;
    std::string trace_;
};

TEST_F(LoadLibraryTest, EveryExportResolvesByNameAndByItsOrdinal) {
    const auto exports = ExportsOfDefFile();
    ASSERT_FALSE(exports.empty());
    for (const Export& entry : exports) {
        SCOPED_TRACE(entry.name);
        const FARPROC byName = GetProcAddress(module_, entry.name.c_str());
        EXPECT_NE(byName, nullptr);
        EXPECT_EQ(ByOrdinal(module_, entry.ordinal), byName);
    }
}

TEST_F(LoadLibraryTest, CallsByOrdinal) {
    using Version = int32_t(__stdcall*)();
    using CommunicationPath = int32_t(__stdcall*)(int32_t);
    const auto version = reinterpret_cast<Version>(reinterpret_cast<void*>(ByOrdinal(module_, 100)));
    const auto path = reinterpret_cast<CommunicationPath>(reinterpret_cast<void*>(ByOrdinal(module_, 102)));
    ASSERT_NE(version, nullptr);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(version(), 0x01000009);
    EXPECT_EQ(path(0), 3);
    EXPECT_EQ(path(-1), 3);
}

TEST_F(LoadLibraryTest, UnloadGivesControlBackThenReleasesTheMonitorList) {
    const int32_t pin = RegisterAndTakeControl(module_);
    ASSERT_NE(pin, 0);
    // Index of the first line the unload will write; the size check below asks for at least two
    // new lines.
    const size_t before = Lines(trace_).size();
    Unload();
    const auto trace = Lines(trace_);
    ASSERT_GT(trace.size(), before + 1);
    // 256 is the device 0x100 and 65296 is 0xff10, both printed in decimal.
    EXPECT_EQ(trace[before], "DvSetFeatureArray 256 65296 8 " + Hex(pin) + " -> 0");
    EXPECT_EQ(trace.back(), "DvReleaseEx 2 -> 0");
}

// A process that ends without unloading the library gives the PIN back at its exit, and the exit
// neither hangs nor releases the monitor list.
TEST_F(LoadLibraryTest, ProcessExitGivesControlBack) {
    char self[MAX_PATH];
    ASSERT_NE(GetModuleFileNameA(nullptr, self, MAX_PATH), 0u);
    // The path is quoted because it may contain spaces.
    std::string command = std::string("\"") + self + "\" --exit-holding-control";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(
        CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    // The time limit turns a hang at exit into a test failure.
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 20000), WAIT_OBJECT_0);
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // 7 comes only from the child's ExitProcess call; a failed load or a missing PIN returns 1.
    EXPECT_EQ(exitCode, 7u);

    const auto trace = Lines(trace_);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back(), "DvSetFeatureArray 256 65296 8 12 34 -> 0");
    for (const auto& line : trace) EXPECT_EQ(line.find("DvReleaseEx"), std::string::npos) << line;
}

}  // namespace

// The child of ProcessExitSkipsTheUnloadSteps: loads the library, takes control, and exits.
int main(int argc, char** argv) {
    // Handled before GoogleTest starts, so the child runs no tests.
    if (argc == 2 && std::string(argv[1]) == "--exit-holding-control") {
        HMODULE module = LoadLibraryA("libVRDX4.dll");
        if (module == nullptr || RegisterAndTakeControl(module) == 0) return 1;
        // Exits with the library still loaded and control held, so any give-back must come from
        // the library's own process-exit handling.
        ExitProcess(7);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
