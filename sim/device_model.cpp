#include "device_model.h"

#include <algorithm>
#include <cstring>

namespace vrdx4::sim {
namespace {

constexpr uint16_t kPageUnit = 0xff10;
constexpr uint16_t kPageTq580Identity = 0xff00;
constexpr uint16_t kPageTq580Status = 0xff01;
constexpr uint16_t kPageTq580Mode = 0xff02;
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

Bytes FixedText(const std::string& text, size_t size, char pad) {
    Bytes field(size, static_cast<uint8_t>(pad));
    std::copy_n(text.begin(), std::min(size, text.size()), field.begin());
    return field;
}

bool Matches(const FaultMatch& match, uint16_t page, uint8_t code, Direction direction) {
    return (!match.page || *match.page == page) && (!match.code || *match.code == code) &&
           (match.direction == Direction::Any || match.direction == direction);
}

bool IsTransportFault(Fault fault) {
    return fault == Fault::TransferError || fault == Fault::NoReply || fault == Fault::RefusedStatus;
}

}  // namespace

DeviceModel::DeviceModel(DeviceKind kind, std::string modelName) : kind_(kind) {
    if (modelName.empty()) {
        modelName = kind == DeviceKind::Tq580 ? kTq580ModelName : kUnitModelName;
    }
    registers_[{kPageUnit, kCodeModelName}] = FixedText(modelName, 32, '\0');
    registers_[{kPageUnit, kCodeSerialNumber}] = FixedText("VRD00001", 8, '\0');
    registers_[{kPageUnit, kCodeFirmware}] = {0x01, 0x00, 0x09, 0x00};
    registers_[{kPageUnit, kCodeCapabilities}] = {kind == DeviceKind::Tq580 ? kTq580CapabilityBit : uint8_t{0}, 0};
    rawOnMonitor_.emplace_back(kPageUnit, kCodeControlPin, Direction::Read);
    rawOnMonitor_.emplace_back(kPageUnit, kCodeCapabilities, Direction::Read);
    if (kind == DeviceKind::Tq580) {
        Bytes identity = FixedText("TQ000001", 8, ' ');
        const Bytes name = FixedText("TQ580", 16, ' ');
        identity.insert(identity.end(), name.begin(), name.end());
        registers_[{kPageTq580Identity, kCodeTq580Identity}] = identity;
        registers_[{kPageTq580Identity, kCodeTq580Firmware}] = {0x02, 0x00, 0x05, 0x00};
        registers_[{kPageTq580Mode, kCodeTq580Mode}] = {0, 0};
        for (uint16_t page : {kPageTq580Identity, kPageTq580Status, kPageTq580Mode}) {
            rawOnMonitor_.emplace_back(page, 0, Direction::Any);
        }
    }
}

bool DeviceModel::IsRawOnMonitor(uint16_t page, uint8_t code, Direction direction) const {
    std::lock_guard lock(mutex_);
    return std::any_of(rawOnMonitor_.begin(), rawOnMonitor_.end(), [&](const auto& entry) {
        const auto& [rawPage, rawCode, rawDirection] = entry;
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

Bytes DeviceModel::HandleRead(uint16_t page, uint8_t code, size_t length, std::optional<uint16_t> /*pin*/) {
    std::lock_guard lock(mutex_);
    Bytes payload;
    const bool isStatus =
        (page == kPageUnit && code == kCodeLastCommand) || (page == kPageTq580Status && code == kCodeTq580Status);
    if (auto handler = readHandlers_.find({page, code}); handler != readHandlers_.end()) {
        payload = handler->second(*this, length);
    } else if (isStatus) {
        payload = StatusPayload();
    } else if (page == kPageUnit && code == kCodeControlPin) {
        if (heldPin_ == 0 && grantsControl_) {
            heldPin_ = nextPin_;
        }
        const uint16_t issued = grantsControl_ ? heldPin_ : 0;
        payload = {static_cast<uint8_t>(issued >> 8), static_cast<uint8_t>(issued & 0xFF)};
    } else if (auto stored = registers_.find({page, code}); stored != registers_.end()) {
        payload = stored->second;
    } else if (replyFiller_) {
        payload = replyFiller_(page, code, length);
    }
    payload.resize(length, 0);
    if (!isStatus) {
        RecordCompletion(code, true, page, Direction::Read);
    }
    return payload;
}

bool DeviceModel::HandleWrite(uint16_t page, uint8_t code, std::span<const uint8_t> payload,
                              std::optional<uint16_t> pin) {
    std::lock_guard lock(mutex_);
    ++writeCounts_[{page, code}];
    bool accepted = false;
    const bool forcedReset = page == kPageUnit && code == kCodeForceReset;
    const auto handler = writeHandlers_.find({page, code});
    if (!forcedReset && pin && (heldPin_ == 0 || *pin != heldPin_)) {
        accepted = false;  // a PIN-carrying write from a party that does not hold control
    } else if (handler != writeHandlers_.end()) {
        accepted = handler->second(*this, payload);
    } else if (forcedReset || (page == kPageUnit && code == kCodeControlPin)) {
        heldPin_ = 0;
        accepted = true;
    } else {
        registers_[{page, code}] = Bytes(payload.begin(), payload.end());
        accepted = true;
    }
    RecordCompletion(code, accepted, page, Direction::Write);
    return accepted;
}

void DeviceModel::RecordCompletion(uint8_t code, bool accepted, uint16_t page, Direction direction) {
    lastCode_ = code;
    running_ = false;
    failed_ = !accepted;
    if (auto fault = TakeFault(page, code, direction, false)) {
        running_ = *fault == Fault::StaysRunning;
        failed_ = failed_ || *fault == Fault::FailedCompletion;
    }
}

Bytes DeviceModel::StatusPayload() const {
    if (kind_ == DeviceKind::Tq580) {
        const uint8_t state = running_ ? kTq580StateRunning : failed_ ? kTq580StateFailed : kTq580StateSucceeded;
        return {lastCode_, state};
    }
    return {lastCode_, 0, static_cast<uint8_t>(running_ ? 1 : 0), 0, static_cast<uint8_t>(failed_ ? 1 : 0), 0};
}

void DeviceModel::InjectFault(Fault fault, FaultMatch match, int times) {
    std::lock_guard lock(mutex_);
    faults_.push_back({fault, match, times});
}

void DeviceModel::InjectLineFault(LineFault fault, FaultMatch match, int times, uint32_t amount) {
    std::lock_guard lock(mutex_);
    lineFaults_.push_back({fault, match, times, amount});
}

std::optional<LineFaultHit> DeviceModel::TakeLineFault(uint16_t page, uint8_t code, Direction direction) {
    std::lock_guard lock(mutex_);
    for (auto rule = lineFaults_.begin(); rule != lineFaults_.end(); ++rule) {
        if (!Matches(rule->match, page, code, direction)) {
            continue;
        }
        const LineFaultHit hit{rule->fault, rule->amount};
        if (rule->remaining > 0 && --rule->remaining == 0) {
            lineFaults_.erase(rule);
        }
        return hit;
    }
    return std::nullopt;
}

std::optional<Fault> DeviceModel::TakeTransportFault(uint16_t page, uint8_t code, Direction direction) {
    std::lock_guard lock(mutex_);
    return TakeFault(page, code, direction, true);
}

std::optional<Fault> DeviceModel::TakeFault(uint16_t page, uint8_t code, Direction direction, bool transport) {
    for (auto rule = faults_.begin(); rule != faults_.end(); ++rule) {
        if (IsTransportFault(rule->fault) != transport || !Matches(rule->match, page, code, direction)) {
            continue;
        }
        const Fault fault = rule->fault;
        if (rule->remaining > 0 && --rule->remaining == 0) {
            faults_.erase(rule);
        }
        return fault;
    }
    return std::nullopt;
}

void DeviceModel::ClearFaults() {
    std::lock_guard lock(mutex_);
    faults_.clear();
    lineFaults_.clear();
}

void DeviceModel::SetRegister(uint16_t page, uint8_t code, Bytes payload) {
    std::lock_guard lock(mutex_);
    registers_[{page, code}] = std::move(payload);
}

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

void DeviceModel::SetGrantsControl(bool grants) {
    std::lock_guard lock(mutex_);
    grantsControl_ = grants;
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
