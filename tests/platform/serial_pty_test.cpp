// libSerial against a pseudo-terminal: the library opens the slave side, the test plays the unit
// on the master side.
#include "libSerial.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

// Receive buffers are filled with this before a transfer. It does not occur in kReply, so a place
// that still holds it was not written with reply data.
constexpr uint8_t kUntouched = 0xAA;
// Bytes that a line discipline not in raw mode would eat, translate or echo.
const Bytes kRequest = {0x10, 0xFF, 0x01, 0x00, 0x0A, 0x0D, 0x03, 0x11, 0x13, 0x7F, 0x04, 0x11};
const Bytes kReply = {0x10, 0xFF, 0x01, 0x00, 0x0D, 0x0A, 0x03, 0x1A, 0x15, 0x17, 0x16, 0x7F, 0xFF, 0x30};

SerialPortSettings lineSettings(int32_t baud, int32_t dataBits) {
    return SerialPortSettings{{baud, dataBits, 0, 0, 0, 0, 0, 0, 10000}};
}

class PseudoTerminal {
public:
    // No settings are passed, so the terminal starts with the system's defaults and not raw. Raw
    // mode found on it later was therefore set by the library's open.
    PseudoTerminal() {
        std::array<char, 256> name{};
        if (openpty(&master_, &slave_, name.data(), nullptr, nullptr) == 0) slavePath_ = name.data();
    }
    // The destructor closes both descriptors, so a copy would close them a second time, perhaps
    // after their numbers had gone to something else.
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
    ~PseudoTerminal() {
        if (master_ >= 0) close(master_);
        if (slave_ >= 0) close(slave_);
    }
    bool ok() const { return !slavePath_.empty(); }
    int master() const { return master_; }
    int slave() const { return slave_; }
    const std::string& slavePath() const { return slavePath_; }

private:
    int master_ = -1;
    int slave_ = -1;  // kept open so the pty lives on between the library's opens
    std::string slavePath_;
};

// A hang-up alone makes poll return a positive count without POLLIN, so it counts as not readable,
// as do a time-out and a failed poll.
bool readable(int fd, std::chrono::milliseconds within) {
    pollfd request{fd, POLLIN, 0};
    return poll(&request, 1, static_cast<int>(within.count())) > 0 && (request.revents & POLLIN) != 0;
}

// Up to `count` bytes, fewer if they do not come within the time given.
Bytes readBytes(int fd, size_t count, std::chrono::milliseconds within) {
    Bytes bytes;
    // The deadline is set once for the whole read, so bytes that trickle in do not extend it.
    const auto deadline = Clock::now() + within;
    while (bytes.size() < count) {
        // The rest is cut to whole milliseconds: 0.4 ms left becomes 0 and ends the loop. Without
        // that test a negative rest would reach poll, which takes it as a wait without end.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || !readable(fd, left)) break;
        std::array<uint8_t, 256> chunk{};
        // Never takes more than was asked for, so surplus bytes stay on the line, where a later
        // readable() can find them.
        const ssize_t n = read(fd, chunk.data(), std::min(chunk.size(), count - bytes.size()));
        if (n <= 0) break;
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + n);
    }
    return bytes;
}

// A short write counts as a failure too; the rest is not sent later.
bool writeBytes(int fd, const Bytes& bytes) {
    return write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

// A line at a path that stays (a symbolic link, as a device node that the system names) whose
// terminal hangs up and comes back as a new one, as an adapter pulled and put back.
class LinkedLine {
public:
    LinkedLine() {
        std::array<char, 64> dir{};
        std::snprintf(dir.data(), dir.size(), "/tmp/serial-pty-test-XXXXXX");
        if (mkdtemp(dir.data()) == nullptr) return;
        dir_ = dir.data();
        link_ = dir_ + "/line";
        reopen();
    }
    LinkedLine(const LinkedLine&) = delete;
    LinkedLine& operator=(const LinkedLine&) = delete;
    ~LinkedLine() {
        // rmdir removes only an empty directory, so the link goes first, along with the ".new" one
        // that stays behind if a rename failed.
        pty_.reset();
        unlink(link_.c_str());
        unlink((link_ + ".new").c_str());
        rmdir(dir_.c_str());
    }
    bool ok() const { return pty_ && pty_->ok(); }
    PseudoTerminal& pty() { return *pty_; }
    const std::string& path() const { return link_; }
    // Both ends of the terminal close, the slave's node goes with them, and the path leads nowhere.
    void hangUp() {
        pty_.reset();
        pointAt(dir_ + "/gone");
    }
    bool reopen() {
        // The new terminal is made before the assignment destroys the old one, so when an old one
        // is still open the two have different slave paths.
        pty_ = std::make_unique<PseudoTerminal>();
        return pty_->ok() && pointAt(pty_->slavePath());
    }
    // Re-pointed in one step: made beside, renamed into place.
    bool pointAt(const std::string& target) {
        const std::string made = link_ + ".new";
        // symlink fails if the name exists, so a leftover is cleared first. The rename then
        // replaces the link in one step, and an open at that moment finds either the old target or
        // the new one.
        unlink(made.c_str());
        return symlink(target.c_str(), made.c_str()) == 0 && rename(made.c_str(), link_.c_str()) == 0;
    }
    // Takes the link itself away, whereas after hangUp() the link is still there and its target is
    // missing.
    void remove() { unlink(link_.c_str()); }

private:
    std::string dir_;
    std::string link_;
    std::unique_ptr<PseudoTerminal> pty_;
};

// Whether a process could take the device for itself now (as SerialOpen does: an exclusive flock).
bool lockableByAnother(const std::string& path) {
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    // flock belongs to the open file description, so this separate open conflicts with a lock held
    // through another open even within the same process. Closing the descriptor gives the lock up
    // again.
    const bool locked = flock(fd, LOCK_EX | LOCK_NB) == 0;
    close(fd);
    return locked;
}

// The delay runs from the piece before, not from the request: delays of 20, 80 and 80 ms put the
// last piece about 180 ms after the request.
struct ReplyPiece {
    std::chrono::milliseconds delay;
    Bytes bytes;
};

// The unit: reads one request on the master side, then answers it piece by piece.
class Responder {
public:
    Responder(int master, size_t requestSize, std::vector<ReplyPiece> reply)
        : thread_([this, master, requestSize, reply = std::move(reply)] {
              // Waits at most 2 s for the request. The pieces are sent even if it came short, so a
              // test has to compare request() to know what arrived.
              request_ = readBytes(master, requestSize, 2s);
              for (const ReplyPiece& piece : reply) {
                  std::this_thread::sleep_for(piece.delay);
                  writeBytes(master, piece.bytes);
              }
          }) {}
    Responder(const Responder&) = delete;
    Responder& operator=(const Responder&) = delete;
    ~Responder() {
        if (thread_.joinable()) thread_.join();
    }
    // Joins the thread before reading what it wrote, so there is no race on request_. It blocks
    // until the last piece is out; call it after the transfer, or it waits for a request that
    // nobody has sent.
    const Bytes& request() {
        if (thread_.joinable()) thread_.join();
        return request_;
    }

private:
    Bytes request_;
    // Must stay declared after request_: members are initialised in order of declaration, and the
    // thread writes to request_ as soon as it starts.
    std::thread thread_;
};

struct Exchange {
    int32_t result;
    Bytes received;
    Clock::duration elapsed;
};

// Holds no test assertions and leaves judging to the caller. The buffer starts as kUntouched
// throughout, so the bytes that the library left alone can be checked along with the result.
Exchange transfer(int32_t handle, const Bytes& send, size_t receiveCount, int32_t timeoutMs) {
    Exchange exchange{0, Bytes(receiveCount, kUntouched), {}};
    const auto start = Clock::now();
    exchange.result = SerialTransfer(handle, static_cast<int32_t>(send.size()), send.data(),
                                     static_cast<int32_t>(receiveCount), timeoutMs, exchange.received.data());
    exchange.elapsed = Clock::now() - start;
    return exchange;
}

// The expected buffer after a partial reply: a prefix of 4 bytes with a total of 14 gives those 4
// and then 10 times kUntouched.
Bytes untouchedAfter(Bytes prefix, size_t total) {
    prefix.resize(total, kUntouched);
    return prefix;
}

class SerialPtyTest : public ::testing::Test {
protected:
    static constexpr int32_t kPort = 3;

    void SetUp() override {
        ASSERT_TRUE(pty_.ok());
        ASSERT_EQ(setenv("LIBSERIAL_PORT3", pty_.slavePath().c_str(), 1), 0);
        // Configured before the port is opened, as the open is what applies the settings to the
        // terminal.
        ASSERT_EQ(SerialConfigure(kPort, lineSettings(19200, 8)), 0);
    }
    void TearDown() override {
        // A test that closes the port itself sets handle_ back to -1, so that it is not closed
        // twice.
        if (handle_ != -1) SerialClose(handle_);
        unsetenv("LIBSERIAL_PORT3");
    }
    void openPort() {
        // SerialOpen reports success with 1 and failure with 0, whereas SerialConfigure and
        // SerialClose report success with 0.
        ASSERT_EQ(SerialOpen(kPort, &handle_), 1);
        ASSERT_GT(handle_, 0);
    }

    PseudoTerminal pty_;
    int32_t handle_ = -1;
};

TEST_F(SerialPtyTest, OpensOncePerPortClosesAndReopens) {
    openPort();
    int32_t second = -1;
    EXPECT_EQ(SerialOpen(kPort, &second), 0);
    EXPECT_EQ(second, -1);

    EXPECT_EQ(SerialClose(handle_), 0);
    EXPECT_LT(SerialClose(handle_), 0);
    const int32_t closed = handle_;
    handle_ = -1;
    openPort();
    // The new handle must differ from the closed one, so that a caller still holding the old
    // number does not reach the reopened port.
    EXPECT_NE(handle_, closed);
}

TEST_F(SerialPtyTest, OpenFailsForPortOutOfRangeOrUnusablePath) {
    for (const int32_t port : {-1, 5, 100}) {
        int32_t handle = -1;
        EXPECT_EQ(SerialOpen(port, &handle), 0) << port;
        EXPECT_EQ(handle, -1) << port;
    }
    // The variable still names a usable terminal here, so the null pointer alone makes the open
    // fail.
    EXPECT_EQ(SerialOpen(kPort, nullptr), 0);
    // /dev/null can be opened but is no terminal, so this covers a failure later than the open of
    // the path itself.
    for (const char* path : {"/nonexistent/tty", "/dev/null"}) {
        ASSERT_EQ(setenv("LIBSERIAL_PORT3", path, 1), 0);
        int32_t handle = -1;
        EXPECT_EQ(SerialOpen(kPort, &handle), 0) << path;
        EXPECT_EQ(handle, -1) << path;
    }
}

TEST_F(SerialPtyTest, OpenAppliesConfiguredSettingsInRawMode) {
    EXPECT_LT(SerialConfigure(5, lineSettings(115200, 7)), 0);
    EXPECT_LT(SerialConfigure(kPort, lineSettings(12345, 8)), 0);
    EXPECT_LT(SerialConfigure(kPort, lineSettings(19200, 9)), 0);
    EXPECT_EQ(SerialConfigure(kPort, lineSettings(9600, 7)), 0);
    // 8 data bits: the pty driver forces CS8 whatever is asked for.
    ASSERT_EQ(SerialConfigure(kPort, lineSettings(115200, 8)), 0);
    openPort();

    termios tio{};
    // The settings belong to the terminal and not to a descriptor, so the test's own slave end
    // shows what the library set through its own.
    ASSERT_EQ(tcgetattr(pty_.slave(), &tio), 0);
    EXPECT_EQ(cfgetospeed(&tio), static_cast<speed_t>(B115200));
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(tio.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
    EXPECT_EQ(tio.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0u);
    EXPECT_EQ(tio.c_iflag & (ICRNL | IXON | ISTRIP), 0u);
    EXPECT_EQ(tio.c_oflag & OPOST, 0u);
}

TEST_F(SerialPtyTest, RequestAndReplyPassByteExactWithoutEcho) {
    openPort();
    Responder unit(pty_.master(), kRequest.size(), {{0ms, kReply}});

    const Exchange exchange = transfer(handle_, kRequest, kReply.size(), 2000);

    EXPECT_EQ(exchange.result, static_cast<int32_t>(kReply.size()));
    EXPECT_EQ(exchange.received, kReply);
    EXPECT_EQ(unit.request(), kRequest);
    EXPECT_FALSE(readable(pty_.master(), 100ms)) << "the master saw its reply echoed";
}

TEST_F(SerialPtyTest, MissingReplyReturnsZeroAtTimeOut) {
    openPort();

    const Exchange exchange = transfer(handle_, kRequest, kReply.size(), 200);

    EXPECT_EQ(exchange.result, 0);
    EXPECT_EQ(exchange.received, Bytes(kReply.size(), kUntouched));
    // 5 ms under the time-out leaves room for timer rounding; a missing reply is a result of 0 and
    // not a negative error.
    EXPECT_GE(exchange.elapsed, 195ms);
    EXPECT_LT(exchange.elapsed, 700ms);
    // Asks for one byte more than the request has, so a surplus byte would show up and break the
    // comparison.
    EXPECT_EQ(readBytes(pty_.master(), kRequest.size() + 1, 100ms), kRequest);
}

TEST_F(SerialPtyTest, ReplyInPiecesReturnsPromptlyAfterLastPiece) {
    openPort();
    const Bytes first(kReply.begin(), kReply.begin() + 3);
    const Bytes middle(kReply.begin() + 3, kReply.begin() + 9);
    const Bytes last(kReply.begin() + 9, kReply.end());
    Responder unit(pty_.master(), kRequest.size(), {{20ms, first}, {80ms, middle}, {80ms, last}});

    const Exchange exchange = transfer(handle_, kRequest, kReply.size(), 5000);

    EXPECT_EQ(exchange.result, static_cast<int32_t>(kReply.size()));
    EXPECT_EQ(exchange.received, kReply);
    // The pieces of 3, 6 and 5 bytes end after 20 + 80 + 80 = 180 ms. The upper bound is far below
    // the 5000 ms time-out, so the transfer has to return once the count is full.
    EXPECT_GE(exchange.elapsed, 175ms);
    EXPECT_LT(exchange.elapsed, 1500ms);
}

TEST_F(SerialPtyTest, PartialReplyReturnsCountAndLeavesRestUntouched) {
    openPort();
    const Bytes part(kReply.begin(), kReply.begin() + 4);
    Responder unit(pty_.master(), kRequest.size(), {{0ms, part}});

    const Exchange exchange = transfer(handle_, kRequest, kReply.size(), 200);

    EXPECT_EQ(exchange.result, 4);
    EXPECT_EQ(exchange.received, untouchedAfter(part, kReply.size()));
    EXPECT_GE(exchange.elapsed, 195ms);
}

TEST_F(SerialPtyTest, StaleInputIsDiscardedBeforeSending) {
    openPort();
    ASSERT_TRUE(writeBytes(pty_.master(), {0x10, 0xFF, 0x01, 0x80, 0x00, 0x00, 0x01, 0x00, 0x91}));
    // Without this wait the stale bytes could reach the slave after the transfer has discarded its
    // input, and would then be taken as the reply. The port must be open by now, since a line not
    // in raw mode would hold them back until a line end.
    ASSERT_TRUE(readable(pty_.slave(), 1000ms)) << "stale bytes did not reach the slave";
    Responder unit(pty_.master(), kRequest.size(), {{0ms, kReply}});

    const Exchange exchange = transfer(handle_, kRequest, kReply.size(), 2000);

    EXPECT_EQ(exchange.result, static_cast<int32_t>(kReply.size()));
    EXPECT_EQ(exchange.received, kReply);
    EXPECT_EQ(unit.request(), kRequest);
}

TEST_F(SerialPtyTest, BadHandleOrArgumentsFailWithoutSending) {
    openPort();
    // A number that was a real handle until SerialClose, unlike the made-up 12345 in the table
    // below.
    int32_t closed = -1;
    {
        PseudoTerminal other;
        ASSERT_TRUE(other.ok());
        ASSERT_EQ(setenv("LIBSERIAL_PORT4", other.slavePath().c_str(), 1), 0);
        ASSERT_EQ(SerialOpen(4, &closed), 1);
        ASSERT_EQ(SerialClose(closed), 0);
        unsetenv("LIBSERIAL_PORT4");
    }
    const uint8_t* send = kRequest.data();
    std::array<uint8_t, 4> receive{};
    receive.fill(kUntouched);
    struct Case {
        const char* name;
        int32_t handle;
        int32_t sendCount;
        const uint8_t* send;
        int32_t receiveCount;
        uint8_t* receive;
    };
    const Case cases[] = {
        {"unknown handle", 12345, 4, send, 4, receive.data()},
        {"closed handle", closed, 4, send, 4, receive.data()},
        {"negative handle", -1, 4, send, 4, receive.data()},
        {"null send buffer", handle_, 4, nullptr, 4, receive.data()},
        {"null receive buffer", handle_, 4, send, 4, nullptr},
        {"negative send count", handle_, -1, send, 4, receive.data()},
        {"negative receive count", handle_, 4, send, -1, receive.data()},
    };
    for (const Case& c : cases)
        EXPECT_LT(SerialTransfer(c.handle, c.sendCount, c.send, c.receiveCount, 50, c.receive), 0) << c.name;

    EXPECT_EQ(receive, (std::array<uint8_t, 4>{kUntouched, kUntouched, kUntouched, kUntouched}));
    EXPECT_FALSE(readable(pty_.master(), 50ms)) << "bytes were sent";
}

TEST_F(SerialPtyTest, TransfersOnTwoPortsRunInParallel) {
    PseudoTerminal other;
    ASSERT_TRUE(other.ok());
    ASSERT_EQ(setenv("LIBSERIAL_PORT4", other.slavePath().c_str(), 1), 0);
    ASSERT_EQ(SerialConfigure(4, lineSettings(19200, 8)), 0);
    openPort();
    int32_t otherHandle = -1;
    ASSERT_EQ(SerialOpen(4, &otherHandle), 1);
    // The path was read by SerialOpen, so the variable is no longer needed.
    unsetenv("LIBSERIAL_PORT4");
    Responder unit(pty_.master(), kRequest.size(), {{250ms, kReply}});
    Responder otherUnit(other.master(), kRequest.size(), {{250ms, kReply}});

    const auto start = Clock::now();
    Exchange otherExchange{};
    std::thread otherTransfer([&] { otherExchange = transfer(otherHandle, kRequest, kReply.size(), 2000); });
    const Exchange exchange = transfer(handle_, kRequest, kReply.size(), 2000);
    otherTransfer.join();
    const auto elapsed = Clock::now() - start;
    EXPECT_EQ(SerialClose(otherHandle), 0);

    EXPECT_EQ(exchange.received, kReply);
    EXPECT_EQ(otherExchange.received, kReply);
    // Each unit answers after 250 ms, so two exchanges in turn would need at least 500 ms and side
    // by side they need little more than 250 ms.
    EXPECT_LT(elapsed, 450ms) << "the two exchanges ran one after the other";
}

// The port is opened at a path that stays while its terminal comes and goes; the variable that
// named the path is gone by the time the line fails, as the path is kept from SerialOpen.
class SerialLineFailureTest : public SerialPtyTest {
protected:
    void SetUp() override {
        // The base class points port 3 at its own terminal at 19200 baud; the lines below replace
        // both before the port is opened. The speed read back later thus shows whether a reopened
        // line was given the settings anew.
        SerialPtyTest::SetUp();
        ASSERT_TRUE(line_.ok());
        ASSERT_EQ(setenv("LIBSERIAL_PORT3", line_.path().c_str(), 1), 0);
        ASSERT_EQ(SerialConfigure(kPort, lineSettings(115200, 8)), 0);
        openPort();
        unsetenv("LIBSERIAL_PORT3");
    }

    // Two transfers in a row, each failing at once with its receive buffer untouched.
    void expectTransfersFailAtOnce() {
        for (int attempt = 0; attempt < 2; ++attempt) {
            const Exchange down = transfer(handle_, kRequest, kReply.size(), 5000);
            EXPECT_EQ(down.result, -3) << attempt;
            EXPECT_EQ(down.received, Bytes(kReply.size(), kUntouched)) << attempt;
            EXPECT_LT(down.elapsed, 100ms) << attempt;
        }
    }

    // The line is back: the next transfer on the same handle is served byte-exact, on a line opened
    // as SerialOpen opened it (raw, at the configured speed, held by this process alone).
    void expectServedAgain() {
        // Answers on the terminal that line_ has now, so reopen() must have succeeded before this
        // is called.
        Responder unit(line_.pty().master(), kRequest.size(), {{0ms, kReply}});
        const Exchange exchange = transfer(handle_, kRequest, kReply.size(), 2000);
        EXPECT_EQ(exchange.result, static_cast<int32_t>(kReply.size()));
        EXPECT_EQ(exchange.received, kReply);
        EXPECT_EQ(unit.request(), kRequest);
        termios tio{};
        ASSERT_EQ(tcgetattr(line_.pty().slave(), &tio), 0);
        EXPECT_EQ(cfgetospeed(&tio), static_cast<speed_t>(B115200));
        EXPECT_EQ(tio.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0u);
        EXPECT_EQ(tio.c_iflag & (ICRNL | IXON | ISTRIP), 0u);
        EXPECT_FALSE(lockableByAnother(line_.path())) << "the line was opened again without its lock";
    }

    LinkedLine line_;
};

TEST_F(SerialLineFailureTest, HangUpInTheMiddleOfAReplyFailsAtOnceAndTheNextTransferOpensThePathAgain) {
    const Bytes part(kReply.begin(), kReply.begin() + 4);
    std::thread unit([&] {
        // The request is read first, because input that arrives before a transfer sends is
        // discarded and the partial reply would be lost.
        EXPECT_EQ(readBytes(line_.pty().master(), kRequest.size(), 2s), kRequest);
        EXPECT_TRUE(writeBytes(line_.pty().master(), part));
        // Gives the transfer time to take the four bytes before the terminal goes. They stay in
        // the buffer although the result is -3 and not 4.
        std::this_thread::sleep_for(50ms);
        line_.hangUp();
    });
    const Exchange cut = transfer(handle_, kRequest, kReply.size(), 5000);
    unit.join();
    EXPECT_EQ(cut.result, -3);
    EXPECT_EQ(cut.received, untouchedAfter(part, kReply.size()));
    EXPECT_LT(cut.elapsed, 1000ms) << "the hang-up was not seen";

    // While the path leads nowhere, each transfer fails at once and the next tries again.
    expectTransfersFailAtOnce();

    ASSERT_TRUE(line_.reopen());
    expectServedAgain();
}

TEST_F(SerialLineFailureTest, LineThatCameBackBetweenTransfersServesTheNextOneAtOnce) {
    // No transfer runs between the hang-up and the return, so the one that follows is the first to
    // meet the dead line, and it must recover within the same call.
    line_.hangUp();
    ASSERT_TRUE(line_.reopen());
    expectServedAgain();
}

TEST_F(SerialLineFailureTest, TransfersFailAtOnceWithoutSendingWhileThePathCannotBeOpened) {
    struct Case {
        const char* name;
        void (*obstruct)(LinkedLine& line, int& holder);
    };
    const Case cases[] = {
        {"path missing",
         [](LinkedLine& line, int&) {
             line.hangUp();
             line.remove();
         }},
        {"terminal back but held by another",
         [](LinkedLine& line, int& holder) {
             line.hangUp();
             line.reopen();
             // Opened and locked apart from the library, so its attempt to lock the returned
             // terminal is refused until the holder is closed.
             holder = open(line.path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
             flock(holder, LOCK_EX | LOCK_NB);
         }},
        {"path leads to no terminal",
         [](LinkedLine& line, int&) {
             line.hangUp();
             line.pointAt("/dev/null");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int holder = -1;
        c.obstruct(line_, holder);
        expectTransfersFailAtOnce();
        // Of the three cases only the held one has a terminal whose master side can be checked for
        // bytes.
        if (line_.ok()) {
            EXPECT_FALSE(readable(line_.pty().master(), 50ms)) << "bytes were sent";
        }
        // Closing the descriptor releases its lock before the line is brought back for the
        // transfer that must succeed.
        if (holder >= 0) close(holder);
        ASSERT_TRUE(line_.reopen());
        expectServedAgain();
    }
}

// A transfer waiting behind the one that SerialClose ends finds the port closing: it sends nothing
// and does not open the port again.
TEST_F(SerialLineFailureTest, CloseEndsARunningTransferAndThePortIsNeverOpenedAgain) {
    Exchange running{};
    Exchange waiting{};
    std::thread first([&] { running = transfer(handle_, kRequest, kReply.size(), 5000); });
    // Once the request is here, the first transfer is known to be waiting for its reply. Reading
    // it also empties the line, so a byte found at the end could only come from the second
    // transfer.
    EXPECT_EQ(readBytes(line_.pty().master(), kRequest.size(), 2s), kRequest);
    std::thread second([&] { waiting = transfer(handle_, kRequest, kReply.size(), 5000); });
    // Time for the second transfer to queue up behind the first, so that SerialClose meets one
    // running and one waiting.
    std::this_thread::sleep_for(50ms);
    const auto start = Clock::now();
    EXPECT_EQ(SerialClose(handle_), 0);
    const auto closing = Clock::now() - start;
    first.join();
    second.join();
    handle_ = -1;

    EXPECT_EQ(running.result, -3);
    // Both transfers have a 5000 ms time-out, so a close this quick must have cut the running one
    // short and not waited it out.
    EXPECT_LT(closing, 500ms);
    EXPECT_LT(waiting.result, 0);
    EXPECT_EQ(waiting.received, Bytes(kReply.size(), kUntouched));
    EXPECT_FALSE(readable(line_.pty().master(), 100ms)) << "the closed port sent again";
    EXPECT_TRUE(lockableByAnother(line_.path())) << "the closed port still holds its line";
}

}  // namespace
