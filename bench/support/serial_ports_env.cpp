/*
 * Sets the port variables in this process's own environment, replacing earlier values; call it
 * while no other thread reads the environment.
 */
#include "serial_ports_env.h"

#include <cstdlib>

namespace vrdx4::bench {

void PointPort(int port, const std::string& path) {
    setenv(("LIBSERIAL_PORT" + std::to_string(port)).c_str(), path.c_str(), 1);
}

void PointAllPortsNowhere() {
    for (int port = 0; port < kSerialPortCount; ++port) {
        PointPort(port, "/nonexistent/vrdx4-bench-port" + std::to_string(port));
    }
}

}  // namespace vrdx4::bench
