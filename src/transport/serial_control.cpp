#include "transport/serial_control.h"

#include <algorithm>
#include <array>
#include <vector>

#include "VRDX4.h"
#include "transport/serial_packet.h"
#include "transport/serial_reply.h"

namespace vrdx4 {
namespace {

int32_t Transfer(const Platform& platform, int32_t port, std::span<const uint8_t> request, std::span<uint8_t> reply,
                 int32_t timeoutMs) {
    return platform.serial.Transfer(port, static_cast<int32_t>(request.size()), request.data(),
                                    static_cast<int32_t>(reply.size()), timeoutMs, reply.data());
}

}  // namespace

CVRDX4ControlSerial::~CVRDX4ControlSerial() { Disconnect(); }

// Only a whole reply to this request is taken. After bytes that made no such reply the line is let
// fall quiet, so that what is still on its way is not taken for the next reply.
bool CVRDX4ControlSerial::Accepted(std::span<const uint8_t> request, std::span<const uint8_t> reply, int32_t received,
                                   uint8_t acceptedStatus) {
    const ReplyVerdict verdict = JudgeReply(request, reply, received, acceptedStatus);
    if (verdict == ReplyVerdict::Malformed) {
        QuietLine(platform_, deviceId);
    }
    return verdict == ReplyVerdict::Taken;
}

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
    if (!Accepted(request, reply, received, kDirectionRead)) {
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
    const int32_t received = Transfer(platform_, deviceId, request, reply, replyTimeoutMs_.load());
    return Accepted(request, reply, received, kDirectionWrite) ? VRDX4_OK : VRDX4_ERR_FAIL;
}

}  // namespace vrdx4
