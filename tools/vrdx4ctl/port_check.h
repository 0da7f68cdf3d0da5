#pragma once

// Why a serial port named with --port (or LIBSERIAL_PORTn) could not be searched: the path is
// missing, not permitted, not a terminal, or held by another program, tested as the serial
// library opens a port (an exclusive, non-blocking flock).
#include <string>
#include <vector>

#include "result_codes.h"

namespace vrdx4ctl {

struct PortNote {
    int port;
    std::string path;
    std::string message;  // "port 0 (/dev/ttyUSB0) is in use by another program"
    ExitStatus status;    // kExitBusy for a port another program holds, else kExitNoUnit
};

// --only-ports: points each port that no "N=PATH" of ports names at a path that cannot be opened,
// so that the serial library gives it up at once, and no note tells of it.
void SearchOnlyNamedPorts(const std::vector<std::string>& ports);

// The named ports (LIBSERIAL_PORT0 to 4) that could not be opened. A port that this process holds
// (the library's, for a unit it found there) is not a problem.
std::vector<PortNote> CheckNamedPorts();

// The notes as one sentence: "port 0 (A) does not exist; port 1 (B) is in use by another program."
std::string PortNotesText(const std::vector<PortNote>& notes);

// kExitBusy when a note is of a held port, else kExitNoUnit.
ExitStatus PortNotesStatus(const std::vector<PortNote>& notes);

}  // namespace vrdx4ctl
