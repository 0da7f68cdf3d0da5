#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace vrdx4::bench {

// The simulator program vrdx4-sim serving units on pseudo-terminals, as a child process that lives
// as long as this object. The paths of its terminals come from the lines it prints.
class SimulatorProgram {
public:
    SimulatorProgram(const std::string& program, const std::vector<std::string>& arguments);
    SimulatorProgram(const SimulatorProgram&) = delete;
    SimulatorProgram& operator=(const SimulatorProgram&) = delete;
    ~SimulatorProgram();  // ends it with SIGTERM and waits for it

    // The terminal of the unit on `port`, once it printed it (at most 10 s); "" when it did not.
    std::string PortPath(int port);

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string printed_;
};

}  // namespace vrdx4::bench
