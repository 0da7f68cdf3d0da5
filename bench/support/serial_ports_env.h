#pragma once

#include <string>

namespace vrdx4::bench {

inline constexpr int kSerialPortCount = 5;

// Points the serial stand-in's port at a path (LIBSERIAL_PORT<n>, read at each open).
void PointPort(int port, const std::string& path);
// Points every port at a path that does not exist.
void PointAllPortsNowhere();

// The time the line itself needs for these bytes at 19200 baud, 10 bits a byte, in milliseconds.
constexpr double LineMs(int bytes) { return bytes * 10.0 * 1000.0 / 19200.0; }

}  // namespace vrdx4::bench
