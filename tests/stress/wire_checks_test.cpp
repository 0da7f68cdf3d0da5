// The checks themselves, on exchanges laid out by hand: each must tell a cut run from a whole one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wire_checks.h"

namespace vrdx4::stress {
namespace {

constexpr DeviceKey kSerial0{Transport::Serial, 0};
constexpr DeviceKey kSerial1{Transport::Serial, 1};
// The id equals the handle in the registrations below; otherwise FindInterleavings would find no
// object for this device and excuse each cut.
constexpr DeviceKey kTq580{Transport::Monitor, 0x102};

// Fixed offsets from the clock's epoch keep the cases independent of the real time.
SteadyTime At(int ms) { return SteadyTime{} + std::chrono::milliseconds(ms); }

// One exchange of `call` on `device`, lasting from `ms` to `ms` + 1.
struct Step {
    DeviceKey device;
    uint64_t call;
    CallKind kind;
    int ms;
};

// Keeps the order of the steps, which FindInterleavings takes as the order on the wire, so a case
// must list its steps by time.
std::vector<Exchange> Wire(const std::vector<Step>& steps) {
    std::vector<Exchange> exchanges;
    for (const Step& step : steps)
        exchanges.push_back({step.device, step.call, step.kind, At(step.ms), At(step.ms + 1)});
    return exchanges;
}

// Calls 1 to 9, each started at 0 ms unless given.
std::vector<CallRecord> Calls(std::vector<std::pair<uint64_t, int>> starts = {}) {
    std::vector<CallRecord> calls;
    for (uint64_t id = 1; id <= 9; ++id) {
        int start = 0;
        for (const auto& [call, ms] : starts) {
            if (call == id) start = ms;
        }
        // FindInterleavings reads only the id and start of a record, so one common end will do.
        calls.push_back({id, CallKind::DeviceCall, At(start), At(1000)});
    }
    return calls;
}

constexpr CallKind kDevice = CallKind::DeviceCall;
constexpr CallKind kSearch = CallKind::Search;
constexpr CallKind kUnguarded = CallKind::Unguarded;

// The two expected numbers count pairs of calls, not exchanges: a call that cuts another several
// times still makes one pair.
struct InterleavingCase {
    std::string name;
    std::vector<Step> steps;
    std::vector<std::pair<uint64_t, int>> callStarts;
    std::vector<Registration> registrations;
    size_t violations;
    size_t excused;
};

class InterleavingCheck : public ::testing::TestWithParam<InterleavingCase> {};

TEST_P(InterleavingCheck, FindsExactlyTheCutRuns) {
    const InterleavingCase& c = GetParam();
    // Only the TQ580 device is passed as registered, so an overlap on a serial port is a violation
    // whatever the registrations say.
    const auto report = FindInterleavings(Wire(c.steps), Calls(c.callStarts), c.registrations, {kTq580});
    EXPECT_EQ(report.violations.size(), c.violations);
    EXPECT_EQ(report.pairsExcused, c.excused);
}

// In CutByAnotherCall, call 1 spans positions 0 to 2 and call 2 sits at 1, which makes one
// violation. The unguarded read and the search on the TQ580 device are dropped before positions
// are given, so call 1 stays whole. In the last case call 1 reached the device at 10 ms, before
// the second registration began at 40, and can hold only object 0. Call 2 started at 55, after
// that registration ended at 50, and can hold only object 1, so the pair is excused.
INSTANTIATE_TEST_SUITE_P(
    Cases, InterleavingCheck,
    ::testing::Values(
        InterleavingCase{"BackToBack",
                         {{kSerial0, 1, kDevice, 1}, {kSerial0, 1, kDevice, 2}, {kSerial0, 2, kDevice, 3}},
                         {},
                         {},
                         0,
                         0},
        InterleavingCase{"CutByAnotherCall",
                         {{kSerial0, 1, kDevice, 1}, {kSerial0, 2, kDevice, 2}, {kSerial0, 1, kDevice, 3}},
                         {},
                         {},
                         1,
                         0},
        InterleavingCase{"SearchCutByACall",
                         {{kSerial0, 1, kSearch, 1}, {kSerial0, 2, kDevice, 2}, {kSerial0, 1, kSearch, 3}},
                         {},
                         {},
                         1,
                         0},
        InterleavingCase{"InterleavedOnTwoDevices",
                         {{kSerial0, 1, kDevice, 1},
                          {kSerial1, 2, kDevice, 2},
                          {kSerial0, 1, kDevice, 3},
                          {kSerial1, 2, kDevice, 4}},
                         {},
                         {},
                         0,
                         0},
        InterleavingCase{"UnguardedReadBetween",
                         {{kTq580, 1, kDevice, 1}, {kTq580, 2, kUnguarded, 2}, {kTq580, 1, kDevice, 3}},
                         {},
                         {{0x102, At(0), At(0)}},
                         0,
                         0},
        InterleavingCase{"SearchReadsARegisteredDeviceBetween",
                         {{kTq580, 1, kDevice, 1}, {kTq580, 2, kSearch, 2}, {kTq580, 1, kDevice, 3}},
                         {},
                         {{0x102, At(0), At(0)}},
                         0,
                         0},
        InterleavingCase{"CutOnOneRegisteredObject",
                         {{kTq580, 1, kDevice, 10}, {kTq580, 2, kDevice, 20}, {kTq580, 1, kDevice, 30}},
                         {{1, 5}, {2, 15}},
                         {{0x102, At(0), At(1)}},
                         1,
                         0},
        InterleavingCase{"OldObjectCutByTheNewOne",
                         {{kTq580, 1, kDevice, 10}, {kTq580, 2, kDevice, 60}, {kTq580, 1, kDevice, 70}},
                         {{1, 5}, {2, 55}},
                         {{0x102, At(0), At(1)}, {0x102, At(40), At(50)}},
                         0,
                         1}),
    [](const auto& info) { return info.param.name; });

// The spans are 0 to 11 ms for call 1, 5 to 6 for call 2 and 20 to 21 for call 3. Call 4 begins at
// 21, just as call 3 ends, and would make a second pair if searches were counted.
TEST(OverlapCount, CountsCallsOnDifferentDevicesThatShareTime) {
    // Call 1 on port 0 from 0 to 11 ms; call 2 on port 1 inside it; call 3 on port 0 after it.
    const auto wire = Wire({{kSerial0, 1, kDevice, 0},
                            {kSerial1, 2, kDevice, 5},
                            {kSerial0, 1, kDevice, 10},
                            {kSerial0, 3, kDevice, 20},
                            {kSerial1, 4, kSearch, 21}});
    EXPECT_EQ(CountOverlappingCalls(wire), 1u);
    // Without its exchange at 10 ms, call 1 ends at 1 ms and no longer meets call 2. The pair
    // above thus rests on the gap between two exchanges of one call counting as its time.
    EXPECT_EQ(CountOverlappingCalls(Wire({{kSerial0, 1, kDevice, 0}, {kSerial1, 2, kDevice, 5}})), 0u);
}

}  // namespace
}  // namespace vrdx4::stress
