#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "wire_log.h"

namespace vrdx4::sim {

// Faults of a serial line: what reaches the library in place of the unit's reply. `amount` is
// the fault's one setting (0 takes the default shown).
enum class LineFault {
    WrongChecksum,  // the checksum byte is off by one
    CutShort,       // only the first `amount` bytes (4) arrive in time, the rest after
    ZerosAhead,     // `amount` zero bytes (4) arrive ahead of the reply
    OtherCommand,   // the reply answers command code `amount` (the next code) instead
    OtherPage,      // the reply names page `amount` (the next page) instead
    SentTwice,      // the reply arrives, and then once more
    Late,           // the reply arrives `amount` ms (31000) after the request, past the time-out
};

struct LineFaultHit {
    LineFault fault;
    uint32_t amount;
};

// What the line delivers for one reply.
struct LineDelivery {
    Bytes now;    // arrives within the exchange
    Bytes later;  // still on its way when the exchange ends (a pty server sends it right
                  // after `now`, or `lateMs` after the request; never the rest of a cut reply)
    uint32_t lateMs = 0;
    std::optional<LineFault> fault;
};

// The delivery of a whole reply under a fault (OtherCommand is applied when the reply is made).
LineDelivery Deliver(Bytes reply, std::optional<LineFaultHit> fault);

uint32_t AmountOr(const LineFaultHit& hit, uint32_t fallback);

// `count` bytes of noise on a line: none of them zero (zeros ahead of a reply are a fault of their
// own), the same ones for the same seed.
Bytes LineNoise(size_t count, uint32_t seed);

}  // namespace vrdx4::sim
