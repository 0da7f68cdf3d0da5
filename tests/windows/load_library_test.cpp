// Loads libVRDX4.dll the way a host application does: LoadLibrary, exports by ordinal, FreeLibrary.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

struct Export {
    std::string name;
    WORD ordinal;
};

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

std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string text; std::getline(file, text);) lines.push_back(text);
    return lines;
}

FARPROC ByOrdinal(HMODULE module, WORD ordinal) { return GetProcAddress(module, MAKEINTRESOURCEA(ordinal)); }

class LoadLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        char directory[MAX_PATH];
        ASSERT_NE(GetTempPathA(MAX_PATH, directory), 0u);
        trace_ = std::string(directory) + "vrdx4_mctrl_trace.txt";
        DeleteFileA(trace_.c_str());
        SetEnvironmentVariableA("LIBMCTRL_SIMULATE", "unit");
        SetEnvironmentVariableA("LIBMCTRL_TRACE", trace_.c_str());
        module_ = LoadLibraryA("libVRDX4.dll");
        ASSERT_NE(module_, nullptr) << GetLastError();
    }
    void TearDown() override {
        if (module_ != nullptr) FreeLibrary(module_);
        SetEnvironmentVariableA("LIBMCTRL_SIMULATE", nullptr);
        SetEnvironmentVariableA("LIBMCTRL_TRACE", nullptr);
        DeleteFileA(trace_.c_str());
    }
    void Unload() {
        ASSERT_TRUE(FreeLibrary(module_));
        module_ = nullptr;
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

TEST_F(LoadLibraryTest, UnloadReleasesTheMonitorListLast) {
    Unload();
    const auto trace = Lines(trace_);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back(), "DvReleaseEx 2 -> 0");
}

}  // namespace
