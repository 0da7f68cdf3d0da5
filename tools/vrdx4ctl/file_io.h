#pragma once

// The tool's own files: an input read whole with a limit, and an output that replaces its target
// at once or not at all. "-" names standard input or output. Failures throw a CommandError
// (kExitUsage) that says why.
#include <cstddef>
#include <string>
#include <string_view>

namespace vrdx4ctl {

inline constexpr const char* kStandardStream = "-";

// Writes all of text to fd; the errno of a failure, else 0.
int WriteAll(int fd, std::string_view text);

// "standard input" for "-", else the path.
std::string InputName(const std::string& path);

// The whole text of the file (or of standard input), refused unread beyond `largest` bytes.
std::string ReadInputText(const std::string& path, size_t largest);

// An output file made ready before its text exists: the target is checked (a symlink is followed
// to the file it names, even one not there yet; devices, FIFOs, sockets and folders are refused; an
// existing file only with `replace`) and a temporary file is created in the target's folder. Commit
// writes, syncs and renames it over the target; without a commit the temporary file is removed.
class OutputFile {
public:
    OutputFile(const std::string& path, bool replace);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    bool IsStandardOutput() const { return path_ == kStandardStream; }
    void Commit(const std::string& text);

private:
    [[noreturn]] void Fail(int error) const;

    std::string path_;       // as given, for messages
    std::string target_;     // the file that is replaced
    std::string folder_;     // target_'s
    std::string temporary_;  // beside target_
    bool replace_;
    int fd_ = -1;
};

}  // namespace vrdx4ctl
