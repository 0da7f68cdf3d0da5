// The built library and the real serial stand-in against units on pseudo-terminals paced at 19200
// baud whose line fails: it hangs up in the middle of a reply and comes back, its device path goes
// and comes back, noise comes ahead of a reply, a reply is cut short or comes after its time-out.
// Each failing call gives its result within its waits, leaves its outputs as its command does on
// failure and sends nothing but its request; once the line is back the next call on the same unit
// works, with the unit's data.
#if !defined(_WIN32)

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "VRDX4.h"
#include "pty_unit.h"

namespace {

using namespace std::chrono_literals;
using vrdx4::sim::DeviceKind;
using vrdx4::sim::DeviceModel;
using vrdx4::sim::Direction;
using vrdx4::sim::FaultMatch;
using vrdx4::sim::LineFault;
using vrdx4::sim::PtyUnit;
using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;
using Millis = std::chrono::milliseconds;

constexpr uint16_t kPageUnit = 0xff10;
constexpr uint16_t kPageMode = 0xff12;
constexpr uint8_t kCodeSerialNumber = 0x02;
constexpr uint8_t kCodeFirmware = 0x03;
constexpr uint8_t kCodeMode = 0x01;
constexpr int32_t kUntouched = -7;
constexpr char kUntouchedText = 'x';
constexpr const char* kNewSerialNumber = "SN-0042";
// The exchange's time-out, and the longest the library lets a line fall quiet after a bad reply.
constexpr Millis kReplyWait{30000};
constexpr Millis kQuietingAtMost{80 * 25};

enum class Call { Firmware, SerialNumber, SensorMode, SetSerialNumber };

// The request of each call as it leaves the library, with the PIN the unit issued (0x1234).
Bytes RequestOf(Call call) {
    switch (call) {
        case Call::Firmware: return {0x10, 0xFF, 0x03, 0x00, 0x12, 0x34, 0x01, 0x00, 0x59};
        case Call::SerialNumber: return {0x10, 0xFF, 0x02, 0x00, 0x12, 0x34, 0x01, 0x00, 0x58};
        case Call::SensorMode: return {0x12, 0xFF, 0x01, 0x00, 0x12, 0x34, 0x01, 0x00, 0x59};
        case Call::SetSerialNumber:
            return {0x10, 0xFF, 0x02, 0x80, 0x12, 0x34, 0x09, 0x00, 'S', 'N', '-', '0', '0', '4', '2', 0x00, 0x74};
    }
    return {};
}

FaultMatch MatchOf(Call call) {
    switch (call) {
        case Call::Firmware: return {kPageUnit, kCodeFirmware, Direction::Read};
        case Call::SerialNumber: return {kPageUnit, kCodeSerialNumber, Direction::Read};
        case Call::SensorMode: return {kPageMode, kCodeMode, Direction::Read};
        case Call::SetSerialNumber: return {kPageUnit, kCodeSerialNumber, Direction::Write};
    }
    return {};
}

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), std::find(bytes.begin(), bytes.end(), 0)); }

struct Outcome {
    int32_t result;
    Millis took;
};

// One call on the unit behind `handle`, its outputs preset: a success must bring the unit's data; a
// failure leaves the firmware and serial number outputs untouched and the sensor mode at its preset 0.
Outcome Invoke(Call call, int32_t handle, DeviceModel& unit) {
    const auto start = Clock::now();
    int32_t result = VRDX4_ERR_FAIL;
    switch (call) {
        case Call::Firmware: {
            int32_t first = kUntouched;
            int32_t second = kUntouched;
            result = VRDX4_GetFirmVersion(handle, &first, &second);
            const Bytes held = unit.Register(kPageUnit, kCodeFirmware);
            if (result == VRDX4_OK) {
                EXPECT_EQ(first, held[0] | held[1] << 8);
                EXPECT_EQ(second, held[2] | held[3] << 8);
            } else {
                EXPECT_EQ(first, kUntouched);
                EXPECT_EQ(second, kUntouched);
            }
            break;
        }
        case Call::SerialNumber: {
            std::array<char, 9> serial{};
            serial.fill(kUntouchedText);
            result = VRDX4_GetSerialModel(handle, serial.data(), nullptr);
            if (result == VRDX4_OK) {
                EXPECT_EQ(std::string(serial.data()), Text(unit.Register(kPageUnit, kCodeSerialNumber)));
            } else {
                EXPECT_EQ(std::string(serial.begin(), serial.end()), std::string(9, kUntouchedText));
            }
            break;
        }
        case Call::SensorMode: {
            int32_t mode = kUntouched;
            result = VRDX4_GetSensorMode(handle, &mode);
            EXPECT_EQ(mode, result == VRDX4_OK ? unit.Register(kPageMode, kCodeMode).at(0) : 0);
            break;
        }
        case Call::SetSerialNumber: {
            result = VRDX4_SetSerialModel(handle, kNewSerialNumber, nullptr);
            if (result == VRDX4_OK) {
                EXPECT_EQ(Text(unit.Register(kPageUnit, kCodeSerialNumber)), kNewSerialNumber);
            }
            break;
        }
    }
    return {result, std::chrono::duration_cast<Millis>(Clock::now() - start)};
}

std::string PortVariable(int port) { return "LIBSERIAL_PORT" + std::to_string(port); }

void SetUpUnit(DeviceModel& model, const std::string& serialNumber) {
    model.SetRegister(kPageUnit, kCodeFirmware, {0x05, 0x01, 0x03, 0xA2});
    model.SetRegister(kPageUnit, kCodeSerialNumber, Bytes(serialNumber.begin(), serialNumber.end()));
    model.SetRegister(kPageMode, kCodeMode, {0x01, 0x00});
}

// One unit behind port 3, reached at a link that always leads to its current terminal.
class LineFailureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(unit_.ok());
        SetUpUnit(unit_.model(), "SN-4711 ");
        for (int port : {0, 1, 2, 4}) {
            ASSERT_EQ(setenv(PortVariable(port).c_str(), "/nonexistent/vrdx4-line-port", 1), 0);
        }
        ASSERT_EQ(setenv(PortVariable(3).c_str(), unit_.linkPath().c_str(), 1), 0);
        ASSERT_EQ(VRDX4_Find(2), 1);
        ASSERT_EQ(VRDX4_GetControl(0, nullptr), VRDX4_OK);
        sentBefore_ = unit_.requests().size();
    }
    void TearDown() override {
        VRDX4_Find(5);
        for (int port = 0; port <= 4; ++port) unsetenv(PortVariable(port).c_str());
    }

    Outcome Invoke(Call call) { return ::Invoke(call, 0, unit_.model()); }
    // The requests that reached the unit since the last look.
    std::vector<Bytes> SentSinceLastLook() {
        const auto all = unit_.requests();
        const std::vector<Bytes> since(all.begin() + static_cast<std::ptrdiff_t>(sentBefore_), all.end());
        sentBefore_ = all.size();
        return since;
    }
    void Record(const std::string& what, Millis took) { RecordProperty(what, std::to_string(took.count()) + " ms"); }

    PtyUnit unit_{std::make_shared<DeviceModel>(DeviceKind::SensorUnit),
                  PtyUnit::Options{.paced = true, .baud = 19200, .onExchange = {}},
                  "/tmp/vrdx4-line-failures-" + std::to_string(getpid())};
    size_t sentBefore_ = 0;
};

TEST_F(LineFailureTest, HangUpDuringAReplyFailsAtOnceAndTheNextCallWorksOnceTheLineIsBack) {
    struct Case {
        const char* name;
        Call call;
        size_t afterBytes;  // of its reply, before the line hangs up
    };
    const Case cases[] = {
        {"read, in the middle of its reply", Call::Firmware, 6},
        {"read, before the first byte of its reply", Call::SensorMode, 0},
        {"write, in the middle of its reply", Call::SetSerialNumber, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unit_.HangUpDuringReply(MatchOf(c.call), c.afterBytes);
        const Outcome cut = Invoke(c.call);
        EXPECT_EQ(cut.result, VRDX4_ERR_FAIL);
        EXPECT_LT(cut.took, 1000ms) << "the hang-up was not seen";
        EXPECT_TRUE(unit_.hungUp());
        EXPECT_EQ(SentSinceLastLook(), std::vector<Bytes>{RequestOf(c.call)});
        Record(std::string(c.name) + ": hung up", cut.took);

        // While the line is down the call fails at once.
        const Outcome down = Invoke(c.call);
        EXPECT_EQ(down.result, VRDX4_ERR_FAIL);
        EXPECT_LT(down.took, 100ms);
        Record(std::string(c.name) + ": down", down.took);

        ASSERT_TRUE(unit_.Reopen());
        EXPECT_EQ(Invoke(c.call).result, VRDX4_OK);
        EXPECT_EQ(SentSinceLastLook(), std::vector<Bytes>{RequestOf(c.call)});
    }
}

TEST_F(LineFailureTest, LineThatDroppedAndCameBackBetweenCallsServesTheNextCall) {
    unit_.HangUp();
    ASSERT_TRUE(unit_.Reopen());
    const Outcome next = Invoke(Call::Firmware);
    EXPECT_EQ(next.result, VRDX4_OK);
    EXPECT_LT(next.took, 1000ms);
    EXPECT_EQ(SentSinceLastLook(), std::vector<Bytes>{RequestOf(Call::Firmware)});
}

// As a USB adapter pulled out and put back: the line hangs up and its device node goes; a new
// terminal alone is not enough, the path has to come back too.
TEST_F(LineFailureTest, DevicePathGoneFailsEveryCallAtOnceUntilItIsBack) {
    unit_.HangUp();
    ASSERT_TRUE(unit_.RemoveLink());
    for (bool terminalBack : {false, true}) {
        SCOPED_TRACE(terminalBack ? "terminal back, path still gone" : "terminal and path gone");
        if (terminalBack) {
            ASSERT_TRUE(unit_.Reopen());
        }
        Millis slowest{0};
        for (Call call : {Call::Firmware, Call::SetSerialNumber, Call::SensorMode}) {
            const Outcome gone = Invoke(call);
            EXPECT_EQ(gone.result, VRDX4_ERR_FAIL);
            EXPECT_LT(gone.took, 100ms);
            slowest = std::max(slowest, gone.took);
        }
        EXPECT_EQ(SentSinceLastLook(), std::vector<Bytes>{});
        Record(std::string("path gone") + (terminalBack ? ", terminal back" : "") + ": slowest call", slowest);
    }
    ASSERT_TRUE(unit_.RestoreLink());
    EXPECT_EQ(Invoke(Call::SensorMode).result, VRDX4_OK);
    EXPECT_EQ(Invoke(Call::SetSerialNumber).result, VRDX4_OK);
    EXPECT_EQ(SentSinceLastLook(), (std::vector<Bytes>{RequestOf(Call::SensorMode), RequestOf(Call::SetSerialNumber)}));
}

// Noise fills the reply's place: the call fails as soon as the line has fallen quiet, and the
// next one is right.
TEST_F(LineFailureTest, NoiseAheadOfAReply) {
    struct Case {
        const char* name;
        Call call;
        size_t noise;
    };
    const Case cases[] = {
        {"a few bytes ahead of a read's reply", Call::Firmware, 4},
        {"more than a read's whole reply", Call::SerialNumber, 600},
        {"ahead of a write's reply", Call::SetSerialNumber, 16},
    };
    uint32_t seed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unit_.NoiseAheadOfReply(MatchOf(c.call), c.noise, seed++);
        const Outcome noisy = Invoke(c.call);
        EXPECT_EQ(noisy.result, VRDX4_ERR_FAIL);
        EXPECT_LT(noisy.took, Millis(300) + kQuietingAtMost);
        Record(c.name, noisy.took);
        const Outcome next = Invoke(c.call);
        EXPECT_EQ(next.result, VRDX4_OK);
        EXPECT_EQ(SentSinceLastLook(), (std::vector<Bytes>{RequestOf(c.call), RequestOf(c.call)}));
    }
}

// Units behind ports 2 to 4, one case each, side by side: each case waits out a time-out.
class SlowLineFailureTest : public ::testing::Test {
protected:
    static constexpr int kFirstPort = 2;
    static constexpr size_t kUnits = 3;

    void SetUp() override {
        for (int port : {0, 1}) ASSERT_EQ(setenv(PortVariable(port).c_str(), "/nonexistent/vrdx4-line-port", 1), 0);
        for (size_t index = 0; index < kUnits; ++index) {
            ASSERT_TRUE(units_[index].ok());
            SetUpUnit(units_[index].model(), "SN-000" + std::to_string(index));
            const int port = kFirstPort + static_cast<int>(index);
            ASSERT_EQ(setenv(PortVariable(port).c_str(), units_[index].slavePath().c_str(), 1), 0);
        }
        ASSERT_EQ(VRDX4_Find(2), static_cast<int32_t>(kUnits));
        // The found units stand in port order.
        for (int32_t handle = 0; handle < static_cast<int32_t>(kUnits); ++handle) {
            std::array<char, 9> serial{};
            ASSERT_EQ(VRDX4_GetSerialModel(handle, serial.data(), nullptr), VRDX4_OK);
            ASSERT_EQ(std::string(serial.data()), "SN-000" + std::to_string(handle));
            ASSERT_EQ(VRDX4_GetControl(handle, nullptr), VRDX4_OK);
        }
    }
    void TearDown() override {
        VRDX4_Find(5);
        for (int port = 0; port <= 4; ++port) unsetenv(PortVariable(port).c_str());
    }

    static PtyUnit::Options Paced() { return PtyUnit::Options{.paced = true, .baud = 19200, .onExchange = {}}; }
    std::array<PtyUnit, kUnits> units_{PtyUnit(std::make_shared<DeviceModel>(DeviceKind::SensorUnit), Paced()),
                                       PtyUnit(std::make_shared<DeviceModel>(DeviceKind::SensorUnit), Paced()),
                                       PtyUnit(std::make_shared<DeviceModel>(DeviceKind::SensorUnit), Paced())};
};

// The rest of a cut reply never comes; a late reply comes into the next call's exchange. No call
// takes what is not its reply, and at most that next call pays for the late one.
TEST_F(SlowLineFailureTest, SlowRepliesCutShortOrLaterThanTheTimeOut) {
    struct Case {
        const char* name;
        Call call;
        LineFault fault;
        uint32_t amount;
        Call next;
    };
    const Case cases[kUnits] = {
        {"read reply cut short", Call::Firmware, LineFault::CutShort, 4, Call::Firmware},
        {"write reply cut short", Call::SetSerialNumber, LineFault::CutShort, 4, Call::SetSerialNumber},
        {"write reply 31 s late, into a read of the same command", Call::SetSerialNumber, LineFault::Late, 31000,
         Call::SerialNumber},
    };
    std::array<Outcome, kUnits> faulted{};
    std::array<Outcome, kUnits> next{};
    std::array<Outcome, kUnits> after{};
    std::vector<std::thread> running;
    for (size_t index = 0; index < kUnits; ++index) {
        running.emplace_back([&, index] {
            const Case& c = cases[index];
            SCOPED_TRACE(c.name);
            const auto handle = static_cast<int32_t>(index);
            DeviceModel& model = units_[index].model();
            const size_t sentBefore = units_[index].requests().size();
            model.InjectLineFault(c.fault, MatchOf(c.call), 1, c.amount);
            faulted[index] = Invoke(c.call, handle, model);
            next[index] = Invoke(c.next, handle, model);
            after[index] = Invoke(c.next, handle, model);
            const auto all = units_[index].requests();
            EXPECT_EQ(std::vector<Bytes>(all.begin() + static_cast<std::ptrdiff_t>(sentBefore), all.end()),
                      (std::vector<Bytes>{RequestOf(c.call), RequestOf(c.next), RequestOf(c.next)}));
        });
    }
    for (std::thread& thread : running) thread.join();
    for (size_t index = 0; index < kUnits; ++index) {
        const Case& c = cases[index];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(faulted[index].result, VRDX4_ERR_FAIL);
        EXPECT_GE(faulted[index].took, kReplyWait);
        EXPECT_LT(faulted[index].took, kReplyWait + kQuietingAtMost);
        if (c.fault == LineFault::CutShort) {
            EXPECT_EQ(next[index].result, VRDX4_OK);
        }
        EXPECT_EQ(after[index].result, VRDX4_OK);
        RecordProperty(std::string(c.name) + ": faulted", std::to_string(faulted[index].took.count()) + " ms");
        RecordProperty(std::string(c.name) + ": next", std::to_string(next[index].took.count()) + " ms");
        RecordProperty(std::string(c.name) + ": after", std::to_string(after[index].took.count()) + " ms");
    }
}

}  // namespace

#endif
