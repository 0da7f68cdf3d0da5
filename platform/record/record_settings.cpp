/*
 * Gathers what a recorder has to know about its surroundings: library file names and locations,
 * serial device paths, clocks and a description of the system. TraceHeader combines the port,
 * system and time functions into the header of a trace, while the library paths are handed in by
 * its caller. Nothing is cached, so each call reads the environment or the system anew.
 */
#include "record_settings.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <sstream>

#include "common/environment.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/utsname.h>
#endif

namespace record {
namespace {

constexpr int kPortCount = 5;

// The device each port number opens, as the serial stand-in maps it.
std::string PortPath(int port) {
    // For port 3 the variable is LIBSERIAL_PORT3; a non-empty value replaces the platform's
    // default name.
    const std::string path = platform::EnvironmentValue(("LIBSERIAL_PORT" + std::to_string(port)).c_str());
    if (!path.empty()) return path;
#if defined(_WIN32)
    // COM names start at 1, so port 0 is COM1, whereas the ttyS names below start at 0.
    return "COM" + std::to_string(port + 1);
#else
    return "/dev/ttyS" + std::to_string(port);
#endif
}

}  // namespace

const char* FileName(Library library) {
#if defined(_WIN32)
    return library == Library::Mctrl ? "libmctrl.dll" : "libSerial.dll";
#else
    return library == Library::Mctrl ? "libmctrl.so" : "libSerial.so";
#endif
}

const char* VariableFor(Library library) { return library == Library::Mctrl ? kMctrlVariable : kSerialVariable; }

std::string DefaultLibraryPath(Library library, const std::string& recorderFolder) {
    namespace fs = std::filesystem;
    // The error_code overloads keep file system failures from throwing; the code itself is not
    // examined.
    std::error_code error;
    const fs::path own = fs::weakly_canonical(recorderFolder, error);
#if defined(_WIN32)
    const fs::path name(FileName(library));
    // Gives libmctrl-real.dll or libSerial-real.dll beside the recorder.
    return (own / (name.stem().string() + "-real" + name.extension().string())).string();
#else
    std::stringstream path(platform::EnvironmentValue("LD_LIBRARY_PATH"));
    for (std::string folder; std::getline(path, folder, ':');) {
        // The recorder's own folder is passed over so that a library of the same name there is not
        // chosen. Comparing canonical paths recognises it through symbolic links too.
        if (folder.empty() || fs::weakly_canonical(folder, error) == own) continue;
        const fs::path candidate = fs::path(folder) / FileName(library);
        if (fs::exists(candidate, error)) return fs::absolute(candidate, error).string();
    }
    // This fallback in the parent folder is returned without checking that the file exists.
    return (own.parent_path() / FileName(library)).string();
#endif
}

// The steady clock has no fixed starting point, so only differences between two values mean
// anything; UtcNowText gives the calendar time.
int64_t MonotonicNowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string UtcNowText() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
#if defined(_WIN32)
    gmtime_s(&utc, &now);
#else
    gmtime_r(&now, &utc);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string OsText() {
#if defined(_WIN32)
    // The pointer size tells the width of this process: a 32-bit process on 64-bit Windows reports
    // x86.
    return sizeof(void*) == 8 ? "Windows x86_64" : "Windows x86";
#else
    utsname name{};
    if (uname(&name) != 0) return "unknown";
    return std::string(name.sysname) + " " + name.release + " " + name.machine;
#endif
}

nlohmann::ordered_json TraceHeader(const std::string& mctrlPath, const std::string& serialPath, bool redacted) {
    // Starting from an explicit object and using ordered_json keeps the keys in the order they are
    // added, "0" to "4".
    nlohmann::ordered_json ports = nlohmann::ordered_json::object();
    for (int port = 0; port < kPortCount; ++port) ports[std::to_string(port)] = PortPath(port);
    return {{"format", "vrdx4-trace"},
            {"version", 1},
            {"recorder", VRDX4_RECORDER_VERSION},
            {"os", OsText()},
            {"started", UtcNowText()},
            {"redacted", redacted},
            {"libraries",
             {{"mctrl", {{"path", mctrlPath}, {"version", nullptr}}},
              {"serial", {{"path", serialPath}, {"version", nullptr}}}}},
            {"ports", ports}};
}

}  // namespace record
