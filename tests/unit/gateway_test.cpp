/*
 * Exercises the layer that turns a command into wire exchanges: handle lookup, the pin check, the
 * transfer and the wait for completion. Tests add units directly to the tables instead of
 * searching, take control where a write needs it, and then read the log and fake clock to see what
 * was sent and how long the code waited. Injected faults and read hooks steer the completion
 * polls.
 */
#include <array>
#include <utility>

#include "device_test.h"
#include "transport/gateway.h"

namespace vrdx4::test {
namespace {

using GatewayTest = DeviceTest;

const Bytes kModePayload = {0x01, 0x00};

TEST_F(GatewayTest, HandlesThatNameNothingAreRefusedAndGiveDefaults) {
    AddMonitorUnit();                              // found table: one entry
    AddMonitorUnit(DeviceKind::SensorUnit, true);  // registered table: one entry
    Fake().log.Clear();
    // With one entry in each table, 1 and 1001 lie just past the last valid handles, and 999 just
    // below the registered range.
    for (DeviceHandle handle : {-1, 1, 999, 1001, 5000}) {
        SCOPED_TRACE(handle);
        std::array<uint8_t, 2> buffer{};
        EXPECT_EQ(ReadCommand(Dev(handle), 0xff12, 1, buffer), VRDX4_ERR_HANDLE);
        EXPECT_EQ(WriteCommand(Dev(handle), 0xff10, 9, kModePayload), VRDX4_ERR_HANDLE);
        EXPECT_EQ(RawRead(Dev(handle), 0xff10, 8, buffer), VRDX4_ERR_HANDLE);
        EXPECT_EQ(RawWrite(Dev(handle), 0xff02, 6, kModePayload), VRDX4_ERR_HANDLE);
        EXPECT_EQ(GetControlPin(Dev(handle)), 0);
        // The defaults are not all zero: factory data reads as 1, and the path is 3, which is
        // neither monitor (1) nor serial (2).
        EXPECT_EQ(GetUsesFactoryData(Dev(handle)), 1);
        EXPECT_EQ(GetCachedSensorMode(Dev(handle)), 0);
        EXPECT_EQ(IsSensorUnit(Dev(handle)), 0);
        EXPECT_EQ(VRDX4_GetCommunicationPath(handle), 3);
        // Setting a pin on an unknown handle is ignored without an error, so the value read back
        // stays 0.
        SetControlPin(Dev(handle), 7);
        EXPECT_EQ(GetControlPin(Dev(handle)), 0);
    }
    EXPECT_EQ(Fake().log.Size(), 0u);
}

TEST_F(GatewayTest, CommunicationPathFollowsTheTransport) {
    EXPECT_EQ(VRDX4_GetCommunicationPath(AddMonitorUnit().handle), 1);
    EXPECT_EQ(VRDX4_GetCommunicationPath(AddSerialUnit().handle), 2);
}

TEST_F(GatewayTest, WriteWithoutPinSendsNothingExceptTheForcedReset) {
    auto unit = AddMonitorUnit();
    // Only the pair page 0xff10, code 9 is exempt.
    using Address = std::pair<uint16_t, uint8_t>;
    // Each pair differs from the exempt one in page, code or both, so an exemption that tested
    // just one of them would fail here.
    for (const auto& [page, code] : {Address{0xff12, 1}, Address{0xff12, 9}, Address{0xff14, 9}, Address{0xff10, 8}}) {
        // The plus turns the uint8_t into an int, so the message shows a number instead of a
        // character.
        EXPECT_EQ(WriteCommand(Dev(unit.handle), page, code, kModePayload), VRDX4_ERR_NO_CONTROL)
            << page << " " << +code;
    }
    // The exemption belongs to WriteCommand; this call refuses even the exempt pair when no pin is
    // held.
    EXPECT_EQ(WriteWithCompletion(Dev(unit.handle), 0xff10, 9, {}), VRDX4_ERR_NO_CONTROL);
    EXPECT_EQ(Fake().log.Size(), 0u);
    const Bytes zeros = Hex("00 00");
    EXPECT_EQ(WriteCommand(Dev(unit.handle), 0xff10, 9, zeros), VRDX4_OK);
    const auto wire = Wire();
    ASSERT_EQ(wire.size(), 2u);
    // The first two bytes are the pin, zero because none is held, and the last two are the
    // payload.
    EXPECT_EQ(wire[0].sent, Hex("00 00 00 00"));
    EXPECT_EQ(wire[0].code, 9);
}

TEST_F(GatewayTest, WriteWaitsForCompletionOnTheMonitorChannel) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    EXPECT_EQ(WriteCommand(Dev(unit.handle), 0xff12, 1, kModePayload), VRDX4_OK);
    const auto wire = Wire();
    ASSERT_EQ(wire.size(), 2u);
    // The pin 0x1234 goes first, high byte first, followed by the payload unchanged.
    EXPECT_EQ(wire[0].sent, Hex("12 34 01 00"));
    EXPECT_EQ(wire[1].exchange, sim::Exchange::FeatureGet);
    EXPECT_EQ(wire[1].page, 0xff10);
    EXPECT_EQ(wire[1].code, 7);
    EXPECT_EQ(wire[1].length, 8);
    // This wait falls between the write and the first poll.
    EXPECT_EQ(Fake().clock.Sleeps(), std::vector<uint32_t>{100});
}

// A status read that fails counts as still running and is retried, up to 300 polls. Only a
// reported failure ends the wait early with an error.
TEST_F(GatewayTest, CompletionFailuresAndTimeouts) {
    struct Case {
        const char* name;
        Fault fault;
        FaultMatch match;
        int times;
        int32_t result;
        size_t polls;
    };
    const FaultMatch statusRead{0xff10, 7, Direction::Read};
    const Case cases[] = {
        {"reported failed", Fault::FailedCompletion, {}, 1, VRDX4_ERR_FAIL, 1},
        {"stays running", Fault::StaysRunning, {}, 1, VRDX4_ERR_FAIL, 300},
        {"status read fails twice", Fault::TransferError, statusRead, 2, VRDX4_OK, 3},
        {"status read always fails", Fault::TransferError, statusRead, -1, VRDX4_ERR_FAIL, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fake().log.Clear();
        Fake().clock.Reset();
        // A new unit for each case keeps a fault left on the previous model out of this one.
        auto unit = AddMonitorUnit();
        HoldControl(unit);
        unit.model->InjectFault(c.fault, c.match, c.times);
        EXPECT_EQ(WriteCommand(Dev(unit.handle), 0xff12, 1, kModePayload), c.result);
        EXPECT_EQ(Fake().log.Size(), 1 + c.polls);
        // Success on poll 3 means two waits between polls, a failure reported on poll 1 means
        // none, and a timeout waits after every poll, 300 in all. The 1 added below is the wait
        // after the write itself.
        const size_t pollSleeps = c.result == VRDX4_OK ? c.polls - 1 : c.polls == 1 ? 0 : c.polls;
        EXPECT_EQ(Fake().clock.CountOf(100), 1 + pollSleeps);
    }
}

// The transport's own error code reaches the caller unchanged, and the single log entry shows that
// no status read followed.
TEST_F(GatewayTest, FailedWriteTransferIsReturnedWithoutPolling) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    unit.model->InjectFault(Fault::TransferError);
    EXPECT_EQ(WriteCommand(Dev(unit.handle), 0xff12, 1, kModePayload), sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(Fake().log.Size(), 1u);
}

TEST_F(GatewayTest, SerialWritesAreNotPolled) {
    auto unit = AddSerialUnit();
    HoldControl(unit);
    EXPECT_EQ(WriteCommand(Dev(unit.handle), 0xff12, 1, kModePayload), VRDX4_OK);
    EXPECT_EQ(Fake().log.Size(), 1u);
    EXPECT_TRUE(Fake().clock.Sleeps().empty());
    // For a serial unit the wait reports completion straight away.
    EXPECT_TRUE(WaitCommandComplete(Dev(unit.handle)));
}

TEST_F(GatewayTest, SensorUnitReadsAreNotPolledButTq580ReadsAre) {
    auto unit = AddMonitorUnit();
    std::array<uint8_t, 2> buffer{};
    EXPECT_EQ(ReadCommand(Dev(unit.handle), 0xff12, 1, buffer), VRDX4_OK);
    EXPECT_EQ(Fake().log.Size(), 1u);

    auto tq580 = AddMonitorUnit(DeviceKind::Tq580);
    Fake().log.Clear();
    EXPECT_EQ(ReadCommand(Dev(tq580.handle), 0xff12, 1, buffer), VRDX4_OK);
    const auto wire = Wire();
    ASSERT_EQ(wire.size(), 2u);
    EXPECT_EQ(wire[1].page, 0xff01);
    EXPECT_EQ(wire[1].code, 0xc0);
    EXPECT_EQ(wire[1].length, 2);

    // A failed read is still followed by the poll, and keeps its own result when the poll succeeds.
    Fake().log.Clear();
    tq580.model->InjectFault(Fault::TransferError, {0xff12, 1, Direction::Read});
    EXPECT_EQ(ReadCommand(Dev(tq580.handle), 0xff12, 1, buffer), sim::SimulatedMonitorBus::kErrorTransfer);
    ASSERT_EQ(Fake().log.Size(), 2u);
    EXPECT_EQ(Wire()[1].page, 0xff01);

    // A failed completion replaces the read's result with the general failure code.
    tq580.model->InjectFault(Fault::FailedCompletion);
    EXPECT_EQ(ReadCommand(Dev(tq580.handle), 0xff12, 1, buffer), VRDX4_ERR_FAIL);
}

// The second byte is the state: 3 and 2 keep the poll going, 0 ends it as a success, and 1 makes
// the wait return false.
TEST_F(GatewayTest, Tq580StateBytesSteerThePoll) {
    auto tq580 = AddMonitorUnit(DeviceKind::Tq580);
    std::vector<uint8_t> states{3, 2, 0};
    tq580.model->OnRead(0xff01, 0xc0, [&](DeviceModel&, size_t) {
        const uint8_t state = states.front();
        // The last state is kept, so further polls repeat it and front() never meets an empty
        // vector.
        if (states.size() > 1) states.erase(states.begin());
        return Bytes{0x06, state};
    });
    EXPECT_TRUE(WaitCommandComplete(Dev(tq580.handle)));
    // Three polls need two waits: there is none before the first poll or after the one that
    // succeeds.
    EXPECT_EQ(Fake().clock.Sleeps(), (std::vector<uint32_t>{100, 100}));

    states = {3, 1};
    EXPECT_FALSE(WaitCommandComplete(Dev(tq580.handle)));

    uint16_t last = 0;
    int32_t completed = -1;
    int32_t succeeded = -1;
    // State 4 counts as completed but not succeeded, and the 0x06 from the hook comes back as the
    // last command.
    states = {4};
    EXPECT_EQ(GetTQ580LastCommandResult(Dev(tq580.handle), &last, &completed, &succeeded), 0);
    EXPECT_EQ(last, 6);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(succeeded, 0);
    EXPECT_EQ(GetTQ580LastCommandResult(Dev(-1), nullptr, nullptr, nullptr), VRDX4_ERR_HANDLE);
}

TEST_F(GatewayTest, LastCommandResultDecodesTheLowBytes) {
    auto unit = AddMonitorUnit();
    // Three values, low byte first, whose high bytes are ignored: 2A 7F gives 0x2A, 00 FF counts
    // as zero and so as completed, and 05 is not zero, so succeeded is 0.
    unit.model->OnRead(0xff10, 0x07, [](DeviceModel&, size_t) { return Hex("2A 7F 00 FF 05 00"); });
    uint16_t last = 0;
    int32_t completed = -1;
    int32_t succeeded = -1;
    EXPECT_EQ(VRDX4C_GetResultLastCommand(unit.handle, &last, &completed, &succeeded), VRDX4_OK);
    EXPECT_EQ(last, 0x2A);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(succeeded, 0);
    EXPECT_EQ(VRDX4C_GetResultLastCommand(unit.handle, nullptr, nullptr, nullptr), VRDX4_OK);

    unit.model->InjectFault(Fault::TransferError);
    EXPECT_EQ(VRDX4C_GetResultLastCommand(unit.handle, &last, &completed, &succeeded),
              sim::SimulatedMonitorBus::kErrorTransfer);
    // A failed transfer clears the values left by the earlier successful call.
    EXPECT_EQ(last, 0);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(VRDX4C_GetResultLastCommand(-1, &last, &completed, &succeeded), VRDX4_ERR_HANDLE);
}

TEST_F(GatewayTest, LastCommandResultIsNotAvailableOnSerialUnits) {
    auto unit = AddSerialUnit();
    // Starting from 9 shows that the outputs are set to zero even though the call is refused.
    uint16_t last = 9;
    int32_t completed = 9;
    int32_t succeeded = 9;
    EXPECT_EQ(VRDX4C_GetResultLastCommand(unit.handle, &last, &completed, &succeeded), VRDX4_ERR_NOT_AVAILABLE);
    EXPECT_EQ(last, 0);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(succeeded, 0);
    EXPECT_EQ(Fake().log.Size(), 0u);
}

}  // namespace
}  // namespace vrdx4::test
