#include "gateway.h"

#include <array>

#include "VRDX4.h"

namespace vrdx4 {
namespace {

constexpr uint8_t kTq580StateSucceeded = 0;
constexpr uint8_t kTq580StateRunning = 2;
constexpr uint8_t kTq580StateStillRunning = 3;

bool IsForcedReset(uint16_t page, uint8_t code) { return page == kPageUnit && code == kCodeForceReset; }

int32_t WriteAndWait(DeviceHandle handle, CVRDX4Control& device, uint16_t page, uint8_t code,
                     std::span<const uint8_t> data) {
    const int32_t result = device.Write(page, code, data);
    if (result != 0) {
        return result;
    }
    return WaitCommandComplete(handle) ? VRDX4_OK : VRDX4_ERR_FAIL;
}

// Reads the last-command status once; true when the read succeeded and the command has ended.
bool PollStatus(DeviceHandle handle, bool& succeeded) {
    uint16_t lastCommand = 0;
    int32_t completed = 0;
    int32_t success = 0;
    const DevicePtr device = Registry().LookupDevice(handle);
    const int32_t result = device && device->isSensorUnit.load() == 1
                               ? VRDX4C_GetResultLastCommand(handle, &lastCommand, &completed, &success)
                               : GetTQ580LastCommandResult(handle, &lastCommand, &completed, &success);
    succeeded = success == 1;
    return result >= 0 && completed == 1;
}

}  // namespace

int32_t ReadCommand(DeviceHandle handle, uint16_t page, uint8_t code, std::span<uint8_t> buffer) {
    const DevicePtr device = Registry().LookupDevice(handle);
    if (!device) {
        return VRDX4_ERR_HANDLE;
    }
    const int32_t result = device->Read(page, code, buffer);
    if (device->isSensorUnit.load() == 1) {
        return result;
    }
    return WaitCommandComplete(handle) ? result : VRDX4_ERR_FAIL;
}

int32_t WriteCommand(DeviceHandle handle, uint16_t page, uint8_t code, std::span<const uint8_t> data) {
    const DevicePtr device = Registry().LookupDevice(handle);
    if (!device) {
        return VRDX4_ERR_HANDLE;
    }
    if (device->controlPin.load() == 0 && !IsForcedReset(page, code)) {
        return VRDX4_ERR_NO_CONTROL;
    }
    return WriteAndWait(handle, *device, page, code, data);
}

int32_t WriteWithCompletion(DeviceHandle handle, uint16_t page, uint8_t code, std::span<const uint8_t> data) {
    const DevicePtr device = Registry().LookupDevice(handle);
    if (!device) {
        return VRDX4_ERR_HANDLE;
    }
    if (device->controlPin.load() == 0) {
        return VRDX4_ERR_NO_CONTROL;
    }
    return WriteAndWait(handle, *device, page, code, data);
}

int32_t RawRead(DeviceHandle handle, uint16_t page, uint8_t code, std::span<uint8_t> buffer) {
    const DevicePtr device = Registry().LookupDevice(handle);
    return device ? device->ReadRaw(page, code, buffer) : VRDX4_ERR_HANDLE;
}

int32_t RawWrite(DeviceHandle handle, uint16_t page, uint8_t code, std::span<const uint8_t> data) {
    const DevicePtr device = Registry().LookupDevice(handle);
    return device ? device->WriteRaw(page, code, data) : VRDX4_ERR_HANDLE;
}

bool WaitCommandComplete(DeviceHandle handle) {
    if (GetCommunicationPath(handle) == kCommSerial) {
        return true;
    }
    Clock& clock = GetPlatform().clock;
    for (int poll = 0; poll < kCompletionPolls; ++poll) {
        bool succeeded = false;
        if (PollStatus(handle, succeeded)) {
            return succeeded;
        }
        clock.SleepMs(kCompletionPollIntervalMs);
    }
    return false;
}

int32_t GetTQ580LastCommandResult(DeviceHandle handle, uint16_t* lastCommand, int32_t* completed,
                                  int32_t* succeeded) {
    const DevicePtr device = Registry().LookupDevice(handle);
    if (!device) {
        return VRDX4_ERR_HANDLE;
    }
    std::array<uint8_t, 2> status{};
    const int32_t result = device->ReadRaw(kPageTq580Status, kCodeTq580Status, status);
    if (result == 0) {
        const uint8_t state = status[1];
        if (lastCommand) *lastCommand = status[0];
        if (completed) *completed = (state == kTq580StateRunning || state == kTq580StateStillRunning) ? 0 : 1;
        if (succeeded) *succeeded = state == kTq580StateSucceeded ? 1 : 0;
    }
    return result;
}

uint16_t GetControlPin(DeviceHandle handle) {
    const DevicePtr device = Registry().LookupDevice(handle);
    return device ? device->controlPin.load() : 0;
}

void SetControlPin(DeviceHandle handle, uint16_t pin) {
    if (const DevicePtr device = Registry().LookupDevice(handle)) {
        device->controlPin.store(pin);
    }
}

int32_t GetUsesFactoryData(DeviceHandle handle) {
    const DevicePtr device = Registry().LookupDevice(handle);
    return device ? device->usesFactoryData.load() : 1;
}

void SetUsesFactoryData(DeviceHandle handle, int32_t usesFactoryData) {
    if (const DevicePtr device = Registry().LookupDevice(handle)) {
        device->usesFactoryData.store(usesFactoryData);
    }
}

int32_t GetCachedSensorMode(DeviceHandle handle) {
    const DevicePtr device = Registry().LookupDevice(handle);
    return device ? device->sensorMode.load() : 0;
}

void SetCachedSensorMode(DeviceHandle handle, int32_t mode) {
    if (const DevicePtr device = Registry().LookupDevice(handle)) {
        device->sensorMode.store(mode);
    }
}

int32_t IsSensorUnit(DeviceHandle handle) {
    const DevicePtr device = Registry().LookupDevice(handle);
    return device ? device->isSensorUnit.load() : 0;
}

int32_t GetCommunicationPath(DeviceHandle handle) {
    const DevicePtr device = Registry().LookupDevice(handle);
    return device ? device->commPath : kCommNone;
}

}  // namespace vrdx4
