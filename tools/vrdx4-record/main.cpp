// vrdx4-record: runs a host program with the recording stand-ins of libmctrl and libSerial first
// on its library path, so that every call it makes into them lands in a trace.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "record_settings.h"

namespace {

namespace fs = std::filesystem;

// The recording libraries: installed under the program's prefix (bin/..), else where the build made them.
fs::path RecorderFolder() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    const fs::path installed = self.parent_path().parent_path() / VRDX4_RECORD_INSTALLED_FOLDER;
    if (!error && fs::exists(installed / "libmctrl.so", error)) return installed;
    return VRDX4_RECORD_BUILD_FOLDER;
}

std::string RealLibrary(record::Library library, const std::string& given, const fs::path& folder) {
    return given.empty() ? record::DefaultLibraryPath(library, folder.string()) : fs::absolute(given).string();
}

bool WriteHeader(const std::string& trace, const std::string& mctrl, const std::string& serial, bool redact) {
    const int fd = ::open(trace.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const std::string line = record::TraceHeader(mctrl, serial, redact).dump() + "\n";
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    return ::close(fd) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Runs COMMAND with recording stand-ins of libmctrl and libSerial and writes every call it makes "
                 "into them to TRACE, one JSON object a line (docs/trace-format.md).",
                 "vrdx4-record"};
    std::string trace;
    std::string mctrl;
    std::string serial;
    bool redact = false;
    std::vector<std::string> command;
    app.add_option("-o,--output", trace, "The trace file (replaced)")->required();
    app.add_option("--mctrl", mctrl, "The real libmctrl (default: the next libmctrl.so on the library path)");
    app.add_option("--serial", serial, "The real libSerial (default: the next libSerial.so on the library path)");
    app.add_flag("--redact", redact, "Replace serial numbers and PINs by placeholders");
    app.add_option("command", command, "The host program and its arguments, after --")->required();
    CLI11_PARSE(app, argc, argv);

    const fs::path folder = RecorderFolder();
    const std::string mctrlPath = RealLibrary(record::Library::Mctrl, mctrl, folder);
    const std::string serialPath = RealLibrary(record::Library::Serial, serial, folder);
    for (const std::string& path : {mctrlPath, serialPath}) {
        std::error_code error;
        if (!fs::is_regular_file(path, error)) {
            std::fprintf(stderr, "vrdx4-record: no platform library at %s\n", path.c_str());
            return 2;
        }
    }
    if (!WriteHeader(trace, mctrlPath, serialPath, redact)) {
        std::fprintf(stderr, "vrdx4-record: cannot write %s\n", trace.c_str());
        return 2;
    }

    const char* libraryPath = std::getenv("LD_LIBRARY_PATH");
    const std::string recorderFirst =
        folder.string() + (libraryPath && *libraryPath ? ":" + std::string(libraryPath) : std::string());
    ::setenv("LD_LIBRARY_PATH", recorderFirst.c_str(), 1);
    ::setenv(record::kTraceVariable, fs::absolute(trace).c_str(), 1);
    ::setenv(record::kMctrlVariable, mctrlPath.c_str(), 1);
    ::setenv(record::kSerialVariable, serialPath.c_str(), 1);
    ::setenv(record::kRedactVariable, redact ? "1" : "0", 1);
    ::setenv(record::kStartVariable, std::to_string(record::MonotonicNowNs()).c_str(), 1);

    // The host takes this process's place: its exit status and signals are the recorder's.
    std::vector<char*> arguments;
    for (std::string& argument : command) arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    ::execvp(arguments[0], arguments.data());
    std::fprintf(stderr, "vrdx4-record: cannot run %s\n", arguments[0]);
    return 127;
}
