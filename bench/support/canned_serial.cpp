/*
 * Builds a unit's whole reply in the caller's receive buffer: six echoed bytes, a two-byte length,
 * the payload and a checksum byte. A handle is the port number plus kFirstHandle, and no open
 * state is kept, so Transfer and Close go by the handle's range alone.
 */
#include "canned_serial.h"

#include <algorithm>
#include <cstring>

namespace vrdx4::bench {
namespace {

constexpr int32_t kBadArgument = -1;
constexpr int32_t kUnknownHandle = -2;
constexpr size_t kHeaderSize = 8;
constexpr size_t kOverhead = kHeaderSize + 1;
constexpr size_t kEchoedBytes = 6;  // page, code, direction, PIN
constexpr uint8_t kWrite = 0x80;

bool KnownHandle(int32_t portHandle) {
    return portHandle >= CannedSerial::kFirstHandle &&
           portHandle < CannedSerial::kFirstHandle + CannedSerial::kPortCount;
}

}  // namespace

int32_t CannedSerial::Configure(int32_t port, const SerialPortSettings&) {
    return port >= 0 && port < kPortCount ? 0 : kBadArgument;
}

int32_t CannedSerial::Open(int32_t port, int32_t* portHandle) {
    // Here 1 means success and 0 failure, while Configure and Close return 0 for success.
    if (port < 0 || port >= kPortCount || !portHandle) return 0;
    *portHandle = kFirstHandle + port;
    return 1;
}

int32_t CannedSerial::Close(int32_t portHandle) { return KnownHandle(portHandle) ? 0 : kUnknownHandle; }

// The reply echoes page, code, direction and PIN; a read's payload fills what the reader waits for.
int32_t CannedSerial::Transfer(int32_t portHandle, int32_t sendCount, const uint8_t* send, int32_t receiveCount,
                               int32_t, uint8_t* receive) {
    if (!KnownHandle(portHandle)) return kUnknownHandle;
    // Both buffers need at least 9 bytes; this keeps the reads of the request in bounds and
    // payloadSize from wrapping below zero.
    if (sendCount < static_cast<int32_t>(kOverhead) || !send || receiveCount < static_cast<int32_t>(kOverhead) ||
        !receive) {
        return 0;
    }
    const bool write = send[3] == kWrite;
    // A write gets the bare 9 bytes however much room the reader offers.
    const size_t size = write ? kOverhead : static_cast<size_t>(receiveCount);
    const size_t payloadSize = size - kOverhead;
    std::memcpy(receive, send, kEchoedBytes);
    // The length goes low byte first and counts one byte more than the payload. A read with
    // receiveCount 656 has a payload of 647, so the field holds 648, sent as 0x88 0x02.
    receive[kEchoedBytes] = static_cast<uint8_t>((payloadSize + 1) & 0xFF);
    receive[kEchoedBytes + 1] = static_cast<uint8_t>((payloadSize + 1) >> 8);
    std::memset(receive + kHeaderSize, 0, payloadSize);
    // The page comes low byte first in the request, followed by the code.
    const auto payload =
        write ? std::span<const uint8_t>{} : payloads_.For(static_cast<uint16_t>(send[0] | send[1] << 8), send[2]);
    if (!payload.empty()) std::memcpy(receive + kHeaderSize, payload.data(), std::min(payload.size(), payloadSize));
    uint8_t sum = 0;
    // The checksum is the sum modulo 256 of the bytes ahead of it, so header and payload must be
    // in place by now.
    for (size_t index = 0; index < size - 1; ++index) sum = static_cast<uint8_t>(sum + receive[index]);
    receive[size - 1] = sum;
    return static_cast<int32_t>(size);
}

}  // namespace vrdx4::bench
