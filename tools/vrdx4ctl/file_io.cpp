/*
 * Reads a whole input up to a size limit, and writes an output so that its name never shows a
 * half-written file. The OutputFile constructor checks the target and opens a temporary file
 * beside it, so most refusals come before there is any text to write; Commit fills it, syncs it
 * and renames it over the target. Until that rename the temporary is in a shared pending set,
 * which the destructor or an exit handler clears from the disk.
 */
#include "file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

#include <fmt/format.h>

#include "context.h"
#include "terminal_output.h"

namespace vrdx4ctl {
namespace {

constexpr int kLargestSymlinkChain = 40;
constexpr int kStandardInput = 0;
constexpr int kStandardError = 2;

// The error is passed in by value, since errno could change while the message is being built.
[[noreturn]] void FailOn(const char* verb, const std::string& name, int error) {
    throw CommandError(kExitUsage, fmt::format("cannot {} {}: {}", verb, name, std::strerror(error)), std::nullopt,
                       "file");
}

// Closes a descriptor of the tool's own when it goes.
class OwnedFd {
public:
    explicit OwnedFd(int fd) : fd_(fd) {}
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;
    ~OwnedFd() {
        // Standard input is only borrowed, so descriptors 0 to 2 stay open; the test also passes
        // over the -1 of a failed open.
        if (fd_ > kStandardError) close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

// The file a path names once its symlinks are followed; a dangling one gives the path it points to.
std::string FollowSymlinks(const std::string& path, const std::string& name) {
    // Renaming onto a symlink would replace the link itself, so the file behind it is found first.
    // If out.json links to data/a.json, the result is data/a.json.
    std::filesystem::path target = path;
    for (int hops = 0;; ++hops) {
        struct stat status {};
        if (lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return target.string();
        if (hops == kLargestSymlinkChain) FailOn("write", name, ELOOP);
        std::error_code error;
        const std::filesystem::path link = std::filesystem::read_symlink(target, error);
        if (error) FailOn("write", name, error.value());
        // A relative link counts from the folder that holds the link, not from the working
        // directory.
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
}

// What a file of this kind is, for the refusal; nullptr for a regular file.
const char* NotAFile(mode_t mode) {
    if (S_ISREG(mode)) return nullptr;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISDIR(mode)) return "a folder";
    return "not a regular file";
}

// Temporary files not yet renamed. A run stopped at once ends through exit() or quick_exit() on
// the signal thread, which unwinds no stack, so they are removed by an exit handler as well.
struct PendingTemporaries {
    std::mutex mutex;
    std::set<std::string> paths;
};

void RemovePendingTemporaries();

PendingTemporaries& Pending() {
    static PendingTemporaries pending;
    // Registered after pending is constructed and only once. Exit handlers run in reverse order,
    // so the removal runs before pending is destroyed.
    static const bool removedAtExit =
        std::atexit(RemovePendingTemporaries) == 0 && std::at_quick_exit(RemovePendingTemporaries) == 0;
    (void)removedAtExit;
    return pending;
}

void RemovePendingTemporaries() {
    PendingTemporaries& all = Pending();
    const std::lock_guard lock(all.mutex);
    for (const auto& path : all.paths) unlink(path.c_str());
}

void SetPending(const std::string& path, bool pending) {
    PendingTemporaries& all = Pending();
    const std::lock_guard lock(all.mutex);
    if (pending) {
        all.paths.insert(path);
    } else {
        all.paths.erase(path);
    }
}

CommandError Exists(const std::string& path) {
    return CommandError(kExitUsage, fmt::format("{} exists; add --force to replace it", path), std::nullopt, "file");
}

mode_t NewFileMode() {
    // umask can only be read by setting it; the tool sets it back at once.
    const mode_t mask = umask(0);
    umask(mask);
    // With a umask of 022 this gives 0644, what an ordinary newly created file would get.
    return 0666 & ~mask;
}

// Renames without replacing a file that appeared meanwhile, where the file system can.
int RenameNew(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These two errors mean that the flag is not supported here, and only then does the plain
    // rename, which would replace a file, take over. EEXIST goes back to the caller.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

int WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        // write may take only part of the text; the loop goes on with the rest.
        text.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

std::string InputName(const std::string& path) { return path == kStandardStream ? "standard input" : path; }

std::string ReadInputText(const std::string& path, size_t largest) {
    const std::string name = InputName(path);
    const bool standardInput = path == kStandardStream;
    const OwnedFd fd(standardInput ? kStandardInput : open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) FailOn("read", name, errno);
    std::string text;
    std::array<char, 64 * 1024> buffer;
    while (text.size() <= largest) {
        // Asks for at most one byte beyond the limit, enough to tell too large from just fitting.
        // With a limit of 10, 11 bytes end the loop and are refused, while 10 bytes are read on to
        // the end of input and accepted.
        const size_t wanted = std::min(buffer.size(), largest + 1 - text.size());
        const ssize_t got = read(fd.get(), buffer.data(), wanted);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) FailOn("read", name, errno);
        if (got == 0) break;
        text.append(buffer.data(), static_cast<size_t>(got));
    }
    if (text.size() > largest) {
        constexpr size_t kMiB = 1024 * 1024;
        const std::string size =
            largest % kMiB == 0 ? fmt::format("{} MiB", largest / kMiB) : fmt::format("{} bytes", largest);
        throw CommandError(kExitUsage,
                           fmt::format("{} is larger than {}, more than any data-set file; it was "
                                       "refused unread",
                                       name, size),
                           std::nullopt, "file");
    }
    return text;
}

OutputFile::OutputFile(const std::string& path, bool replace) : path_(path), replace_(replace) {
    if (IsStandardOutput()) return;
    target_ = FollowSymlinks(path, path);
    mode_t mode = NewFileMode();
    struct stat status {};
    if (stat(target_.c_str(), &status) == 0) {
        if (const char* kind = NotAFile(status.st_mode)) {
            throw CommandError(kExitUsage,
                               fmt::format("cannot write {}: it is {}, not a file; give a file name, or {} for "
                                           "standard output",
                                           path, kind, kStandardStream),
                               std::nullopt, "file");
        }
        if (!replace) throw Exists(path);
        // A replaced file's permission bits are carried over to the new one.
        mode = status.st_mode & 07777;
    } else if (errno != ENOENT) {
        Fail(errno);
    }
    folder_ = std::filesystem::path(target_).parent_path().string();
    if (folder_.empty()) folder_ = ".";
    // The temporary lies in the target's own folder because rename cannot cross file systems. For
    // report.json the pattern is ./.report.json.XXXXXX, and mkostemp puts the real name in place
    // of the Xs.
    std::string pattern =
        (std::filesystem::path(folder_) / ("." + std::filesystem::path(target_).filename().string() + ".XXXXXX"))
            .string();
    fd_ = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) Fail(errno);
    temporary_ = pattern;
    SetPending(temporary_, true);
    // mkostemp creates the file with mode 0600, so the wanted mode is set here. A throw from a
    // constructor skips the destructor; the exit handler then removes the file, as it is already
    // pending.
    if (fchmod(fd_, mode) != 0) Fail(errno);
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) close(fd_);
    if (temporary_.empty()) return;
    unlink(temporary_.c_str());
    SetPending(temporary_, false);
}

void OutputFile::Fail(int error) const { FailOn("write", path_, error); }

void OutputFile::Commit(const std::string& text) {
    if (IsStandardOutput()) {
        terminal::Out(text);
        return;
    }
    if (const int error = WriteAll(fd_, text)) Fail(error);
    // Synced before the rename, or a crash could leave the target's name on a file whose data
    // never reached the disk.
    if (fsync(fd_) != 0) Fail(errno);
    const int fd = fd_;
    // Cleared before close, so that the destructor does not close the same number again when close
    // reports an error.
    fd_ = -1;
    if (close(fd) != 0) Fail(errno);
    if (replace_) {
        if (std::rename(temporary_.c_str(), target_.c_str()) != 0) Fail(errno);
    } else if (const int error = RenameNew(temporary_, target_)) {
        // Another file took the name after the constructor's check; it is left as it is.
        if (error == EEXIST) throw Exists(path_);
        Fail(error);
    }
    SetPending(temporary_, false);
    // An empty name tells the destructor that nothing is left to remove.
    temporary_.clear();
    // The rename itself lasts once the folder is synced; a failure here leaves a whole file either way.
    const OwnedFd folder(open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0) fsync(folder.get());
}

}  // namespace vrdx4ctl
