#pragma once

#include <cstdint>
#include <span>

#include "registry/device_registry.h"
#include "transport/command_address.h"

namespace vrdx4 {

// Every device command passes through these. Each resolves the handle (VRDX4_ERR_HANDLE when it
// names nothing) and calls one transfer operation of the device.
int32_t ReadCommand(DeviceHandle handle, uint16_t page, uint8_t code, std::span<uint8_t> buffer);
// Needs the control PIN (except the forced control reset) and waits for the unit's completion.
int32_t WriteCommand(DeviceHandle handle, uint16_t page, uint8_t code, std::span<const uint8_t> data);
int32_t RawRead(DeviceHandle handle, uint16_t page, uint8_t code, std::span<uint8_t> buffer);
int32_t RawWrite(DeviceHandle handle, uint16_t page, uint8_t code, std::span<const uint8_t> data);

// PIN-framed write then completion wait, without the forced-reset exception: for commands that
// call the device's Write themselves.
int32_t WriteWithCompletion(DeviceHandle handle, uint16_t page, uint8_t code, std::span<const uint8_t> data);

// True when the unit reports its last command completed and successful. Serial writes are
// acknowledged in their own reply, so this is true at once on the serial line.
bool WaitCommandComplete(DeviceHandle handle);

inline constexpr int kCompletionPolls = 300;
inline constexpr uint32_t kCompletionPollIntervalMs = 100;

int32_t GetTQ580LastCommandResult(DeviceHandle handle, uint16_t* lastCommand, int32_t* completed,
                                  int32_t* succeeded);

// Field accessors; a handle that names nothing gives the defaults shown.
uint16_t GetControlPin(DeviceHandle handle);  // 0
void SetControlPin(DeviceHandle handle, uint16_t pin);
int32_t GetUsesFactoryData(DeviceHandle handle);  // 1
void SetUsesFactoryData(DeviceHandle handle, int32_t usesFactoryData);
int32_t GetCachedSensorMode(DeviceHandle handle);  // 0
void SetCachedSensorMode(DeviceHandle handle, int32_t mode);
int32_t IsSensorUnit(DeviceHandle handle);  // 0
int32_t GetCommunicationPath(DeviceHandle handle);  // kCommNone

}  // namespace vrdx4
