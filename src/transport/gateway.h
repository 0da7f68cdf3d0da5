#pragma once

#include <cstdint>
#include <span>

#include "registry/device_registry.h"
#include "transport/command_address.h"

namespace vrdx4 {

// Every device command passes through these. The handle forms resolve the handle once
// (VRDX4_ERR_HANDLE when it names nothing) and go on with the device they found; the device forms
// stay on the device they are given.
int32_t ReadCommand(DeviceHandle handle, uint16_t page, uint8_t code, std::span<uint8_t> buffer);
int32_t ReadCommand(CVRDX4Control& device, uint16_t page, uint8_t code, std::span<uint8_t> buffer);
// Needs the control PIN (except the forced control reset) and waits for the unit's completion.
int32_t WriteCommand(DeviceHandle handle, uint16_t page, uint8_t code, std::span<const uint8_t> data);
int32_t WriteCommand(CVRDX4Control& device, uint16_t page, uint8_t code, std::span<const uint8_t> data);
int32_t RawRead(DeviceHandle handle, uint16_t page, uint8_t code, std::span<uint8_t> buffer);
int32_t RawWrite(DeviceHandle handle, uint16_t page, uint8_t code, std::span<const uint8_t> data);

// PIN-framed write then completion wait, without the forced-reset exception: for commands that
// call the device's Write themselves.
int32_t WriteWithCompletion(DeviceHandle handle, uint16_t page, uint8_t code, std::span<const uint8_t> data);

inline constexpr int kCompletionPolls = 300;
inline constexpr uint32_t kCompletionPollIntervalMs = 100;

// True when the unit reports its last command completed and successful, within `polls` status
// reads. Serial writes are acknowledged in their own reply, so this is true at once on the serial
// line.
bool WaitCommandComplete(DeviceHandle handle);
bool WaitCommandComplete(CVRDX4Control& device, int polls = kCompletionPolls);

// The sensor unit's last-command status (not available on the serial line). Outputs may be null;
// they are 0 unless the read succeeded.
int32_t GetResultLastCommand(CVRDX4Control& device, uint16_t* lastCommand, int32_t* completed, int32_t* succeeded);
int32_t GetTQ580LastCommandResult(DeviceHandle handle, uint16_t* lastCommand, int32_t* completed,
                                  int32_t* succeeded);
int32_t GetTQ580LastCommandResult(CVRDX4Control& device, uint16_t* lastCommand, int32_t* completed,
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
