#pragma once

#include <string>
#include <vector>

namespace vrdx4::bench {

// Pseudo-terminals on which nothing answers: both ends stay open and nobody reads the master, as
// a port with a cable but no unit behind it.
class SilentPorts {
public:
    explicit SilentPorts(int count);
    SilentPorts(const SilentPorts&) = delete;
    SilentPorts& operator=(const SilentPorts&) = delete;
    ~SilentPorts();

    bool ok() const { return ok_; }
    const std::vector<std::string>& paths() const { return paths_; }
    // Throws away what was sent to them, so that the terminals never fill up.
    void Drain();

private:
    struct Terminal {
        int master;
        int slave;
    };
    std::vector<Terminal> terminals_;
    std::vector<std::string> paths_;
    bool ok_ = false;
};

}  // namespace vrdx4::bench
