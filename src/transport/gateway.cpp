/*
 * Carries commands from the callers to a device object and reduces the outcome to one result code.
 * Writes need a control PIN; off the serial line, a write that went out, and any read from a
 * device that is not a sensor unit, is followed by polling the last-command status until the
 * command ends or the polls run out. The status queries are themselves reads through the same
 * device, so they take paths that do not wait for completion. The small accessors at the end give
 * null devices fixed default values.
 */
#include "transport/gateway.h"

#include <array>

#include "VRDX4.h"

namespace vrdx4 {
namespace {

// Any state other than these three counts as ended without success.
constexpr uint8_t kTq580StateSucceeded = 0;
constexpr uint8_t kTq580StateRunning = 2;
constexpr uint8_t kTq580StateStillRunning = 3;

// Three little-endian words: last command code, 0 when completed, 0 when it succeeded.
constexpr size_t kLastCommandResultSize = 6;

// The one write that WriteCommand lets through while no control PIN is held.
bool IsForcedReset(uint16_t page, uint8_t code) { return page == kPageUnit && code == kCodeForceReset; }

// A transfer error is returned as it is, without polling. A command that ended badly and one that
// did not end in time both become VRDX4_ERR_FAIL.
int32_t WriteAndWait(CVRDX4Control& device, uint16_t page, uint8_t code, std::span<const uint8_t> data) {
    const int32_t result = device.Write(page, code, data);
    if (result != 0) {
        return result;
    }
    return WaitCommandComplete(&device) ? VRDX4_OK : VRDX4_ERR_FAIL;
}

// Reads the last-command status once; true when the read succeeded and the command has ended.
bool PollStatus(CVRDX4Control* device, bool& succeeded) {
    uint16_t lastCommand = 0;
    int32_t completed = 0;
    int32_t success = 0;
    const int32_t result = IsSensorUnit(device) == 1
                               ? GetResultLastCommand(device, &lastCommand, &completed, &success)
                               : GetTQ580LastCommandResult(device, &lastCommand, &completed, &success);
    // Meaningful only when the function returns true. A failed status read leaves completed at 0,
    // so the caller simply polls again.
    succeeded = success == 1;
    return result >= 0 && completed == 1;
}

}  // namespace

int32_t ReadCommand(CVRDX4Control* device, uint16_t page, uint8_t code, std::span<uint8_t> buffer) {
    if (!device) {
        return VRDX4_ERR_HANDLE;
    }
    const int32_t result = device->Read(page, code, buffer);
    // Sensor units must return here: their status poll comes through this function, and waiting
    // would make it call itself.
    if (device->isSensorUnit.load() == 1) {
        return result;
    }
    // The wait runs even after a failed read; the read's own result survives only if the command
    // is reported as succeeded.
    return WaitCommandComplete(device) ? result : VRDX4_ERR_FAIL;
}

int32_t WriteCommand(CVRDX4Control* device, uint16_t page, uint8_t code, std::span<const uint8_t> data) {
    if (!device) {
        return VRDX4_ERR_HANDLE;
    }
    // Giving control back is also a write through this check, so the stored PIN may be cleared
    // only after that write has succeeded.
    if (device->controlPin.load() == 0 && !IsForcedReset(page, code)) {
        return VRDX4_ERR_NO_CONTROL;
    }
    return WriteAndWait(*device, page, code, data);
}

// Differs from WriteCommand in making no exception: with PIN 0, even a forced reset is refused.
int32_t WriteWithCompletion(CVRDX4Control* device, uint16_t page, uint8_t code, std::span<const uint8_t> data) {
    if (!device) {
        return VRDX4_ERR_HANDLE;
    }
    if (device->controlPin.load() == 0) {
        return VRDX4_ERR_NO_CONTROL;
    }
    return WriteAndWait(*device, page, code, data);
}

int32_t RawRead(CVRDX4Control* device, uint16_t page, uint8_t code, std::span<uint8_t> buffer) {
    return device ? device->ReadRaw(page, code, buffer) : VRDX4_ERR_HANDLE;
}

int32_t RawWrite(CVRDX4Control* device, uint16_t page, uint8_t code, std::span<const uint8_t> data) {
    return device ? device->WriteRaw(page, code, data) : VRDX4_ERR_HANDLE;
}

bool WaitCommandComplete(CVRDX4Control* device) {
    // The last-command query is not available on the serial line, so polling there could never see
    // a command end.
    if (GetCommunicationPath(device) == kCommSerial) {
        return true;
    }
    Clock& clock = GetPlatform().clock;
    for (int poll = 0; poll < kCompletionPolls; ++poll) {
        bool succeeded = false;
        if (PollStatus(device, succeeded)) {
            return succeeded;
        }
        // The pause follows the last poll too, so running out costs kCompletionPolls full
        // intervals plus the time of the status reads.
        clock.SleepMs(kCompletionPollIntervalMs);
    }
    return false;
}

int32_t GetResultLastCommand(CVRDX4Control* device, uint16_t* lastCommand, int32_t* completed, int32_t* succeeded) {
    // Cleared before anything can fail, so an error reads as neither completed nor succeeded. Each
    // output pointer may be null.
    if (lastCommand) *lastCommand = 0;
    if (completed) *completed = 0;
    if (succeeded) *succeeded = 0;
    if (GetCommunicationPath(device) == kCommSerial) {
        return VRDX4_ERR_NOT_AVAILABLE;
    }
    std::array<uint8_t, kLastCommandResultSize> status{};
    const int32_t result = ReadCommand(device, kPageUnit, kCodeLastCommand, status);
    if (result == 0) {
        // Only the low byte of each word is used: 08 00 00 00 01 00 gives last command 8,
        // completed 1, succeeded 0.
        if (lastCommand) *lastCommand = status[0];
        if (completed) *completed = status[2] == 0 ? 1 : 0;
        if (succeeded) *succeeded = status[4] == 0 ? 1 : 0;
    }
    return result;
}

// Leaves the outputs untouched on failure, unlike GetResultLastCommand, so callers must set them
// beforehand as PollStatus does.
int32_t GetTQ580LastCommandResult(CVRDX4Control* device, uint16_t* lastCommand, int32_t* completed,
                                  int32_t* succeeded) {
    if (!device) {
        return VRDX4_ERR_HANDLE;
    }
    std::array<uint8_t, 2> status{};
    // Read raw on purpose: ReadCommand would wait for completion on a TQ580, and that wait polls
    // through this function again.
    const int32_t result = device->ReadRaw(kPageTq580Status, kCodeTq580Status, status);
    if (result == 0) {
        const uint8_t state = status[1];
        if (lastCommand) *lastCommand = status[0];
        // State 3 gives completed 0 and succeeded 0; state 1 gives completed 1 and succeeded 0.
        if (completed) *completed = (state == kTq580StateRunning || state == kTq580StateStillRunning) ? 0 : 1;
        if (succeeded) *succeeded = state == kTq580StateSucceeded ? 1 : 0;
    }
    return result;
}

uint16_t GetControlPin(const CVRDX4Control* device) { return device ? device->controlPin.load() : 0; }

void SetControlPin(CVRDX4Control* device, uint16_t pin) {
    if (device) device->controlPin.store(pin);
}

// Null gives 1, the value a new device object starts with.
int32_t GetUsesFactoryData(const CVRDX4Control* device) { return device ? device->usesFactoryData.load() : 1; }

void SetUsesFactoryData(CVRDX4Control* device, int32_t usesFactoryData) {
    if (device) device->usesFactoryData.store(usesFactoryData);
}

int32_t GetCachedSensorMode(const CVRDX4Control* device) { return device ? device->sensorMode.load() : 0; }

void SetCachedSensorMode(CVRDX4Control* device, int32_t mode) {
    if (device) device->sensorMode.store(mode);
}

// Null gives 0, although a new device object starts at 1.
int32_t IsSensorUnit(const CVRDX4Control* device) { return device ? device->isSensorUnit.load() : 0; }

int32_t GetCommunicationPath(const CVRDX4Control* device) { return device ? device->commPath : kCommNone; }

}  // namespace vrdx4
