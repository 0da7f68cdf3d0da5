#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace vrdx4::test {

// A whole file, or "" when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// The test's own environment without the variables of the stand-in platform libraries, then
// `extra` ("NAME=value" each).
std::vector<std::string> CleanEnvironment(const std::vector<std::string>& extra);

// A program started by a test, its standard output and error going to files of its own.
class ChildProcess {
public:
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();  // kills a child that still runs

    bool started() const { return pid_ > 0; }
    // Waits for the end (killing the child after `limit`); the exit status, or 128 + the signal.
    int Wait(std::chrono::milliseconds limit = std::chrono::seconds(60));
    void Signal(int signal) const;
    std::string Out() const;
    std::string Err() const;
    // Waits until the output holds `text`, at most `limit`.
    bool WaitForOutput(const std::string& text, std::chrono::milliseconds limit) const;

private:
    pid_t pid_ = -1;
    int status_ = -1;
    std::string outPath_;
    std::string errPath_;
};

// The path that a "export LIBSERIAL_PORT<port>=PATH" line of the simulator's output names, or "".
std::string ExportedPath(const std::string& output, int port);

}  // namespace vrdx4::test
