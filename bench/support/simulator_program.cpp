/*
 * Runs a child program with its standard output on a pipe and finds terminal paths in what it
 * prints. The constructor starts the child, PortPath reads the pipe as far as needed, and the
 * destructor ends the child. Text read is kept in printed_, so ports can be asked for in any
 * order.
 */
#include "simulator_program.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

extern char** environ;

namespace vrdx4::bench {

SimulatorProgram::SimulatorProgram(const std::string& program, const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into words, so that vector must be complete before this loop and outlive
    // the spawn.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    // After a failed spawn the pipe has no writer left, so PortPath meets end of file and returns
    // "" at once.
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this end, read would never report end of file after the child exits.
    close(pipeEnds[1]);
    output_ = pipeEnds[0];
}

SimulatorProgram::~SimulatorProgram() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    if (output_ >= 0) close(output_);
}

std::string SimulatorProgram::PortPath(int port) {
    const std::string prefix = "export LIBSERIAL_PORT" + std::to_string(port) + "=";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (output_ >= 0) {
        const auto start = printed_.find(prefix);
        // The newline is required so that a path split between two reads is not returned half.
        const auto end = start == std::string::npos ? start : printed_.find('\n', start);
        if (end != std::string::npos) return printed_.substr(start + prefix.size(), end - start - prefix.size());
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{output_, POLLIN, 0};
        // poll gets only the time left, so all rounds together share the one deadline.
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
        char chunk[512];
        const ssize_t n = read(output_, chunk, sizeof chunk);
        if (n <= 0) break;
        printed_.append(chunk, static_cast<size_t>(n));
    }
    return "";
}

}  // namespace vrdx4::bench
