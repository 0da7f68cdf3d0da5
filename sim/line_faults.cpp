/*
 * Works out what a faulty serial line hands over for a reply, split by Deliver into bytes for now
 * and for later with AmountOr filling in unset amounts, and makes repeatable noise.
 */
#include "line_faults.h"

#include <algorithm>
#include <random>

namespace vrdx4::sim {

uint32_t AmountOr(const LineFaultHit& hit, uint32_t fallback) { return hit.amount != 0 ? hit.amount : fallback; }

Bytes LineNoise(size_t count, uint32_t seed) {
    std::minstd_rand generator(seed);
    Bytes noise(count);
    // The remainder is 0 to 254, so adding 1 gives 1 to 255 and never a zero.
    for (uint8_t& byte : noise) byte = static_cast<uint8_t>(1 + generator() % 255);
    return noise;
}

LineDelivery Deliver(Bytes reply, std::optional<LineFaultHit> fault) {
    LineDelivery delivery;
    if (!fault) {
        delivery.now = std::move(reply);
        return delivery;
    }
    delivery.fault = fault->fault;
    switch (fault->fault) {
        case LineFault::WrongChecksum:
            if (!reply.empty()) ++reply.back();
            delivery.now = std::move(reply);
            break;
        case LineFault::CutShort: {
            // With no amount set, a 10-byte reply gives 4 bytes now and 6 later; one of 4 bytes or
            // fewer goes out whole.
            const size_t kept = std::min<size_t>(AmountOr(*fault, 4), reply.size());
            delivery.now.assign(reply.begin(), reply.begin() + static_cast<std::ptrdiff_t>(kept));
            delivery.later.assign(reply.begin() + static_cast<std::ptrdiff_t>(kept), reply.end());
            break;
        }
        case LineFault::ZerosAhead:
            delivery.now.assign(AmountOr(*fault, 4), 0);
            delivery.now.insert(delivery.now.end(), reply.begin(), reply.end());
            break;
        case LineFault::SentTwice:
            // The copy has to come first, since the move on the next line gives reply away.
            delivery.now = reply;
            delivery.later = std::move(reply);
            break;
        case LineFault::Late:
            delivery.later = std::move(reply);
            delivery.lateMs = AmountOr(*fault, 31000);
            break;
        // These replies are altered when they are made, so they pass through unchanged here.
        case LineFault::OtherCommand:
        case LineFault::OtherPage: delivery.now = std::move(reply); break;
    }
    return delivery;
}

}  // namespace vrdx4::sim
