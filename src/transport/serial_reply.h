#pragma once

#include <cstdint>
#include <span>

#include "transport/platform.h"

namespace vrdx4 {

// What came back for a request on the serial line.
enum class ReplyVerdict {
    Taken,           // every byte arrived, the reply echoes the request's page and code, status accepted
    Refused,         // a reply to this request whose status byte refuses it: a bare packet, or a whole one
    NothingArrived,  // not one byte (or the port failed)
    Malformed,       // bytes that are not a reply to this request: cut short, naming another command, or
                     // the reply to a request of the other direction
};

// The checksum, the PIN bytes and the count field of a reply are not looked at: units may fill them
// in ways of their own.
ReplyVerdict JudgeReply(std::span<const uint8_t> request, std::span<const uint8_t> reply, int32_t received,
                        uint8_t acceptedStatus);

// Lets the line fall quiet after bytes that made no reply, throwing away what still comes, so that
// the rest of a stray or late reply cannot be taken for the answer to a later request. Each read
// sends nothing and waits kQuietGapMs for a byte; it ends at the first read that gets none, or after
// kMaxQuietReads reads on a line that never falls silent.
inline constexpr int32_t kQuietGapMs = 25;
inline constexpr int kMaxQuietReads = 80;
void QuietLine(const Platform& platform, int32_t portHandle);

}  // namespace vrdx4
