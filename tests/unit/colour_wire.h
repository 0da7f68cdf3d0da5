#pragma once

#include <string>

#include "device_test.h"

namespace vrdx4::test {

// Checks of single wire-log entries for the colour sensor tests. Monitor writes carry the PIN
// 12 34 that HoldControl gives.
inline void ExpectMonitorRead(const sim::WireEntry& entry, int32_t page, int32_t code, int32_t payloadLength) {
    EXPECT_EQ(entry.exchange, sim::Exchange::FeatureGet);
    EXPECT_EQ(entry.page, page);
    EXPECT_EQ(entry.code, code);
    EXPECT_EQ(entry.length, payloadLength + 2);
}

inline void ExpectMonitorWrite(const sim::WireEntry& entry, int32_t page, int32_t code, const std::string& payload) {
    EXPECT_EQ(entry.exchange, sim::Exchange::FeatureSet);
    EXPECT_EQ(entry.page, page);
    EXPECT_EQ(entry.code, code);
    EXPECT_EQ(entry.sent, Hex("12 34 " + payload));
}

inline void ExpectCompletionPoll(const sim::WireEntry& entry) { ExpectMonitorRead(entry, 0xff10, 0x07, 6); }

// A confirmed monitor write: the write, then one completion poll.
inline void ExpectConfirmedWrite(const std::vector<sim::WireEntry>& wire, int32_t page, int32_t code,
                                 const std::string& payload) {
    ASSERT_EQ(wire.size(), 2u);
    ExpectMonitorWrite(wire[0], page, code, payload);
    ExpectCompletionPoll(wire[1]);
}

inline Bytes AsBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

}  // namespace vrdx4::test
