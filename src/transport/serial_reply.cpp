#include "transport/serial_reply.h"

#include <algorithm>
#include <array>

#include "transport/serial_packet.h"

namespace vrdx4 {
namespace {

// Page low, page high, code.
constexpr size_t kEchoedBytes = 3;
// Set in the status of the replies to writes, clear in those to reads.
constexpr uint8_t kDirectionBit = 0x80;

}  // namespace

ReplyVerdict JudgeReply(std::span<const uint8_t> request, std::span<const uint8_t> reply, int32_t received,
                        uint8_t acceptedStatus) {
    if (received <= 0) {
        return ReplyVerdict::NothingArrived;
    }
    const auto count = static_cast<size_t>(received);
    const bool echoed =
        count >= kPacketOverhead && std::equal(request.begin(), request.begin() + kEchoedBytes, reply.begin());
    if (!echoed) {
        return ReplyVerdict::Malformed;
    }
    const uint8_t status = reply[kPacketStatusOffset];
    if (status != acceptedStatus) {
        // A refusal is a packet of its own, with or without the payload. A reply of the other
        // direction (a write's acknowledgement where a read's reply belongs) answers another request.
        const bool sameDirection = ((status ^ acceptedStatus) & kDirectionBit) == 0;
        return sameDirection && (count == kPacketOverhead || count == reply.size()) ? ReplyVerdict::Refused
                                                                                    : ReplyVerdict::Malformed;
    }
    return count == reply.size() ? ReplyVerdict::Taken : ReplyVerdict::Malformed;
}

void QuietLine(const Platform& platform, int32_t portHandle) {
    std::array<uint8_t, 256> discarded{};
    for (int read = 0; read < kMaxQuietReads; ++read) {
        const int32_t received = platform.serial.Transfer(
            portHandle, 0, nullptr, static_cast<int32_t>(discarded.size()), kQuietGapMs, discarded.data());
        if (received <= 0) {
            return;
        }
    }
}

}  // namespace vrdx4
