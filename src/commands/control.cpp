#include "commands/control.h"

#include <array>

#include "VRDX4.h"
#include "commands/command_rules.h"
#include "commands/command_table.h"
#include "registry/call_frame.h"
#include "transport/gateway.h"

namespace vrdx4 {
namespace {

// The PIN travels high byte first.
std::array<uint8_t, 2> PinBytes(uint16_t pin) {
    return {static_cast<uint8_t>(pin >> 8), static_cast<uint8_t>(pin & 0xFF)};
}

// On the monitor channel the array's PIN prefix carries the PIN; on the serial line the header
// does, and the payload repeats it.

// Frees the unit whoever holds it: two zero bytes on the monitor channel, no payload on the
// serial line; the one write that passes without a PIN.

}  // namespace
}  // namespace vrdx4

namespace vrdx4 {

int32_t AquireControlPIN(CVRDX4Control* device, uint16_t* pin) {
    if (const uint16_t held = GetControlPin(device); held != 0) {
        if (pin) *pin = held;
        return VRDX4_ERR_ALREADY;
    }
    std::array<uint8_t, 2> issued{};
    const int32_t result = RawRead(device, kPageUnit, kCodeControlPin, issued);
    if (result != 0) {
        return result;
    }
    const auto newPin = static_cast<uint16_t>(issued[0] << 8 | issued[1]);
    SetControlPin(device, newPin);
    if (pin) *pin = newPin;
    return newPin == 0 ? VRDX4_ERR_NO_CONTROL : VRDX4_OK;
}

int32_t ReturnControlPIN(CVRDX4Control* device) {
    const int32_t path = GetCommunicationPath(device);
    if (path != kCommMonitor && path != kCommSerial) {
        return VRDX4_ERR_FAIL;
    }
    const auto pinPayload = PinBytes(GetControlPin(device));
    const std::span<const uint8_t> payload =
        path == kCommSerial ? std::span<const uint8_t>(pinPayload) : std::span<const uint8_t>();
    const int32_t result = WriteWithCompletion(device, kPageUnit, kCodeControlPin, payload);
    if (result == VRDX4_OK) {
        SetControlPin(device, 0);
    }
    return result;
}

int32_t ForceResetControlPIN(CVRDX4Control* device) {
    const int32_t result = WriteStart(device, kPageUnit, kCodeForceReset, 2);
    if (result == VRDX4_OK) {
        SetControlPin(device, 0);
    }
    return result;
}

}  // namespace vrdx4

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4C_AquireControlPIN(int32_t handle, uint16_t* pin) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::AquireControlPIN(device, pin); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_ReturnControlPIN(int32_t handle) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::ReturnControlPIN(device); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_ForceResetControlPIN(int32_t handle) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::ForceResetControlPIN(device); });
}
}
