#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "fuzzed_platform.h"
#include "transport/device_control.h"

namespace vrdx4::fuzz {

// A device object of the library's own, on the fuzzed platform, of the kind an input's first
// byte chooses (bits 0-1: a sensor unit on the monitor channel, on a serial port, or a TQ580
// device; bit 2: the control PIN held; bit 3: sensor mode 1; bit 4: the user data set chosen).
struct FuzzedDevice {
    std::shared_ptr<CVRDX4Control> device;
    bool serial = false;
    bool sensorUnit = true;
    bool holdsPin = false;
    int32_t sensorMode = 0;
};
FuzzedDevice MakeDevice(uint8_t config);

// The start of a run whose input is the device byte, an operation byte, then the device's answers:
// the device made, the operation, and the fuzzed platform answering from the rest, its log on.
struct DeviceRun {
    FuzzedDevice made;
    uint8_t op;
};
DeviceRun BeginDeviceRun(InputReader& in);

inline constexpr uint16_t kHeldPin = 0x1234;

// The payload of the first read of (page, code) the device made in this run: the array less
// its PIN prefix when `pinFramed` on the monitor channel, the bytes after the header on the
// serial line. Empty when there was none.
std::span<const uint8_t> FirstReadPayload(const FuzzedDevice& device, uint16_t page, uint8_t code, bool pinFramed);

// Every write of (page, code) the device made in this run, as payloads.
std::vector<std::vector<uint8_t>> WritePayloads(const FuzzedDevice& device, uint16_t page, uint8_t code,
                                                bool pinFramed);

// Whether the device sent anything at all in this run.
inline bool NothingSent() { return Fuzzed().Log().empty(); }

}  // namespace vrdx4::fuzz
