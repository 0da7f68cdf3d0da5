#include <array>

#include "VRDX4.h"
#include "api/call_frame.h"
#include "commands/command_rules.h"
#include "transport/gateway.h"

namespace vrdx4 {
namespace {

// The PIN travels high byte first.
std::array<uint8_t, 2> PinBytes(uint16_t pin) {
    return {static_cast<uint8_t>(pin >> 8), static_cast<uint8_t>(pin & 0xFF)};
}

int32_t AquireControlPIN(DeviceHandle handle, uint16_t* pin) {
    if (const uint16_t held = GetControlPin(handle); held != 0) {
        if (pin) *pin = held;
        return VRDX4_ERR_ALREADY;
    }
    std::array<uint8_t, 2> issued{};
    const int32_t result = RawRead(handle, kPageUnit, kCodeControlPin, issued);
    if (result != 0) {
        return result;
    }
    const auto newPin = static_cast<uint16_t>(issued[0] << 8 | issued[1]);
    SetControlPin(handle, newPin);
    if (pin) *pin = newPin;
    return newPin == 0 ? VRDX4_ERR_NO_CONTROL : VRDX4_OK;
}

// On the monitor channel the array's PIN prefix carries the PIN; on the serial line the header
// does, and the payload repeats it.
int32_t ReturnControlPIN(DeviceHandle handle) {
    const int32_t path = GetCommunicationPath(handle);
    if (path != kCommMonitor && path != kCommSerial) {
        return VRDX4_ERR_FAIL;
    }
    const auto pinPayload = PinBytes(GetControlPin(handle));
    const std::span<const uint8_t> payload = path == kCommSerial ? std::span<const uint8_t>(pinPayload)
                                                                 : std::span<const uint8_t>();
    const int32_t result = WriteWithCompletion(handle, kPageUnit, kCodeControlPin, payload);
    if (result == VRDX4_OK) {
        SetControlPin(handle, 0);
    }
    return result;
}

// Frees the unit whoever holds it: two zero bytes on the monitor channel, no payload on the
// serial line; the one write that passes without a PIN.
int32_t ForceResetControlPIN(DeviceHandle handle) {
    const int32_t result = WriteStart(handle, kPageUnit, kCodeForceReset, 2);
    if (result == VRDX4_OK) {
        SetControlPin(handle, 0);
    }
    return result;
}

}  // namespace
}  // namespace vrdx4

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4C_AquireControlPIN(int32_t handle, uint16_t* pin) {
    return vrdx4::NoThrow([&] { return vrdx4::AquireControlPIN(handle, pin); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_ReturnControlPIN(int32_t handle) {
    return vrdx4::NoThrow([&] { return vrdx4::ReturnControlPIN(handle); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_ForceResetControlPIN(int32_t handle) {
    return vrdx4::NoThrow([&] { return vrdx4::ForceResetControlPIN(handle); });
}

}
