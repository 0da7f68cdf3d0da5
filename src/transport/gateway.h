#pragma once

#include <cstdint>
#include <span>

#include "transport/command_address.h"
#include "transport/device_control.h"

namespace vrdx4 {

// Every device command passes through these, on the device its call resolved at its entry. A null
// device is a handle that named nothing: each transfer gives VRDX4_ERR_HANDLE and sends nothing,
// and each accessor gives the default shown.
int32_t ReadCommand(CVRDX4Control* device, uint16_t page, uint8_t code, std::span<uint8_t> buffer);
// Needs the control PIN (except the forced control reset) and waits for the unit's completion.
int32_t WriteCommand(CVRDX4Control* device, uint16_t page, uint8_t code, std::span<const uint8_t> data);
int32_t RawRead(CVRDX4Control* device, uint16_t page, uint8_t code, std::span<uint8_t> buffer);
int32_t RawWrite(CVRDX4Control* device, uint16_t page, uint8_t code, std::span<const uint8_t> data);

// PIN-framed write then completion wait, without the forced-reset exception: for commands that
// call the device's Write themselves.
int32_t WriteWithCompletion(CVRDX4Control* device, uint16_t page, uint8_t code, std::span<const uint8_t> data);

inline constexpr int kCompletionPolls = 300;
inline constexpr uint32_t kCompletionPollIntervalMs = 100;

// True when the unit reports its last command completed and successful, within 300 status reads
// 100 ms apart. Serial writes are acknowledged in their own reply, so this is true at once
// on the serial line.
bool WaitCommandComplete(CVRDX4Control* device);

// The sensor unit's last-command status (VRDX4_ERR_NOT_AVAILABLE on the serial line). Outputs may
// be null; they are 0 unless the read succeeded.
int32_t GetResultLastCommand(CVRDX4Control* device, uint16_t* lastCommand, int32_t* completed, int32_t* succeeded);
int32_t GetTQ580LastCommandResult(CVRDX4Control* device, uint16_t* lastCommand, int32_t* completed, int32_t* succeeded);

uint16_t GetControlPin(const CVRDX4Control* device);  // 0
void SetControlPin(CVRDX4Control* device, uint16_t pin);
int32_t GetUsesFactoryData(const CVRDX4Control* device);  // 1
void SetUsesFactoryData(CVRDX4Control* device, int32_t usesFactoryData);
int32_t GetCachedSensorMode(const CVRDX4Control* device);  // 0
void SetCachedSensorMode(CVRDX4Control* device, int32_t mode);
int32_t IsSensorUnit(const CVRDX4Control* device);          // 0
int32_t GetCommunicationPath(const CVRDX4Control* device);  // kCommNone

}  // namespace vrdx4
