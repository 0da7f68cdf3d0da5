#pragma once

#include "transport/device_control.h"

namespace vrdx4 {

// A device on a monitor's control channel: each command is one feature array.
class CVRDX4ControlUSB final : public CVRDX4Control {
public:
    CVRDX4ControlUSB(const Platform& platform, int32_t monitorDeviceHandle)
        : CVRDX4Control(platform, kCommMonitor, monitorDeviceHandle) {}

    int32_t Read(int32_t page, int32_t code, std::span<uint8_t> buffer) override;
    int32_t Write(int32_t page, int32_t code, std::span<const uint8_t> data) override;
    int32_t ReadRaw(int32_t page, int32_t code, std::span<uint8_t> buffer) override;
    int32_t WriteRaw(int32_t page, int32_t code, std::span<const uint8_t> data) override;
};

// The pause after every PIN-framed write on the monitor channel.
inline constexpr uint32_t kPinWritePauseMs = 100;

}  // namespace vrdx4
