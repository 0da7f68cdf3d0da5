// The built library and the real serial stand-in against a unit on a pseudo-terminal paced at
// 19200 baud, with one fault of the line on one exchange: no call takes bytes the unit did not
// send for it, and every call after the one that stray bytes land in is right.
#if !defined(_WIN32)

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "VRDX4.h"
#include "pty_unit.h"

namespace {

using vrdx4::sim::Direction;
using vrdx4::sim::LineFault;
using vrdx4::sim::PtyUnit;
using Bytes = std::vector<uint8_t>;

constexpr uint16_t kPageUnit = 0xff10;
constexpr uint8_t kCodeSerialNumber = 0x02;
constexpr uint8_t kCodeFirmware = 0x03;

enum class Call { Firmware, SerialNumber, ModelName };

class LineFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(unit_.ok());
        unit_.model().SetRegister(kPageUnit, kCodeFirmware, {0x05, 0x01, 0x03, 0xA2});
        unit_.model().SetRegister(kPageUnit, kCodeSerialNumber, {'S', 'N', '-', '4', '7', '1', '1', ' '});
        for (int port : {0, 1, 2, 4}) {
            setenv(("LIBSERIAL_PORT" + std::to_string(port)).c_str(), "/nonexistent/vrdx4-line-port", 1);
        }
        setenv("LIBSERIAL_PORT3", unit_.slavePath().c_str(), 1);
        ASSERT_EQ(VRDX4_Find(2), 1);
    }
    void TearDown() override {
        VRDX4_Find(5);
        for (int port = 0; port <= 4; ++port) unsetenv(("LIBSERIAL_PORT" + std::to_string(port)).c_str());
    }

    // One call; a failure is allowed, success only with what the unit holds.
    bool CallIsRight(Call call) {
        switch (call) {
            case Call::Firmware: {
                int32_t first = -1;
                int32_t second = -1;
                const int32_t result = VRDX4_GetFirmVersion(0, &first, &second);
                EXPECT_TRUE(result == VRDX4_ERR_FAIL || (result == VRDX4_OK && first == 0x0105 && second == 0xA203))
                    << std::hex << result << " " << first << " " << second;
                return result == VRDX4_OK;
            }
            case Call::SerialNumber: {
                std::array<char, 9> serial{};
                const int32_t result = VRDX4_GetSerialModel(0, serial.data(), nullptr);
                EXPECT_TRUE(result == VRDX4_ERR_FAIL ||
                            (result == VRDX4_OK && std::strcmp(serial.data(), "SN-4711 ") == 0))
                    << std::hex << result << " " << serial.data();
                return result == VRDX4_OK;
            }
            case Call::ModelName: {
                std::array<char, 33> model{};
                const int32_t result = VRDX4_GetSerialModel(0, nullptr, model.data());
                EXPECT_TRUE(result == VRDX4_ERR_FAIL ||
                            (result == VRDX4_OK && std::strcmp(model.data(), "Vardo Orbit Probe Mk-II") == 0))
                    << std::hex << result << " " << model.data();
                return result == VRDX4_OK;
            }
        }
        return false;
    }

    // The faulted call, then ordinary ones: every call that succeeds has the unit's data for it, at
    // most one fails, and once one has failed all later ones succeed.
    void ExpectOneCallAtMostPaysForTheFault(Call faulted) {
        std::vector<bool> succeeded;
        for (Call call :
             {faulted, Call::SerialNumber, Call::Firmware, Call::ModelName, Call::SerialNumber, Call::Firmware}) {
            succeeded.push_back(CallIsRight(call));
        }
        const auto firstFailure = std::find(succeeded.begin(), succeeded.end(), false);
        EXPECT_LE(std::count(succeeded.begin(), succeeded.end(), false), 1);
        EXPECT_TRUE(std::all_of(firstFailure == succeeded.end() ? firstFailure : firstFailure + 1, succeeded.end(),
                                [](bool ok) { return ok; }));
    }

    PtyUnit unit_{std::make_shared<vrdx4::sim::DeviceModel>(vrdx4::sim::DeviceKind::SensorUnit),
                  PtyUnit::Options{.paced = true, .baud = 19200, .onExchange = {}}};
};

TEST_F(LineFaultTest, ZeroBytesAheadOfAReply) {
    for (uint32_t zeros : {4u, 600u}) {
        SCOPED_TRACE(zeros);
        unit_.model().InjectLineFault(LineFault::ZerosAhead, {kPageUnit, kCodeFirmware, Direction::Read}, 1, zeros);
        ExpectOneCallAtMostPaysForTheFault(Call::Firmware);
    }
}

TEST_F(LineFaultTest, AReplyThatNamesAnotherCommand) {
    unit_.model().InjectLineFault(LineFault::OtherCommand, {kPageUnit, kCodeFirmware, Direction::Read}, 1,
                                  kCodeSerialNumber);
    ExpectOneCallAtMostPaysForTheFault(Call::Firmware);
}

// The second copy either lands in the next call, or is taken by it as the reply it is; then that
// call's own reply is what lands in the call after.
TEST_F(LineFaultTest, AReplySentTwice) {
    for (int run = 0; run < 3; ++run) {
        unit_.model().InjectLineFault(LineFault::SentTwice, {kPageUnit, kCodeSerialNumber, Direction::Read});
        ExpectOneCallAtMostPaysForTheFault(Call::SerialNumber);
    }
}

// Slow: the reply comes a second after the exchange's 30 s time-out.
TEST_F(LineFaultTest, SlowReplyLaterThanTheTimeOut) {
    unit_.model().InjectLineFault(LineFault::Late, {kPageUnit, kCodeFirmware, Direction::Read}, 1, 31000);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(CallIsRight(Call::Firmware));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    ExpectOneCallAtMostPaysForTheFault(Call::SerialNumber);
}

}  // namespace

#endif
