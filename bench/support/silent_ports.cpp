/*
 * Opens pseudo-terminal pairs in raw mode and holds both ends until destruction. The object counts
 * as ok only when every pair asked for was opened.
 */
#include "silent_ports.h"

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <array>

namespace vrdx4::bench {

SilentPorts::SilentPorts(int count) {
    for (int index = 0; index < count; ++index) {
        termios raw{};
        cfmakeraw(&raw);
        std::array<char, 256> name{};
        Terminal terminal{-1, -1};
        // Pairs opened before a failure stay in the list, so the destructor still closes them.
        if (openpty(&terminal.master, &terminal.slave, name.data(), &raw, nullptr) != 0) return;
        // Without O_NONBLOCK, Drain would hang in read once a terminal is empty.
        fcntl(terminal.master, F_SETFL, fcntl(terminal.master, F_GETFL) | O_NONBLOCK);
        // Keeps programs started later from inheriting the terminals and holding them open.
        fcntl(terminal.master, F_SETFD, FD_CLOEXEC);
        fcntl(terminal.slave, F_SETFD, FD_CLOEXEC);
        terminals_.push_back(terminal);
        paths_.emplace_back(name.data());
    }
    ok_ = true;
}

SilentPorts::~SilentPorts() {
    for (const Terminal& terminal : terminals_) {
        close(terminal.master);
        close(terminal.slave);
    }
}

void SilentPorts::Drain() {
    std::array<char, 4096> scratch{};
    for (const Terminal& terminal : terminals_) {
        while (read(terminal.master, scratch.data(), scratch.size()) > 0) {
        }
    }
}

}  // namespace vrdx4::bench
