// Identity, control, resets and the EEPROM of a simulated unit. Model name, serial number,
// firmware, the sensor mode and the control PIN are the device model's own registers.
#include <chrono>
#include <cstdio>
#include <string>

#include "unit_behaviour.h"
#include "unit_pages.h"

namespace vrdx4::sim {
namespace {

constexpr uint8_t kCodeReset = 0x04;
constexpr uint8_t kCodeEepromAddress = 0x05;
constexpr uint8_t kCodeEepromData = 0x06;
constexpr uint16_t kErasedWord = 0xFFFF;

uint16_t WordOf(std::span<const uint8_t> payload) {
    return static_cast<uint16_t>(payload.size() >= 2 ? payload[0] | payload[1] << 8 : 0);
}

Bytes WordBytes(uint16_t word) { return {static_cast<uint8_t>(word & 0xFF), static_cast<uint8_t>(word >> 8)}; }

std::string EepromKey(uint16_t address) {
    char key[16];
    std::snprintf(key, sizeof key, "eeprom:%04X", address);
    return key;
}

uint16_t EepromAddress(DeviceModel& model) { return WordOf(model.Register(kPageUnit, kCodeEepromAddress)); }

}  // namespace

void StartWarmingUp(DeviceModel& model) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    Bytes stamp(8);
    for (size_t index = 0; index < stamp.size(); ++index) stamp[index] = static_cast<uint8_t>(ms >> (8 * index));
    model.SetValue(kWarmUpStartKey, std::move(stamp));
}

void InstallIdentityBehaviour(DeviceModel& model, const UnitSettings&) {
    StartWarmingUp(model);
    model.SetRegister(kPageUnit, kCodeEepromAddress, WordBytes(0));
    // The EEPROM: a data word at the address the address register holds; an unwritten word reads
    // as erased. The address stays where it is after a data access.
    model.OnRead(kPageUnit, kCodeEepromData, [](DeviceModel& unit, size_t) {
        const auto word = unit.Value(EepromKey(EepromAddress(unit)));
        return word ? *word : WordBytes(kErasedWord);
    });
    model.OnWrite(kPageUnit, kCodeEepromData, [](DeviceModel& unit, std::span<const uint8_t> payload) {
        unit.SetValue(EepromKey(EepromAddress(unit)), WordBytes(WordOf(payload)));
        return true;
    });
    // Targets 0 (the whole unit) and 1 (the colour sensor) restart the warming-up; 0 also frees
    // control; 4 puts the EEPROM address back to 0. Every target is accepted.
    model.OnWrite(kPageUnit, kCodeReset, [](DeviceModel& unit, std::span<const uint8_t> payload) {
        const uint8_t target = payload.empty() ? 0 : payload[0];
        if (target > 4) return false;
        if (target == 0 || target == 1) StartWarmingUp(unit);
        if (target == 0) unit.FreeControl();
        if (target == 4) unit.SetRegister(kPageUnit, kCodeEepromAddress, WordBytes(0));
        return true;
    });
}

}  // namespace vrdx4::sim
