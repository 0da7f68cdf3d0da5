#include "serial_ports.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace vrdx4::sim {
namespace {

constexpr size_t kHeaderSize = 8;
constexpr uint8_t kWriteDirection = 0x80;

// The byte sum modulo 256: FF and 02 give 01.
uint8_t Checksum(std::span<const uint8_t> bytes) {
    return static_cast<uint8_t>(std::accumulate(bytes.begin(), bytes.end(), 0u));
}

// The request's header with the status and the reply's count, then the payload and checksum.
Bytes ReplyPacket(std::span<const uint8_t> request, uint8_t status, const Bytes& payload) {
    // The count takes in the checksum: 300 payload bytes give 301 (0x012D), stored low byte first
    // as 2D 01, in a packet of 309 bytes.
    const size_t count = payload.size() + 1;
    Bytes reply(kHeaderSize + payload.size() + 1, 0);
    std::copy_n(request.begin(), std::min(request.size(), kHeaderSize), reply.begin());
    reply[3] = status;
    reply[6] = static_cast<uint8_t>(count & 0xFF);
    reply[7] = static_cast<uint8_t>(count >> 8);
    std::copy(payload.begin(), payload.end(), reply.begin() + kHeaderSize);
    reply.back() = Checksum(std::span(reply).first(reply.size() - 1));
    return reply;
}

}  // namespace

void SimulatedSerialPorts::Attach(int32_t port, std::shared_ptr<DeviceModel> device) {
    std::lock_guard lock(mutex_);
    // Indexing creates a missing port, which is what makes it present; an existing one keeps its
    // open flag and settings.
    ports_[port].device = std::move(device);
}

void SimulatedSerialPorts::AttachSilent(int32_t port) {
    std::lock_guard lock(mutex_);
    ports_[port].device = nullptr;
}

void SimulatedSerialPorts::Clear() {
    std::lock_guard lock(mutex_);
    ports_.clear();
    closes_.clear();
}

std::optional<std::vector<int32_t>> SimulatedSerialPorts::Settings(int32_t port) const {
    std::lock_guard lock(mutex_);
    auto entry = ports_.find(port);
    return entry == ports_.end() ? std::nullopt : entry->second.settings;
}

std::vector<int32_t> SimulatedSerialPorts::OpenHandles() const {
    std::lock_guard lock(mutex_);
    std::vector<int32_t> handles;
    for (const auto& [number, port] : ports_) {
        if (port.open) handles.push_back(kHandleBase + number);
    }
    return handles;
}

std::vector<int32_t> SimulatedSerialPorts::Closes() const {
    std::lock_guard lock(mutex_);
    return closes_;
}

int32_t SimulatedSerialPorts::Configure(int32_t port, const int32_t (&words)[9]) {
    std::lock_guard lock(mutex_);
    if (auto entry = ports_.find(port); entry != ports_.end()) {
        entry->second.settings = std::vector<int32_t>(std::begin(words), std::end(words));
        return 1;
    }
    return 0;
}

int32_t SimulatedSerialPorts::Open(int32_t port, int32_t* portHandle) {
    std::lock_guard lock(mutex_);
    auto entry = ports_.find(port);
    // A second open fails until the port is closed, and a failed open leaves *portHandle
    // untouched.
    if (!portHandle || entry == ports_.end() || entry->second.open) {
        return 0;
    }
    entry->second.open = true;
    *portHandle = kHandleBase + port;
    return 1;
}

int32_t SimulatedSerialPorts::Close(int32_t portHandle) {
    std::lock_guard lock(mutex_);
    // Recorded before the check, so failed and repeated closes are listed too.
    closes_.push_back(portHandle);
    auto entry = ports_.find(portHandle - kHandleBase);
    if (entry == ports_.end() || !entry->second.open) {
        return -1;
    }
    entry->second.open = false;
    return 0;
}

std::optional<LineDelivery> SimulatedSerialPorts::Answer(DeviceModel& device, std::span<const uint8_t> request,
                                                         size_t replySize, bool* portFailed) {
    if (request.size() < kHeaderSize + 1) {
        return std::nullopt;
    }
    const uint16_t page = static_cast<uint16_t>(request[0] | request[1] << 8);
    const uint8_t code = request[2];
    const bool write = request[3] == kWriteDirection;
    const uint16_t pin = static_cast<uint16_t>(request[4] << 8 | request[5]);
    const size_t countAfterHeader = static_cast<size_t>(request[6] | request[7] << 8);
    if (countAfterHeader == 0 || kHeaderSize + countAfterHeader != request.size() ||
        Checksum(request.first(request.size() - 1)) != request.back()) {
        return std::nullopt;  // a garbled packet gets no answer
    }
    const Direction direction = write ? Direction::Write : Direction::Read;
    if (!device.Present()) {
        return std::nullopt;
    }
    const auto fault = device.TakeTransportFault(page, code, direction);
    if (fault == Fault::TransferError && portFailed) {
        *portFailed = true;
    }
    if (fault == Fault::NoReply || fault == Fault::TransferError) {
        return std::nullopt;
    }
    const auto lineFault = device.TakeLineFault(page, code, direction);
    const size_t payloadSize = write || replySize <= kHeaderSize + 1 ? 0 : replySize - kHeaderSize - 1;
    if (fault == Fault::RefusedStatus) {
        // A refused read still has the reply's whole length, its payload zeros.
        return Deliver(ReplyPacket(request, write ? kRefusedWrite : kRefusedRead, Bytes(payloadSize, 0)), lineFault);
    }
    if (lineFault && (lineFault->fault == LineFault::OtherCommand || lineFault->fault == LineFault::OtherPage)) {
        // The reply of another command: its own header and, for a read, its own data.
        uint16_t otherPage = page;
        uint8_t otherCode = code;
        if (lineFault->fault == LineFault::OtherCommand) {
            otherCode = static_cast<uint8_t>(AmountOr(*lineFault, static_cast<uint8_t>(code + 1)));
        } else {
            otherPage = static_cast<uint16_t>(AmountOr(*lineFault, static_cast<uint16_t>(page + 1)));
        }
        Bytes header(request.begin(), request.begin() + kHeaderSize);
        header[0] = static_cast<uint8_t>(otherPage & 0xFF);
        header[1] = static_cast<uint8_t>(otherPage >> 8);
        header[2] = otherCode;
        const Bytes payload = write ? Bytes{} : device.HandleRead(otherPage, otherCode, payloadSize, pin);
        return Deliver(ReplyPacket(header, write ? kWriteDirection : 0x00, payload), lineFault);
    }
    if (write) {
        const auto payload = request.subspan(kHeaderSize, countAfterHeader - 1);
        const bool accepted = device.HandleWrite(page, code, payload, pin);
        const auto completion = device.LastCompletion();
        if (completion.runsOn) {
            return std::nullopt;  // a write that never completes is never answered
        }
        const bool succeeded = accepted && !completion.failed;
        return Deliver(ReplyPacket(request, succeeded ? kWriteDirection : kRefusedWrite, {}), lineFault);
    }
    return Deliver(ReplyPacket(request, 0x00, device.HandleRead(page, code, payloadSize, pin)), lineFault);
}

int32_t SimulatedSerialPorts::Transfer(int32_t portHandle, int32_t sendCount, const uint8_t* send, int32_t receiveCount,
                                       int32_t timeoutMs, uint8_t* receive) {
    WireEntry entry{Exchange::SerialTransfer, portHandle, 0, 0, receiveCount, {}, {}, timeoutMs, 0};
    if (sendCount < 0 || receiveCount < 0 || (sendCount > 0 && !send) || (receiveCount > 0 && !receive)) {
        entry.result = -1;
        log_.Add(entry);
        return -1;
    }
    entry.sent.assign(send, send + sendCount);
    std::shared_ptr<DeviceModel> device;
    Bytes arriving;
    bool open = false;
    {
        std::lock_guard lock(mutex_);
        if (auto port = ports_.find(portHandle - kHandleBase); port != ports_.end()) {
            open = port->second.open;
            device = port->second.device;
            arriving = std::exchange(port->second.stillArriving, {});
        }
    }
    Bytes later;
    bool portFailed = false;
    if (open && device && sendCount > 0) {
        if (auto delivery = Answer(*device, entry.sent, static_cast<size_t>(receiveCount), &portFailed)) {
            arriving.insert(arriving.end(), delivery->now.begin(), delivery->now.end());
            later = std::move(delivery->later);
        }
    }
    if (!open) {
        entry.result = -1;
    } else {
        // Bytes still on their way from an earlier reply come first; what does not fit, and what the
        // line delivers late, is taken by the next transfer.
        const size_t delivered = std::min(arriving.size(), static_cast<size_t>(receiveCount));
        std::copy_n(arriving.begin(), delivered, receive);
        entry.received.assign(arriving.begin(), arriving.begin() + static_cast<std::ptrdiff_t>(delivered));
        entry.result = portFailed ? -1 : static_cast<int32_t>(delivered);
        Bytes rest(arriving.begin() + static_cast<std::ptrdiff_t>(delivered), arriving.end());
        rest.insert(rest.end(), later.begin(), later.end());
        std::lock_guard lock(mutex_);
        if (auto port = ports_.find(portHandle - kHandleBase); port != ports_.end()) {
            port->second.stillArriving = std::move(rest);
        }
    }
    const int32_t result = entry.result;
    log_.Add(std::move(entry));
    return result;
}

}  // namespace vrdx4::sim
