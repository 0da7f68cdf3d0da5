#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include "line_faults.h"
#include "wire_log.h"

namespace vrdx4::sim {

enum class DeviceKind { SensorUnit, Tq580 };

enum class Fault {
    TransferError,     // the platform library reports the transfer failed
    NoReply,           // nothing comes back (serial), or the monitor library times out
    RefusedStatus,     // the serial reply carries a refusing status byte
    StaysRunning,      // the command never reports completion
    FailedCompletion,  // the command completes and reports failure
    Vanishes,          // the device is gone for `amount` ms (1000): unlisted, silent, then back
};

enum class Direction { Read, Write, Any };

// A fault as it fires on an exchange, for a trace.
struct FiredFault {
    std::variant<Fault, LineFault> fault;
    uint16_t page;
    uint8_t code;
    Direction direction;
};

// Which exchanges a fault applies to; empty fields match anything.
struct FaultMatch {
    std::optional<uint16_t> page;
    std::optional<uint8_t> code;
    Direction direction = Direction::Any;

    bool Matches(uint16_t exchangePage, uint8_t exchangeCode, Direction exchangeDirection) const {
        return (!page || *page == exchangePage) && (!code || *code == exchangeCode) &&
               (direction == Direction::Any || direction == exchangeDirection);
    }
};

// A sensor unit or a TQ580 device as the library sees it: stored payloads per command address,
// the control PIN, the last-command status, and faults to inject. Transport adapters (the
// simulated monitor bus and serial ports) turn wire traffic into calls of HandleRead/HandleWrite.
class DeviceModel {
public:
    using ReadHandler = std::function<Bytes(DeviceModel&, size_t length)>;
    // Returns whether the unit accepted the write.
    using WriteHandler = std::function<bool(DeviceModel&, std::span<const uint8_t> payload)>;

    // A TQ580 device answers the unit's model-name command with a name of its own unless given one.
    explicit DeviceModel(DeviceKind kind, std::string modelName = {});

    static constexpr const char* kUnitModelName = "Vardo Orbit Probe Mk-II";
    static constexpr const char* kTq580ModelName = "TQ580 Monitor Controller";

    DeviceKind Kind() const { return kind_; }

    // Payload-level handling. pin is absent for exchanges that carry none (monitor raw transfers).
    Bytes HandleRead(uint16_t page, uint8_t code, size_t length, std::optional<uint16_t> pin);
    bool HandleWrite(uint16_t page, uint8_t code, std::span<const uint8_t> payload, std::optional<uint16_t> pin);

    // Whether the monitor channel moves this command without the 2-byte PIN prefix.
    bool IsRawOnMonitor(uint16_t page, uint8_t code, Direction direction) const;
    void SetRawOnMonitor(uint16_t page, uint8_t code, Direction direction);

    // Transport-level faults are taken by the adapters; completion faults by the model itself.
    void InjectFault(Fault fault, FaultMatch match = {}, int times = 1, uint32_t amount = 0);
    std::optional<Fault> TakeTransportFault(uint16_t page, uint8_t code, Direction direction);
    void ClearFaults();
    // Called with every fault as it fires, with the device's lock held.
    void SetFaultObserver(std::function<void(const FiredFault&)> observer);
    // Serial line faults, taken by the serial adapters only.
    void InjectLineFault(LineFault fault, FaultMatch match = {}, int times = 1, uint32_t amount = 0);
    std::optional<LineFaultHit> TakeLineFault(uint16_t page, uint8_t code, Direction direction);

    // Stored payloads.
    void SetRegister(uint16_t page, uint8_t code, Bytes payload);
    Bytes Register(uint16_t page, uint8_t code) const;

    void OnRead(uint16_t page, uint8_t code, ReadHandler handler);
    // Answers reads of commands that have no handler and no stored payload (zeros without one).
    using ReplyFiller = std::function<Bytes(uint16_t page, uint8_t code, size_t length)>;
    void SetReplyFiller(ReplyFiller filler);
    // Handlers take the place of the built-in handling, the control commands included; a write
    // handler sees only writes whose PIN the unit accepts.
    void OnWrite(uint16_t page, uint8_t code, WriteHandler handler);

    // Control arbitration: the PIN the unit will issue next, and whether it grants control at all.
    void SetNextPin(uint16_t pin);
    void SetGrantsControl(bool grants);
    uint16_t HeldPin() const;
    void FreeControl();

    // How the last command ended, as the last-command status would report it: a serial unit answers
    // a write with it (no reply while it runs on, a refusal when it failed).
    struct Completion {
        bool runsOn;
        bool failed;
    };
    Completion LastCompletion() const;

    // Counts of writes per command, for tests that need to know a command reached the unit.
    int WriteCount(uint16_t page, uint8_t code) const;

    // How long each write runs before the last-command status reports it completed (0: at once);
    // a serial unit sends its reply once the write has run.
    void SetWriteDuration(std::chrono::milliseconds duration);
    std::chrono::milliseconds WriteDuration() const;

    // A device that is not present is not listed on the monitor channel and answers nothing.
    bool Present() const;
    void VanishFor(std::chrono::milliseconds duration);

    // Values of the device's own that are not command payloads (an EEPROM word, a counter), kept
    // with the registers in the state file, except those whose key begins with '~'.
    void SetValue(const std::string& key, Bytes value);
    std::optional<Bytes> Value(const std::string& key) const;

    // The registers and values as text, one per line, and back. Loading replaces what the text
    // names and keeps the rest; it fails on a line it cannot read.
    std::string SaveState() const;
    bool LoadState(std::string_view text, std::string& error);

private:
    struct FaultRule {
        Fault fault;
        FaultMatch match;
        int remaining;  // negative: forever
        uint32_t amount;
    };
    using Address = std::pair<uint16_t, uint8_t>;

    struct TakenFault {
        Fault fault;
        uint32_t amount;
    };
    std::optional<TakenFault> TakeFault(uint16_t page, uint8_t code, Direction direction, bool transport);
    void RecordCompletion(uint8_t code, bool accepted, uint16_t page, Direction direction);
    Bytes StatusPayload() const;

    const DeviceKind kind_;
    mutable std::recursive_mutex mutex_;
    std::map<Address, Bytes> registers_;
    std::map<Address, ReadHandler> readHandlers_;
    std::map<Address, WriteHandler> writeHandlers_;
    ReplyFiller replyFiller_;
    std::map<Address, int> writeCounts_;
    std::vector<std::tuple<uint16_t, uint8_t, Direction>> rawOnMonitor_;
    std::vector<FaultRule> faults_;
    struct LineFaultRule {
        LineFault fault;
        FaultMatch match;
        int remaining;  // negative: forever
        uint32_t amount;
    };
    std::vector<LineFaultRule> lineFaults_;
    std::function<void(const FiredFault&)> faultObserver_;
    uint16_t nextPin_ = 0x1234;
    uint16_t heldPin_ = 0;
    bool grantsControl_ = true;
    uint8_t lastCode_ = 0;
    bool running_ = false;
    bool failed_ = false;
    std::chrono::milliseconds writeDuration_{0};
    std::chrono::steady_clock::time_point runningUntil_{};
    std::chrono::steady_clock::time_point absentUntil_{};
    std::map<std::string, Bytes> values_;
};

}  // namespace vrdx4::sim
