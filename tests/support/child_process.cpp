/*
 * Runs a program as a child process whose output goes to two temporary files, which can be read
 * while it still runs. The constructor starts it, Wait collects its exit status, and the
 * destructor kills and reaps a child not yet waited for before it removes the files. A pid_ above
 * zero with a status_ of -1 marks a child that may still be signalled.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace vrdx4::test {
namespace {

// The process id keeps test programs that run side by side apart, and the counter keeps the files
// within one program apart.
std::string TempPath(const char* what) {
    static std::atomic<int> made{0};
    const char* directory = std::getenv("TMPDIR");
    return std::string(directory != nullptr ? directory : "/tmp") + "/vrdx4-child-" + std::to_string(getpid()) + "-" +
           std::to_string(made++) + "-" + what;
}

}  // namespace

std::string ReadWholeFile(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> CleanEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The extra variables are added after it and may carry these prefixes.
        if (variable.rfind("LIBSERIAL_", 0) != 0 && variable.rfind("LIBMCTRL_", 0) != 0) {
            environment.push_back(variable);
        }
    }
    environment.insert(environment.end(), extra.begin(), extra.end());
    return environment;
}

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment)
    : outPath_(TempPath("out")), errPath_(TempPath("err")) {
    std::vector<std::string> all{program};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of the vector, which must neither grow nor go away
    // before the spawn.
    for (auto& argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = environment;
    std::vector<char*> envp;
    for (auto& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // A failed start sets -1, which the pid_ checks elsewhere catch; kill with -1 would signal
    // every process it may reach.
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && status_ == -1) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    std::remove(outPath_.c_str());
    std::remove(errPath_.c_str());
}

int ChildProcess::Wait(std::chrono::milliseconds limit) {
    // A repeated call returns the stored status, as the child can be reaped only once.
    if (pid_ <= 0 || status_ != -1) return status_;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Follows the shell's convention: a child killed by SIGKILL, signal 9, gives 137.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return status_;
}

void ChildProcess::Signal(int signal) const {
    if (pid_ > 0 && status_ == -1) kill(pid_, signal);
}

std::string ChildProcess::Out() const { return ReadWholeFile(outPath_); }
std::string ChildProcess::Err() const { return ReadWholeFile(errPath_); }

bool ChildProcess::WaitForOutput(const std::string& text, std::chrono::milliseconds limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The text is looked for before the time is checked, so even a limit of zero looks once.
    while (Out().find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::string ExportedPath(const std::string& output, int port) {
    // The equals sign keeps port 1 from matching the line of port 10.
    const std::string prefix = "export LIBSERIAL_PORT" + std::to_string(port) + "=";
    const size_t start = output.find(prefix);
    if (start == std::string::npos) return {};
    const size_t from = start + prefix.size();
    // If neither a space nor a newline follows, the count exceeds what is left and substr takes
    // the rest of the output.
    return output.substr(from, output.find_first_of(" \n", from) - from);
}

}  // namespace vrdx4::test
