/*
 * Limits which serial ports are searched and explains why a named one cannot be used. The
 * LIBSERIAL_PORT variables are the shared state: SearchOnlyNamedPorts fills those of unnamed ports
 * with a path that cannot be opened, and CheckNamedPorts later reads them back, skips that path
 * and probes the others. The notes are then reduced to one text and one exit status.
 */
#include "port_check.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>

#include <fmt/format.h>

namespace vrdx4ctl {
namespace {

constexpr int kPortCount = 5;
// Below a file, so that opening it fails at once (ENOTDIR).
constexpr const char* kNotSearched = "/dev/null/not-searched";

// Whether a descriptor of this process other than `except` is open on the file `device`.
bool OpenHere(const struct stat& device, int except) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const std::string name = entry.path().filename().string();
        // The probe's own descriptor is open on the device too and would always match.
        if (name == std::to_string(except)) continue;
        struct stat other {};
        // stat follows the link to the open file, and device and inode identify it whatever path
        // it was opened by.
        if (::stat(entry.path().c_str(), &other) == 0 && other.st_dev == device.st_dev && other.st_ino == device.st_ino)
            return true;
    }
    return false;
}

// What stops the serial library from opening path, or nothing.
std::optional<std::string> Problem(const std::string& path, bool& held) {
    held = false;
    // O_NONBLOCK avoids waiting for a carrier, and O_NOCTTY keeps the port from becoming the
    // controlling terminal.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) return "does not exist";
        if (error == EACCES || error == EPERM)
            return ": permission denied; add yourself to the group that owns it (often dialout: "
                   "'sudo usermod -aG dialout $USER', then log in again)";
        if (error == EBUSY) {
            held = true;
            return "is in use by another program";
        }
        return std::string(": cannot be opened: ") + std::strerror(error);
    }
    std::optional<std::string> problem;
    struct stat device {};
    if (!::isatty(fd)) {
        problem = "is not a serial port";
    } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool ours = ::fstat(fd, &device) == 0 && OpenHere(device, fd);
        if (!ours) {
            held = true;
            problem = "is in use by another program";
        }
    }
    ::close(fd);  // and its lock with it
    return problem;
}

}  // namespace

void SearchOnlyNamedPorts(const std::vector<std::string>& ports) {
    for (int port = 0; port < kPortCount; ++port) {
        // The "=" belongs to the match: "1=" accepts "1=/dev/ttyUSB0" but not an entry for port
        // 11.
        const std::string number = std::to_string(port) + "=";
        const bool named = std::any_of(ports.begin(), ports.end(), [&](const std::string& given) { return given.starts_with(number); });
        if (!named) setenv(fmt::format("LIBSERIAL_PORT{}", port).c_str(), kNotSearched, 1);
    }
}

std::vector<PortNote> CheckNamedPorts() {
    std::vector<PortNote> notes;
    for (int port = 0; port < kPortCount; ++port) {
        const char* named = std::getenv(fmt::format("LIBSERIAL_PORT{}", port).c_str());
        if (named == nullptr || *named == '\0' || std::string_view(named) == kNotSearched) continue;
        bool held = false;
        const auto problem = Problem(named, held);
        if (!problem) continue;
        // A problem starting with a colon joins directly, as in "port 1 (/dev/ttyUSB0): permission
        // denied"; others need a space.
        const std::string separator = problem->front() == ':' ? "" : " ";
        notes.push_back({port, named, fmt::format("port {} ({}){}{}", port, named, separator, *problem),
                         held ? kExitBusy : kExitNoUnit});
    }
    return notes;
}

std::string PortNotesText(const std::vector<PortNote>& notes) {
    std::string text;
    for (const PortNote& note : notes) text += (text.empty() ? "" : "; ") + note.message;
    return text + ".";
}

// One busy port outweighs any number of missing ones.
ExitStatus PortNotesStatus(const std::vector<PortNote>& notes) {
    for (const PortNote& note : notes)
        if (note.status == kExitBusy) return kExitBusy;
    return kExitNoUnit;
}

}  // namespace vrdx4ctl
