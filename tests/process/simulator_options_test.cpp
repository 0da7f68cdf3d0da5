// vrdx4-sim's options as a user gives them: every fault kind changes the reply on the line as it says
// and is marked in the trace, and bad option values end the program at start with status 2.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "child_process.h"

namespace {

using vrdx4::test::ChildProcess;
using vrdx4::test::CleanEnvironment;
using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

constexpr uint16_t kPage = 0xff10;
constexpr uint8_t kFirmware = 0x03;
constexpr uint8_t kForceReset = 0x09;
// Two little-endian words, 0x0001 and 0x0009, which the exit host prints as "firmware 0 0001
// 0009".
const Bytes kFirmwareVersion{0x01, 0x00, 0x09, 0x00};

// A packet of the serial line: the header, the payload and the additive checksum.
Bytes Packet(uint16_t page, uint8_t code, uint8_t status, const Bytes& payload) {
    // The count equals the bytes that follow the eight-byte header, payload plus checksum, so an
    // empty payload still gives 1.
    const size_t count = payload.size() + 1;
    Bytes packet{static_cast<uint8_t>(page & 0xFF),  static_cast<uint8_t>(page >> 8), code, status, 0, 0,
                 static_cast<uint8_t>(count & 0xFF), static_cast<uint8_t>(count >> 8)};
    packet.insert(packet.end(), payload.begin(), payload.end());
    // The sum runs in unsigned and the cast keeps its low byte. A firmware read adds 0x10, 0xFF,
    // 0x03 and the count 0x01 to 0x113, so its last byte is 0x13.
    packet.push_back(static_cast<uint8_t>(std::accumulate(packet.begin(), packet.end(), 0u)));
    return packet;
}

Bytes Twice(Bytes bytes) {
    // The copy is needed because inserting a vector's own range into itself is not allowed: growth
    // would invalidate the source iterators.
    const Bytes once = bytes;
    bytes.insert(bytes.end(), once.begin(), once.end());
    return bytes;
}

Bytes Concatenated(Bytes head, const Bytes& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Only the checksum byte changes, so the rest of the packet still compares equal to a good reply.
// The byte wraps from 0xFF to 0.
Bytes WithChecksumOffByOne(Bytes packet) {
    ++packet.back();
    return packet;
}

// vrdx4-sim serving one unit with --trace and the options given, and its line opened raw.
class SimulatorLine {
public:
    // The program starts in the initializer list, and the body then waits up to five seconds for
    // the line's path to be announced. If that fails, line_ stays -1 and ok() is false, so a test
    // must check ok() before calling Exchange.
    explicit SimulatorLine(const std::vector<std::string>& options)
        : simulator_(VRDX4_SIM, WithTrace(options), CleanEnvironment({})) {
        if (!simulator_.WaitForOutput("export LIBSERIAL_PORT0=", std::chrono::seconds(5))) return;
        // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the test
        // process.
        line_ = open(vrdx4::test::ExportedPath(simulator_.Out(), 0).c_str(), O_RDWR | O_NOCTTY);
        termios raw{};
        if (line_ >= 0 && tcgetattr(line_, &raw) == 0) {
            // Packets are binary. In the default mode the terminal would hold input back until a
            // newline, translate line ends, and take a byte such as 0x03, the firmware code, as
            // the interrupt character.
            cfmakeraw(&raw);
            tcsetattr(line_, TCSANOW, &raw);
        }
    }
    // The body runs before the members are destroyed, so the line is closed while simulator_ still
    // exists.
    ~SimulatorLine() {
        if (line_ >= 0) close(line_);
    }
    bool ok() const { return line_ >= 0; }
    ChildProcess& simulator() { return simulator_; }

    // Sends a request and collects what comes back until `expected` bytes arrived (and a little
    // longer, for any surplus) or `limit` passed; `firstByteMs` is when the first one came.
    Bytes Exchange(const Bytes& request, size_t expected, std::chrono::milliseconds limit, long* firstByteMs) {
        const auto sent = Clock::now();
        // A short or failed write gives an empty result and leaves *firstByteMs as the caller set
        // it.
        if (write(line_, request.data(), request.size()) != static_cast<ssize_t>(request.size())) return {};
        Bytes received;
        auto deadline = sent + limit;
        while (Clock::now() < deadline) {
            pollfd ready{line_, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            // The cast to milliseconds truncates, so the last fraction would become a time-out of
            // 0 and the loop would spin; adding 1 prevents that. A time-out or an interrupted poll
            // just returns to the deadline check.
            if (poll(&ready, 1, static_cast<int>(left.count()) + 1) <= 0) continue;
            uint8_t chunk[256];
            const ssize_t n = read(line_, chunk, sizeof chunk);
            // An end of file or a read error ends the collection, and what came before it is still
            // returned.
            if (n <= 0) break;
            // True only for the first chunk, so later ones do not move the time. Callers that do
            // not need it pass nullptr.
            if (received.empty() && firstByteMs) {
                *firstByteMs = static_cast<long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent).count());
            }
            received.insert(received.end(), chunk, chunk + n);
            // Once enough bytes are in, the wait shrinks to 50 ms, in which a surplus byte would
            // still show up and fail the comparison. With std::min the deadline can only move
            // earlier, so a stream of surplus bytes cannot prolong the exchange.
            if (received.size() >= expected)
                deadline = std::min(deadline, Clock::now() + std::chrono::milliseconds(50));
        }
        return received;
    }

private:
    // Puts the options that every test here shares ahead of the test's own. --trace is needed for
    // the marker lines that the tests wait for.
    static std::vector<std::string> WithTrace(std::vector<std::string> options) {
        options.insert(options.begin(), {"--trace", "--no-pacing", "--warm-up-ms", "0"});
        return options;
    }

    ChildProcess simulator_;
    // Stays -1 until open succeeds, and a failed open also gives -1, so ok() and the destructor
    // need a single check.
    int line_ = -1;
};

struct FaultCase {
    // Passed to --fault as it stands; the part before the first '=', '@' or '*' also goes into the
    // test's name.
    std::string fault;
    uint8_t code;        // the command sent: firmware read, or forced-reset write
    std::string marker;  // the trace line the fault prints as it fires
    Bytes reply;         // all that reaches the line (empty: nothing)
    long atLeastMs = 0;  // the reply's first byte comes no sooner
};

// The forced reset is a write, with status 0x80 and two zero bytes: 10 FF 09 80 00 00 03 00 00 00
// 9B. Any other code becomes a read with an empty payload: 10 FF 03 00 00 00 01 00 13 for the
// firmware.
Bytes Request(uint8_t code) {
    return code == kForceReset ? Packet(kPage, code, 0x80, {0, 0}) : Packet(kPage, code, 0x00, {});
}

class SimulatorFault : public ::testing::TestWithParam<FaultCase> {};

// Each case starts a simulator of its own, so a fault with a count, such as vanish=500*1, meets a
// fresh program and its first exchange.
TEST_P(SimulatorFault, ChangesTheReplyOnTheLineAndIsMarkedInTheTrace) {
    const FaultCase& fault = GetParam();
    SimulatorLine line({"--fault", fault.fault});
    ASSERT_TRUE(line.ok()) << line.simulator().Err();
    // Stays -1 when nothing arrives, so a case with atLeastMs also fails if its reply is missing.
    long firstByteMs = -1;
    // A silent case waits out its whole limit, hence the short 300 ms. Where a reply is due, 2000
    // ms is only an upper bound, as Exchange returns soon after the last expected byte.
    const auto limit = std::chrono::milliseconds(fault.reply.empty() ? 300 : 2000);
    const Bytes received = line.Exchange(Request(fault.code), fault.reply.size(), limit, &firstByteMs);
    EXPECT_EQ(received, fault.reply);
    if (fault.atLeastMs > 0) {
        EXPECT_GE(firstByteMs, fault.atLeastMs);
    }
    // The trace travels by the program's output and not by the line, so it may arrive after the
    // reply and is waited for. The newline in the searched text pins the end of the marker.
    EXPECT_TRUE(line.simulator().WaitForOutput("port 0: " + fault.marker + "\n", std::chrono::seconds(2)))
        << line.simulator().Out();
}

// Thirteen bytes: header 8, version 4, checksum 1. Objects at namespace scope are initialized in
// the order of their definitions, so this must stay below kFirmwareVersion.
const Bytes kFirmwareReply = Packet(kPage, kFirmware, 0x00, kFirmwareVersion);

// The expected replies are built from the good one where possible: zeros-ahead=3 gives 3 + 13 = 16
// bytes, cut-short=5 the first 5 of 13, twice 26. A refused read answers with status 0x01 and
// zeros as data, a failed write with 0x81 and no data. Pages and codes are hex, with or without
// 0x, which the paired other-command and other-page cases check. vanish has no place after @, so
// it strikes whichever exchange comes first.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, SimulatorFault,
    ::testing::Values(
        FaultCase{"transfer-error@ff10:03", kFirmware, "fault transfer-error: page FF10 code 03 read", {}},
        FaultCase{"no-reply@ff10:03", kFirmware, "fault no-reply: page FF10 code 03 read", {}},
        FaultCase{"refused@ff10:03", kFirmware, "fault refused: page FF10 code 03 read",
                  Packet(kPage, kFirmware, 0x01, Bytes(4, 0))},
        FaultCase{"stays-running@ff10:09:write", kForceReset, "fault stays-running: page FF10 code 09 write", {}},
        FaultCase{"failed-completion@ff10:09:write", kForceReset, "fault failed-completion: page FF10 code 09 write",
                  Packet(kPage, kForceReset, 0x81, {})},
        FaultCase{"vanish=500*1", kFirmware, "fault vanish: page FF10 code 03 read", {}},
        FaultCase{"zeros-ahead=3@ff10:03", kFirmware, "fault zeros-ahead: page FF10 code 03 read",
                  Concatenated(Bytes(3, 0), kFirmwareReply)},
        FaultCase{"other-command=1@ff10:03", kFirmware, "fault other-command: page FF10 code 03 read",
                  Packet(kPage, 0x01, 0x00, {'V', 'a', 'r', 'd'})},
        FaultCase{"other-command=0x01@ff10:03", kFirmware, "fault other-command: page FF10 code 03 read",
                  Packet(kPage, 0x01, 0x00, {'V', 'a', 'r', 'd'})},
        FaultCase{"other-page=ff11@ff10:03", kFirmware, "fault other-page: page FF10 code 03 read",
                  Packet(0xff11, kFirmware, 0x00, Bytes(4, 0))},
        FaultCase{"other-page=0xff11@0xff10:0x03", kFirmware, "fault other-page: page FF10 code 03 read",
                  Packet(0xff11, kFirmware, 0x00, Bytes(4, 0))},
        FaultCase{"twice@ff10:03", kFirmware, "fault twice: page FF10 code 03 read", Twice(kFirmwareReply)},
        FaultCase{"late=400@ff10:03", kFirmware, "fault late: page FF10 code 03 read", kFirmwareReply, 400},
        FaultCase{"cut-short=5@ff10:03", kFirmware, "fault cut-short: page FF10 code 03 read",
                  Bytes(kFirmwareReply.begin(), kFirmwareReply.begin() + 5)},
        FaultCase{"bad-checksum@ff10:03", kFirmware, "fault bad-checksum: page FF10 code 03 read",
                  WithChecksumOffByOne(kFirmwareReply)}),
    [](const auto& info) {
        // The index keeps names unique, since other-command and other-page occur twice. googletest
        // does not accept hyphens in a name, so they are erased: "other-command=0x01@ff10:03" at
        // index 8 becomes Case8_othercommand.
        std::string name = "Case" + std::to_string(info.index) + "_" +
                           info.param.fault.substr(0, info.param.fault.find_first_of("=@*"));
        std::erase(name, '-');
        return name;
    });

TEST(SimulatorFault, OnlyTheMatchingExchangeIsChangedAndMarked) {
    SimulatorLine line({"--fault", "bad-checksum@ff10:66"});
    ASSERT_TRUE(line.ok()) << line.simulator().Err();
    EXPECT_EQ(line.Exchange(Request(kFirmware), kFirmwareReply.size(), std::chrono::seconds(2), nullptr),
              kFirmwareReply);
    // 44 bytes are a header of 8, a payload of 35 and the checksum.
    const Bytes measured = line.Exchange(Packet(kPage, 0x66, 0x00, {}), 44, std::chrono::seconds(2), nullptr);
    ASSERT_EQ(measured.size(), 44u);
    // The measured payload is not fixed in this test, so the checksum is compared with the sum of
    // the 43 bytes before it instead of with a ready-made packet.
    EXPECT_NE(measured.back(), static_cast<uint8_t>(std::accumulate(measured.begin(), measured.end() - 1, 0u)));
    EXPECT_TRUE(line.simulator().WaitForOutput("port 0: fault bad-checksum: page FF10 code 66 read\n",
                                               std::chrono::seconds(2)));
    // Checked after the marker for code 66 was seen: the firmware exchange came earlier, so a
    // marker of its own would be in the output by now.
    EXPECT_EQ(line.simulator().Out().find("fault bad-checksum: page FF10 code 03"), std::string::npos);
}

struct BadOption {
    std::vector<std::string> arguments;
    // A part of the expected error text, enough to show which option and value were refused.
    std::string message;
};

class SimulatorBadOption : public ::testing::TestWithParam<BadOption> {};

// The missing export line shows that the refusal comes before any port is announced.
TEST_P(SimulatorBadOption, EndsAtStartWithStatus2AndSaysWhichValue) {
    ChildProcess simulator(VRDX4_SIM, GetParam().arguments, CleanEnvironment({}));
    EXPECT_EQ(simulator.Wait(std::chrono::seconds(5)), 2);
    EXPECT_NE(simulator.Err().find(GetParam().message), std::string::npos) << simulator.Err();
    EXPECT_EQ(simulator.Out().find("export LIBSERIAL_PORT"), std::string::npos) << simulator.Out();
}

// Some values are well formed but out of range: 1e400 overflows a double, fffff does not fit a
// 16-bit page, and 100, read as hex, does not fit a one-byte code. For --first-port 4 with --units
// 2 it is the combination that is refused, and the message names both.
INSTANTIATE_TEST_SUITE_P(
    Table, SimulatorBadOption,
    ::testing::Values(BadOption{{"--noise", "abc"}, "--noise: Failed parsing abc"},
                      BadOption{{"--noise", "-0.1"}, "--noise: Value -0.1 not in range"},
                      BadOption{{"--noise", "1e400"}, "--noise: Value 1e400 not in range"},
                      BadOption{{"--noise", "2"}, "--noise: Value 2 not in range"},
                      BadOption{{"--seed", "-3"}, "--seed = -3"},
                      BadOption{{"--write-ms", "99999999999"}, "--write-ms = 99999999999"},
                      BadOption{{"--warm-up-ms", "soon"}, "--warm-up-ms = soon"},
                      BadOption{{"--units", "0"}, "--units: Value 0 not in range"},
                      BadOption{{"--first-port", "7"}, "--first-port: Value 7 not in range"},
                      BadOption{{"--first-port", "x"}, "--first-port"},
                      BadOption{{"--first-port", "4", "--units", "2"}, "--first-port 4 with --units 2"},
                      BadOption{{"--patch", "1,2"}, "--patch: '1,2'"},
                      BadOption{{"--fault", "garbled"}, "--fault: 'garbled': unknown fault 'garbled'"},
                      BadOption{{"--fault", "twice=3"}, "'twice=3': twice takes no value"},
                      BadOption{{"--fault", "other-page=fffff"}, "'other-page=fffff': the value after = is a page"},
                      BadOption{{"--fault", "other-command=100"}, "the value after = is a code in hex"},
                      BadOption{{"--fault", "late=soon"}, "'late=soon': the value after = must be a whole number"},
                      BadOption{{"--fault", "no-reply@ff10"}, "'no-reply@ff10': the place after @ is PAGE:CODE"},
                      BadOption{{"--fault", "no-reply@ff10:03:sideways"}, "the direction after PAGE:CODE"},
                      BadOption{{"--fault", "no-reply*0"}, "the count after * must be a positive number"},
                      BadOption{{"surplus"}, "surplus"}));

class SimulatorState : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder_ = ::testing::TempDir() + "vrdx4-sim-state-" + std::to_string(getpid());
        // With two units the second one's state goes to the given path plus ".2", so a folder of
        // that name blocks the second unit while the first one's path is free.
        std::filesystem::create_directories(folder_ + "/taken.2");
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string folder_;
};

TEST_F(SimulatorState, APlaceWhereTheStateCannotBeKeptIsRefusedAtStart) {
    // /proc takes no new files even from root, so that case holds whichever user runs the tests.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--state", folder_ + "/missing/unit.state"}, "does not exist"},
        {{"--state", folder_}, "is a folder, not a file"},
        {{"--state", "/proc/vrdx4-sim.state"}, "cannot keep the state in '/proc/vrdx4-sim.state'"},
        {{"--units", "2", "--state", folder_ + "/taken"}, "'" + folder_ + "/taken.2' is a folder"},
    };
    for (const auto& [arguments, message] : cases) {
        ChildProcess simulator(VRDX4_SIM, arguments, CleanEnvironment({}));
        EXPECT_EQ(simulator.Wait(std::chrono::seconds(5)), 2) << arguments.back();
        EXPECT_NE(simulator.Err().find("--state: "), std::string::npos) << simulator.Err();
        EXPECT_NE(simulator.Err().find(message), std::string::npos) << simulator.Err();
    }
    // The refused two-unit start must leave no file of this name beside the first unit's path.
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/taken.new"));
}

// The stand-in monitor library takes the same faults from LIBMCTRL_FAULTS: those of the monitor
// channel act and are marked in LIBMCTRL_TRACE; a serial line's are refused by name.
TEST(MonitorFaults, AreMarkedInTheCallTraceAndSerialLineFaultsAreRefused) {
    const std::string trace = ::testing::TempDir() + "vrdx4-mctrl-trace-" + std::to_string(getpid());
    // Removes what an earlier process with the same id may have left, so that old markers cannot
    // meet the checks below.
    std::filesystem::remove(trace);
    // The *1 lets transfer-error strike once: the first firmware read ends with -5 and the second
    // returns the version.
    ChildProcess host(VRDX4_EXIT_HOST, {"register:0x100", "firmware:1000", "firmware:1000", "return"},
                      CleanEnvironment({"LIBMCTRL_SIMULATE=unit", "LIBMCTRL_TRACE=" + trace,
                                        "LIBMCTRL_FAULTS=bad-checksum@ff10:66;transfer-error@0xff10:0x03:read*1"}));
    EXPECT_EQ(host.Wait(std::chrono::seconds(60)), 0) << host.Err();
    EXPECT_EQ(host.Out(), "register 0 handle 1000\nfirmware -5 0000 0000\nfirmware 0 0001 0009\n");
    EXPECT_NE(host.Err().find("LIBMCTRL_FAULTS: bad-checksum is a fault of a serial line"), std::string::npos)
        << host.Err();
    const std::string calls = vrdx4::test::ReadWholeFile(trace);
    const size_t marker = calls.find("fault transfer-error: page FF10 code 03 read\n");
    EXPECT_NE(marker, std::string::npos) << calls;
    // A single marker in the whole trace shows both that the count was used up and that the
    // refused bad-checksum never acted. Had the first search failed, marker + 1 would wrap to 0
    // and this search would cover the whole text.
    EXPECT_EQ(calls.find("fault", marker + 1), std::string::npos) << calls;
    std::filesystem::remove(trace);
}

TEST(MonitorState, APlaceWhereItCannotBeKeptIsReportedOnceAtStart) {
    ChildProcess host(VRDX4_EXIT_HOST, {"register:0x100", "control:1000", "mode:1000:1", "mode:1000:0", "return"},
                      CleanEnvironment({"LIBMCTRL_SIMULATE=unit", "LIBMCTRL_STATE=/nonexistent/vrdx4/unit.state"}));
    EXPECT_EQ(host.Wait(std::chrono::seconds(60)), 0) << host.Err();
    EXPECT_EQ(host.Out(), "register 0 handle 1000\ncontrol 0 pin 1234\nmode 0\nmode 0\n");
    const std::string err = host.Err();
    const std::string message =
        "libmctrl: LIBMCTRL_STATE: cannot keep the state in '/nonexistent/vrdx4/unit.state': "
        "the folder '/nonexistent/vrdx4' does not exist; the state is not kept\n";
    // Compares all of standard error, so a second report, for instance at one of the two mode
    // changes, would fail the test. The calls themselves still succeed without a kept state.
    EXPECT_EQ(err, message);
}

}  // namespace
