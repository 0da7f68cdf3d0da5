// A serial reply is taken only when all of it arrived and it answers its own request; after bytes
// that made no reply the line is let fall quiet, so the next exchange is right.
#include <array>

#include "device_test.h"
#include "line_faults.h"
#include "transport/command_address.h"
#include "transport/serial_reply.h"

namespace vrdx4::test {
namespace {

using sim::LineFault;
using SerialReplyTest = DeviceTest;

constexpr uint8_t kCodeFirmware = 0x03;
constexpr int32_t kUntouched = -7;

// Receive-only transfers: the quieting of the line.
size_t QuietReads() {
    size_t reads = 0;
    for (const auto& entry : Fake().log.Entries()) reads += entry.sent.empty() ? 1 : 0;
    return reads;
}

struct ReadCase {
    const char* name;
    std::optional<LineFault> lineFault;
    std::optional<Fault> fault;
    int32_t result;
    bool quieted;
};

TEST_F(SerialReplyTest, ReadReplyFaults) {
    const ReadCase cases[] = {
        {"another command", LineFault::OtherCommand, {}, VRDX4_ERR_FAIL, true},
        {"another page", LineFault::OtherPage, {}, VRDX4_ERR_FAIL, true},
        {"cut short", LineFault::CutShort, {}, VRDX4_ERR_FAIL, true},
        {"zeros ahead", LineFault::ZerosAhead, {}, VRDX4_ERR_FAIL, true},
        {"refusing status", {}, Fault::RefusedStatus, VRDX4_ERR_FAIL, false},
        {"nothing", {}, Fault::NoReply, VRDX4_ERR_FAIL, false},
        {"wrong checksum", LineFault::WrongChecksum, {}, VRDX4_OK, false},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fake().Reset();
        const auto unit = AddSerialUnit(1);
        unit.model->SetRegister(kPageUnit, kCodeFirmware, Hex("05 01 03 A2"));
        unit.model->SetRegister(kPageUnit, 0x02, Hex("53 4E 2D 34 37 31 31 20"));
        if (c.lineFault) unit.model->InjectLineFault(*c.lineFault, {kPageUnit, kCodeFirmware, Direction::Read});
        if (c.fault) unit.model->InjectFault(*c.fault, {kPageUnit, kCodeFirmware, Direction::Read});

        int32_t first = kUntouched;
        int32_t second = kUntouched;
        EXPECT_EQ(VRDX4C_GetFirmVersion(unit.handle, &first, &second), c.result);
        if (c.result == VRDX4_OK) {
            EXPECT_EQ(first, 0x0105);
            EXPECT_EQ(second, 0xA203);
        } else {
            EXPECT_EQ(first, kUntouched);
            EXPECT_EQ(second, kUntouched);
        }
        EXPECT_EQ(QuietReads() > 0, c.quieted);
        for (const auto& entry : Fake().log.Entries()) {
            if (entry.sent.empty()) {
                EXPECT_EQ(entry.timeoutMs, kQuietGapMs);
            }
        }

        std::array<char, 9> serial{};
        EXPECT_EQ(VRDX4C_GetSerialNumber(unit.handle, serial.data()), VRDX4_OK);
        EXPECT_STREQ(serial.data(), "SN-4711 ");
        EXPECT_EQ(VRDX4C_GetFirmVersion(unit.handle, &first, &second), VRDX4_OK);
        EXPECT_EQ(first, 0x0105);
        ReleaseFoundDevices();
    }
}

TEST_F(SerialReplyTest, WriteReplyFaults) {
    struct WriteCase {
        const char* name;
        std::optional<LineFault> lineFault;
        int32_t result;
        bool quieted;
        uint16_t pinHeldAfter;  // 0 when the unit took the give-back
    };
    const WriteCase cases[] = {
        {"cut short", LineFault::CutShort, VRDX4_ERR_FAIL, true, 0},
        {"another command", LineFault::OtherCommand, VRDX4_ERR_FAIL, true, 0x1234},
        {"wrong checksum", LineFault::WrongChecksum, VRDX4_OK, false, 0},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fake().Reset();
        const auto unit = AddSerialUnit(2);
        HoldControl(unit);
        unit.model->InjectLineFault(*c.lineFault, {kPageUnit, kCodeControlPin, Direction::Write});
        EXPECT_EQ(VRDX4_ReleaseControl(unit.handle), c.result);
        EXPECT_EQ(QuietReads() > 0, c.quieted);
        EXPECT_EQ(unit.model->HeldPin(), c.pinHeldAfter);
        std::array<char, 9> serial{};
        EXPECT_EQ(VRDX4C_GetSerialNumber(unit.handle, serial.data()), VRDX4_OK);
        ReleaseFoundDevices();
    }
}

// A line that never falls silent holds the call for a bounded number of reads only.
TEST_F(SerialReplyTest, QuietingEndsOnALineThatNeverFallsSilent) {
    const auto unit = AddSerialUnit(0);
    unit.model->InjectLineFault(LineFault::ZerosAhead, {kPageUnit, kCodeFirmware, Direction::Read}, 1, 100000);
    int32_t first = kUntouched;
    EXPECT_EQ(VRDX4C_GetFirmVersion(unit.handle, &first, nullptr), VRDX4_ERR_FAIL);
    EXPECT_EQ(QuietReads(), static_cast<size_t>(kMaxQuietReads));
    EXPECT_EQ(first, kUntouched);
}

// A write's acknowledgement that arrives where a read's reply belongs answers another request:
// the rest of the read's own reply is still on its way, so it is not a refusal.
TEST(JudgeReplyTest, TheOtherDirectionsReplyIsNotARefusal) {
    const auto readRequest = Hex("10 FF 03 00 12 34 01 00 59");
    std::array<uint8_t, 13> reply{};
    const auto acknowledgement = Hex("10 FF 03 80 12 34 01 00 D9");
    std::copy(acknowledgement.begin(), acknowledgement.end(), reply.begin());
    EXPECT_EQ(JudgeReply(readRequest, reply, 9, 0x00), ReplyVerdict::Malformed);

    const auto writeRequest = Hex("10 FF 02 80 12 34 03 00 41 42 00");
    std::array<uint8_t, 9> readReplyHead{};
    const auto head = Hex("10 FF 02 00 12 34 05 00 41");
    std::copy(head.begin(), head.end(), readReplyHead.begin());
    EXPECT_EQ(JudgeReply(writeRequest, readReplyHead, 9, 0x80), ReplyVerdict::Malformed);

    const auto refusal = Hex("10 FF 03 01 12 34 01 00 5A");
    std::copy(refusal.begin(), refusal.end(), reply.begin());
    EXPECT_EQ(JudgeReply(readRequest, reply, 9, 0x00), ReplyVerdict::Refused);
}

}  // namespace
}  // namespace vrdx4::test
