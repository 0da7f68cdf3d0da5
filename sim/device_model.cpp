#include "device_model.h"
#include "unit_pages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace vrdx4::sim {
namespace {

constexpr uint8_t kCodeModelName = 0x01;
constexpr uint8_t kCodeSerialNumber = 0x02;
constexpr uint8_t kCodeFirmware = 0x03;
constexpr uint8_t kCodeLastCommand = 0x07;
constexpr uint8_t kCodeControlPin = 0x08;
constexpr uint8_t kCodeForceReset = 0x09;
constexpr uint8_t kCodeCapabilities = 0xf0;
constexpr uint8_t kCodeTq580Identity = 0x35;
constexpr uint8_t kCodeTq580Firmware = 0xd2;
constexpr uint8_t kCodeTq580Status = 0xc0;
constexpr uint8_t kCodeTq580Mode = 0x06;
constexpr uint8_t kTq580CapabilityBit = 0x02;
constexpr uint8_t kTq580StateSucceeded = 0;
constexpr uint8_t kTq580StateFailed = 1;
constexpr uint8_t kTq580StateRunning = 2;

// Cuts longer text and pads shorter text, so a text that fills the field has no terminator:
// "VRD00001" in 8 bytes gets no padding, "TQ580" in 16 gets 11 pad bytes.
Bytes FixedText(const std::string& text, size_t size, char pad) {
    Bytes field(size, static_cast<uint8_t>(pad));
    std::copy_n(text.begin(), std::min(size, text.size()), field.begin());
    return field;
}

// Splits the fault rules into two groups: these are taken by TakeTransportFault, the rest by
// RecordCompletion. Neither path may use up the other's rules.
bool IsTransportFault(Fault fault) {
    return fault == Fault::TransferError || fault == Fault::NoReply || fault == Fault::RefusedStatus ||
           fault == Fault::Vanishes;
}

std::string HexText(const Bytes& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

// Empty text gives an empty payload, which differs from the nullopt for an odd length or a
// character that is not a hex digit.
std::optional<Bytes> FromHex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    Bytes bytes;
    for (size_t index = 0; index < text.size(); index += 2) {
        unsigned value = 0;
        for (char digit : text.substr(index, 2)) {
            // The first digit ends up in the high half: "1f" goes 1, then 16 + 15 = 31.
            value <<= 4;
            if (digit >= '0' && digit <= '9')
                value |= static_cast<unsigned>(digit - '0');
            else if (digit >= 'A' && digit <= 'F')
                value |= static_cast<unsigned>(digit - 'A' + 10);
            else if (digit >= 'a' && digit <= 'f')
                value |= static_cast<unsigned>(digit - 'a' + 10);
            else
                return std::nullopt;
        }
        bytes.push_back(static_cast<uint8_t>(value));
    }
    return bytes;
}

}  // namespace

DeviceModel::DeviceModel(DeviceKind kind, std::string modelName) : kind_(kind) {
    // An empty name selects the default for the kind.
    if (modelName.empty()) {
        modelName = kind == DeviceKind::Tq580 ? kTq580ModelName : kUnitModelName;
    }
    registers_[{kPageUnit, kCodeModelName}] = FixedText(modelName, 32, '\0');
    registers_[{kPageUnit, kCodeSerialNumber}] = FixedText("VRD00001", 8, '\0');
    registers_[{kPageUnit, kCodeFirmware}] = {0x01, 0x00, 0x09, 0x00};
    registers_[{kPageUnit, kCodeCapabilities}] = {kind == DeviceKind::Tq580 ? kTq580CapabilityBit : uint8_t{0}, 0};
    // Only reads are listed for these two, so writes to the same codes do not count as raw.
    rawOnMonitor_.emplace_back(kPageUnit, kCodeControlPin, Direction::Read);
    rawOnMonitor_.emplace_back(kPageUnit, kCodeCapabilities, Direction::Read);
    if (kind == DeviceKind::Tq580) {
        // The identity is 24 bytes: 8 of serial text followed by 16 of name, both padded with
        // spaces rather than zeros.
        Bytes identity = FixedText("TQ000001", 8, ' ');
        const Bytes name = FixedText("TQ580", 16, ' ');
        identity.insert(identity.end(), name.begin(), name.end());
        registers_[{kPageTq580Identity, kCodeTq580Identity}] = identity;
        registers_[{kPageTq580Identity, kCodeTq580Firmware}] = {0x02, 0x00, 0x05, 0x00};
        registers_[{kPageTq580Mode, kCodeTq580Mode}] = {0, 0};
        // The code 0 stored here is a placeholder, since IsRawOnMonitor ignores the code on these
        // pages.
        for (uint16_t page : {kPageTq580Identity, kPageTq580Status, kPageTq580Mode}) {
            rawOnMonitor_.emplace_back(page, 0, Direction::Any);
        }
    }
}

bool DeviceModel::IsRawOnMonitor(uint16_t page, uint8_t code, Direction direction) const {
    std::lock_guard lock(mutex_);
    return std::any_of(rawOnMonitor_.begin(), rawOnMonitor_.end(), [&](const auto& entry) {
        const auto& [rawPage, rawCode, rawDirection] = entry;
        // Relies on the numeric order of the page constants. An entry added through
        // SetRawOnMonitor for a page in this range also covers every code of that page.
        const bool wholePage = rawPage >= kPageTq580Identity && rawPage <= kPageTq580Mode;
        return rawPage == page && (wholePage || rawCode == code) &&
               (rawDirection == Direction::Any || rawDirection == direction);
    });
}

void DeviceModel::SetReplyFiller(ReplyFiller filler) {
    std::lock_guard lock(mutex_);
    replyFiller_ = std::move(filler);
}

void DeviceModel::SetRawOnMonitor(uint16_t page, uint8_t code, Direction direction) {
    std::lock_guard lock(mutex_);
    rawOnMonitor_.emplace_back(page, code, direction);
}

// Sources are tried in a fixed order: handler, status, PIN, stored register, reply filler. If none
// applies, the payload is all zeros.
Bytes DeviceModel::HandleRead(uint16_t page, uint8_t code, size_t length, std::optional<uint16_t> /*pin*/) {
    std::lock_guard lock(mutex_);
    Bytes payload;
    const bool isStatus =
        (page == kPageUnit && code == kCodeLastCommand) || (page == kPageTq580Status && code == kCodeTq580Status);
    // Looked up first, so a handler can replace even the built-in status and PIN answers.
    if (auto handler = readHandlers_.find({page, code}); handler != readHandlers_.end()) {
        payload = handler->second(*this, length);
    } else if (isStatus) {
        payload = StatusPayload();
    } else if (page == kPageUnit && code == kCodeControlPin) {
        // A PIN is issued only while control is free: whoever asks while it is held gets 0.
        uint16_t issued = 0;
        if (heldPin_ == 0 && grantsControl_) {
            // nextPin_ is not advanced, so the same PIN is issued again after a release until
            // SetNextPin changes it.
            heldPin_ = nextPin_;
            issued = heldPin_;
        }
        // High byte first: PIN 0x1234 is sent as 12 34.
        payload = {static_cast<uint8_t>(issued >> 8), static_cast<uint8_t>(issued & 0xFF)};
    } else if (auto stored = registers_.find({page, code}); stored != registers_.end()) {
        payload = stored->second;
    } else if (replyFiller_) {
        payload = replyFiller_(page, code, length);
    }
    // The caller always gets exactly the length it asked for: a 32-byte name read with length 16
    // is cut, a 2-byte value read with length 4 gains two zeros.
    payload.resize(length, 0);
    // A status read must leave the record alone, or polling would report the poll itself instead
    // of the command being waited for.
    if (!isStatus) {
        RecordCompletion(code, true, page, Direction::Read);
    }
    return payload;
}

// Returns whether the device accepted the write. An injected completion fault changes only the
// later status, not this result.
bool DeviceModel::HandleWrite(uint16_t page, uint8_t code, std::span<const uint8_t> payload,
                              std::optional<uint16_t> pin) {
    std::lock_guard lock(mutex_);
    // Counted before the decision, so refused writes are included.
    ++writeCounts_[{page, code}];
    bool accepted = false;
    const bool forcedReset = page == kPageUnit && code == kCodeForceReset;
    const auto handler = writeHandlers_.find({page, code});
    // With control free, any PIN is refused. A write without a PIN passes this check even while
    // control is held, and a forced reset passes whatever PIN it carries.
    if (!forcedReset && pin && (heldPin_ == 0 || *pin != heldPin_)) {
        accepted = false;  // a PIN-carrying write from a party that does not hold control
    } else if (handler != writeHandlers_.end()) {
        // A handler replaces the default effect: nothing is stored and no PIN is released unless
        // it does so itself.
        accepted = handler->second(*this, payload);
    } else if (forcedReset || (page == kPageUnit && code == kCodeControlPin)) {
        // Zero means control is free, so the next PIN read can be granted. The payload is not
        // looked at.
        heldPin_ = 0;
        accepted = true;
    } else {
        registers_[{page, code}] = Bytes(payload.begin(), payload.end());
        accepted = true;
    }
    RecordCompletion(code, accepted, page, Direction::Write);
    return accepted;
}

// The caller must hold mutex_. This overwrites the outcome of the previous command.
void DeviceModel::RecordCompletion(uint8_t code, bool accepted, uint16_t page, Direction direction) {
    lastCode_ = code;
    running_ = false;
    failed_ = !accepted;
    // A read leaves runningUntil_ untouched: with a write duration of 200 ms, a read 50 ms after
    // the write does not end the running state.
    if (direction == Direction::Write) {
        runningUntil_ = std::chrono::steady_clock::now() + writeDuration_;
    }
    if (auto taken = TakeFault(page, code, direction, false)) {
        // This flag has no time limit; it lasts until the next command is recorded.
        running_ = taken->fault == Fault::StaysRunning;
        failed_ = failed_ || taken->fault == Fault::FailedCompletion;
    }
}

// A command counts as running through either the fault flag or the write duration. The caller must
// hold mutex_.
Bytes DeviceModel::StatusPayload() const {
    const bool running = running_ || std::chrono::steady_clock::now() < runningUntil_;
    if (kind_ == DeviceKind::Tq580) {
        // One state byte has to serve for both flags, so a failure stays hidden until the command
        // stops running.
        const uint8_t state = running ? kTq580StateRunning : failed_ ? kTq580StateFailed : kTq580StateSucceeded;
        return {lastCode_, state};
    }
    // Here running and failed have separate bytes, so both can be set at once.
    return {lastCode_, 0, static_cast<uint8_t>(running ? 1 : 0), 0, static_cast<uint8_t>(failed_ ? 1 : 0), 0};
}

// Rules are tried in the order they were injected. A positive count is used up by matches; zero or
// less keeps the rule until ClearFaults.
void DeviceModel::InjectFault(Fault fault, FaultMatch match, int times, uint32_t amount) {
    std::lock_guard lock(mutex_);
    faults_.push_back({fault, match, times, amount});
}

void DeviceModel::InjectLineFault(LineFault fault, FaultMatch match, int times, uint32_t amount) {
    std::lock_guard lock(mutex_);
    lineFaults_.push_back({fault, match, times, amount});
}

std::optional<LineFaultHit> DeviceModel::TakeLineFault(uint16_t page, uint8_t code, Direction direction) {
    std::lock_guard lock(mutex_);
    for (auto rule = lineFaults_.begin(); rule != lineFaults_.end(); ++rule) {
        if (!rule->match.Matches(page, code, direction)) {
            continue;
        }
        const LineFaultHit hit{rule->fault, rule->amount};
        if (faultObserver_) faultObserver_({rule->fault, page, code, direction});
        if (rule->remaining > 0 && --rule->remaining == 0) {
            lineFaults_.erase(rule);
        }
        return hit;
    }
    return std::nullopt;
}

// A Vanishes rule is turned into NoReply for the caller and also starts an absence of its amount
// in milliseconds, or 1000 when the amount is 0.
std::optional<Fault> DeviceModel::TakeTransportFault(uint16_t page, uint8_t code, Direction direction) {
    std::lock_guard lock(mutex_);
    const auto taken = TakeFault(page, code, direction, true);
    if (!taken || taken->fault != Fault::Vanishes) {
        return taken ? std::optional<Fault>(taken->fault) : std::nullopt;
    }
    // The exchange that meets it gets no answer, and the device is gone for a while.
    absentUntil_ =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(taken->amount != 0 ? taken->amount : 1000);
    return Fault::NoReply;
}

// Affects writes recorded from now on; one already running keeps its end time.
void DeviceModel::SetWriteDuration(std::chrono::milliseconds duration) {
    std::lock_guard lock(mutex_);
    writeDuration_ = duration;
}

std::chrono::milliseconds DeviceModel::WriteDuration() const {
    std::lock_guard lock(mutex_);
    return writeDuration_;
}

// Absence ends by the clock alone. HandleRead and HandleWrite do not check it, so a caller has to
// ask here.
bool DeviceModel::Present() const {
    std::lock_guard lock(mutex_);
    return std::chrono::steady_clock::now() >= absentUntil_;
}

// Replaces any earlier end time, so a shorter duration brings the device back sooner.
void DeviceModel::VanishFor(std::chrono::milliseconds duration) {
    std::lock_guard lock(mutex_);
    absentUntil_ = std::chrono::steady_clock::now() + duration;
}

// A key meant to be saved must contain no space or line break, because LoadState splits on both.
void DeviceModel::SetValue(const std::string& key, Bytes value) {
    std::lock_guard lock(mutex_);
    values_[key] = std::move(value);
}

std::optional<Bytes> DeviceModel::Value(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    return found == values_.end() ? std::nullopt : std::optional<Bytes>(found->second);
}

std::string DeviceModel::SaveState() const {
    std::lock_guard lock(mutex_);
    std::string text = "# simulated device state: R page code payload, V key value, all hex\n";
    char address[16];
    for (const auto& [where, payload] : registers_) {
        std::snprintf(address, sizeof address, "R %04X %02X ", where.first, where.second);
        // An empty payload leaves the line ending in a space, which LoadState reads as a
        // three-field line.
        text += address + HexText(payload) + "\n";
    }
    for (const auto& [key, value] : values_) {
        // Keys starting with '~' last only as long as the object.
        if (!key.starts_with('~')) text += "V " + key + " " + HexText(value) + "\n";
    }
    return text;
}

// Merges into the present state: entries the text does not name are kept. On failure, the lines
// before the bad one have already been applied.
bool DeviceModel::LoadState(std::string_view text, std::string& error) {
    std::lock_guard lock(mutex_);
    size_t lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        std::vector<std::string_view> fields;
        while (!line.empty()) {
            const size_t space = line.find(' ');
            // Skips the empty pieces made by repeated or leading spaces.
            if (space != 0) fields.push_back(line.substr(0, space));
            line = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
        }
        // The last field is taken as the payload for now; the branches below decide by field count
        // whether it really is one.
        const auto payload = fields.empty() ? std::nullopt : FromHex(fields.size() > 1 ? fields.back() : "");
        const auto page = fields.size() == 4 ? FromHex(fields[1]) : std::nullopt;
        const auto code = fields.size() == 4 ? FromHex(fields[2]) : std::nullopt;
        if (fields.size() == 4 && fields[0] == "R" && payload && page && page->size() == 2 && code &&
            code->size() == 1) {
            // The page is high byte first: "0102" becomes 0x0102.
            registers_[{static_cast<uint16_t>((*page)[0] << 8 | (*page)[1]), (*code)[0]}] = *payload;
        } else if (fields.size() == 3 && fields[0] == "V" && payload) {
            values_[std::string(fields[1])] = *payload;
        } else if (fields.size() == 3 && fields[0] == "R" && FromHex(fields[1]) && FromHex(fields[2])) {
            // Three fields mean a register saved with an empty payload, so the last field is the
            // code. Both passed FromHex above, but their lengths still need checking.
            const Bytes where = *FromHex(fields[1]);
            const Bytes which = *FromHex(fields[2]);
            if (where.size() != 2 || which.size() != 1) {
                error = "line " + std::to_string(lineNumber) + " names no command";
                return false;
            }
            registers_[{static_cast<uint16_t>(where[0] << 8 | where[1]), which[0]}] = {};
        } else if (fields.size() == 2 && fields[0] == "V") {
            values_[std::string(fields[1])] = {};
        } else {
            error = "line " + std::to_string(lineNumber) + " is not a register or a value";
            return false;
        }
    }
    return true;
}

std::optional<DeviceModel::TakenFault> DeviceModel::TakeFault(uint16_t page, uint8_t code, Direction direction,
                                                              bool transport) {
    for (auto rule = faults_.begin(); rule != faults_.end(); ++rule) {
        if (IsTransportFault(rule->fault) != transport || !rule->match.Matches(page, code, direction)) {
            continue;
        }
        const TakenFault taken{rule->fault, rule->amount};
        if (faultObserver_) faultObserver_({rule->fault, page, code, direction});
        if (rule->remaining > 0 && --rule->remaining == 0) {
            faults_.erase(rule);
        }
        return taken;
    }
    return std::nullopt;
}

void DeviceModel::SetFaultObserver(std::function<void(const FiredFault&)> observer) {
    std::lock_guard lock(mutex_);
    faultObserver_ = std::move(observer);
}

void DeviceModel::ClearFaults() {
    std::lock_guard lock(mutex_);
    faults_.clear();
    lineFaults_.clear();
}

// Stores directly, with no PIN check, write count or completion record.
void DeviceModel::SetRegister(uint16_t page, uint8_t code, Bytes payload) {
    std::lock_guard lock(mutex_);
    registers_[{page, code}] = std::move(payload);
}

// A register that was never set and one stored empty look the same here.
Bytes DeviceModel::Register(uint16_t page, uint8_t code) const {
    std::lock_guard lock(mutex_);
    auto stored = registers_.find({page, code});
    return stored == registers_.end() ? Bytes{} : stored->second;
}

void DeviceModel::OnRead(uint16_t page, uint8_t code, ReadHandler handler) {
    std::lock_guard lock(mutex_);
    readHandlers_[{page, code}] = std::move(handler);
}

void DeviceModel::OnWrite(uint16_t page, uint8_t code, WriteHandler handler) {
    std::lock_guard lock(mutex_);
    writeHandlers_[{page, code}] = std::move(handler);
}

void DeviceModel::SetNextPin(uint16_t pin) {
    std::lock_guard lock(mutex_);
    nextPin_ = pin;
}

// Refuses only new requests; a PIN already held stays valid.
void DeviceModel::SetGrantsControl(bool grants) {
    std::lock_guard lock(mutex_);
    grantsControl_ = grants;
}

// Leaves out the write duration, which only the status payload takes into account.
DeviceModel::Completion DeviceModel::LastCompletion() const {
    std::lock_guard lock(mutex_);
    return {running_, failed_};
}

// Releases control without a write, so the last completion and the write counts stay as they were.
void DeviceModel::FreeControl() {
    std::lock_guard lock(mutex_);
    heldPin_ = 0;
}

uint16_t DeviceModel::HeldPin() const {
    std::lock_guard lock(mutex_);
    return heldPin_;
}

int DeviceModel::WriteCount(uint16_t page, uint8_t code) const {
    std::lock_guard lock(mutex_);
    auto count = writeCounts_.find({page, code});
    return count == writeCounts_.end() ? 0 : count->second;
}

}  // namespace vrdx4::sim
