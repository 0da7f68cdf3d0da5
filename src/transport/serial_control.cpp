#include "transport/serial_control.h"

#include <algorithm>
#include <array>
#include <vector>

#include "VRDX4.h"
#include "transport/serial_packet.h"

namespace vrdx4 {
namespace {

int32_t Transfer(const Platform& platform, int32_t port, std::span<const uint8_t> request, std::span<uint8_t> reply,
                 int32_t timeoutMs) {
    return platform.serial.Transfer(port, static_cast<int32_t>(request.size()), request.data(),
                                    static_cast<int32_t>(reply.size()), timeoutMs, reply.data());
}

}  // namespace

CVRDX4ControlSerial::~CVRDX4ControlSerial() { Disconnect(); }

// The serial library ends a transfer still running on the port before it closes it.
void CVRDX4ControlSerial::Disconnect() {
    if (portOpen_.exchange(false)) {
        platform_.serial.Close(deviceId);
    }
}

int32_t CVRDX4ControlSerial::Read(int32_t page, int32_t code, std::span<uint8_t> buffer) {
    return ReadRaw(page, code, buffer);
}

int32_t CVRDX4ControlSerial::Write(int32_t page, int32_t code, std::span<const uint8_t> data) {
    return WriteRaw(page, code, data);
}

int32_t CVRDX4ControlSerial::ReadRaw(int32_t page, int32_t code, std::span<uint8_t> buffer) {
    if (buffer.size() > kMaxPacketPayload) {
        return VRDX4_ERR_PARAM;
    }
    if (!portOpen_.load()) {
        return VRDX4_ERR_FAIL;
    }
    const auto request = BuildReadRequest(static_cast<uint16_t>(page), static_cast<uint8_t>(code), controlPin.load());
    std::vector<uint8_t> reply(buffer.size() + kPacketOverhead, 0);
    const int32_t received = Transfer(platform_, deviceId, request, reply, replyTimeoutMs_.load());
    // A reply cut short would hand zeros to the caller as if the unit had sent them.
    if (received != static_cast<int32_t>(reply.size()) || reply[kPacketStatusOffset] != kDirectionRead) {
        return VRDX4_ERR_FAIL;
    }
    std::copy_n(reply.begin() + kPacketHeaderSize, buffer.size(), buffer.begin());
    return VRDX4_OK;
}

int32_t CVRDX4ControlSerial::WriteRaw(int32_t page, int32_t code, std::span<const uint8_t> data) {
    if (data.size() > kMaxPacketPayload) {
        return VRDX4_ERR_PARAM;
    }
    if (!portOpen_.load()) {
        return VRDX4_ERR_FAIL;
    }
    const auto request =
        BuildWriteRequest(static_cast<uint16_t>(page), static_cast<uint8_t>(code), controlPin.load(), data);
    std::array<uint8_t, kPacketOverhead> reply{};
    Transfer(platform_, deviceId, request, reply, replyTimeoutMs_.load());
    return reply[kPacketStatusOffset] == kDirectionWrite ? VRDX4_OK : VRDX4_ERR_FAIL;
}

}  // namespace vrdx4
