/* libSerial on POSIX: drives real serial ports with termios.
 *
 * termios is used directly rather than through a serial library: no dependency, and full control
 * of raw mode and of VMIN/VTIME (both 0; every wait is a poll() against a monotonic deadline).
 *
 * Port numbers 0 to 4 open /dev/ttyS0 to /dev/ttyS4. The environment variable LIBSERIAL_PORT<n>
 * (read at each SerialOpen) replaces the path of port n, e.g. LIBSERIAL_PORT0=/dev/ttyUSB0 or the
 * slave side of a pseudo-terminal.
 *
 * SerialConfigure stores baud rate (words[0]) and data bits (words[1], 5 to 8) for a port number;
 * SerialOpen applies them: raw mode, no parity, one stop bit, CLOCAL|CREAD, no flow control.
 * Unsupported values are refused by SerialConfigure and the earlier settings stay. A port never
 * configured runs at 19200 baud, 8N1.
 *
 * Handles are positive integers from a table (not file descriptors), counting up from 1, so a
 * closed handle is not handed out again soon. A port number is open at most once: SerialOpen of an open port returns 0.
 * Results: 0 success; -1 bad argument; -2 unknown handle; -3 the port failed (I/O error or
 * hang-up, or the bytes could not be sent before the time-out). SerialOpen returns 1 or 0.
 * A negative time-out counts as 0: whatever is already there is taken, nothing is waited for.
 *
 * A line that failed (an I/O error or a hang-up, as when an adapter is pulled or the master of a
 * pseudo-terminal closes) is closed, and the next transfer on the handle opens the port's device
 * path again, as SerialOpen did: the same path, the exclusive lock, the line settings it was opened
 * with. While the path is missing or cannot be opened that transfer fails at once with -3 and the
 * one after tries again. The handle stays the same throughout; a port closed by SerialClose is
 * never opened again.
 */
#ifndef LIBSERIAL_BUILD
#define LIBSERIAL_BUILD
#endif
#include "libSerial.h"
#include "serial/port_table.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace serial {
namespace {

using Clock = std::chrono::steady_clock;

class UniqueFd {
public:
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    ~UniqueFd() { reset(); }
    int get() const { return fd_; }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

struct LineSettings {
    speed_t speed = B19200;
    tcflag_t characterSize = CS8;
};

struct OpenPort {
    OpenPort(int32_t number, std::string devicePath, const LineSettings& settings, UniqueFd descriptor)
        : portNumber(number),
          path(std::move(devicePath)),
          line(settings),
          fd(std::move(descriptor)),
          cancel(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    const int32_t portNumber;
    const std::string path;     // opened again after the line failed
    const LineSettings line;    // as applied by SerialOpen
    UniqueFd fd;                // -1 while the line is down, and once closed; guarded by transferLock
    const UniqueFd cancel;      // readable once SerialClose has begun: a running transfer ends
    BoundedMutex transferLock;  // one exchange at a time on a port
};

// How a step of a transfer ended. A line that failed is opened again by the next transfer; a
// time-out or SerialClose leaves it as it is.
enum class Step { Done, TimedOut, Cancelled, LineFailed };

PortTable<OpenPort, LineSettings>& ports() { return Ports<OpenPort, LineSettings>(); }

std::optional<speed_t> speedFor(int32_t baud) {
    static constexpr std::pair<int32_t, speed_t> kSpeeds[] = {
        {1200, B1200},     {2400, B2400},   {4800, B4800},   {9600, B9600},
        {19200, B19200},   {38400, B38400}, {57600, B57600}, {115200, B115200},
#ifdef B230400
        {230400, B230400},
#endif
#ifdef B460800
        {460800, B460800},
#endif
#ifdef B921600
        {921600, B921600},
#endif
    };
    for (const auto& [rate, speed] : kSpeeds)
        if (rate == baud) return speed;
    return std::nullopt;
}

std::optional<tcflag_t> characterSizeFor(int32_t dataBits) {
    switch (dataBits) {
        case 5: return CS5;
        case 6: return CS6;
        case 7: return CS7;
        case 8: return CS8;
        default: return std::nullopt;
    }
}

bool applyLineSettings(int fd, const LineSettings& line) {
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) return false;
    tio.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY | INPCK);
    tio.c_oflag &= ~OPOST;
    tio.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB);
#ifdef CRTSCTS
    tio.c_cflag &= ~CRTSCTS;
#endif
    tio.c_cflag |= line.characterSize | CLOCAL | CREAD;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (cfsetispeed(&tio, line.speed) != 0 || cfsetospeed(&tio, line.speed) != 0) return false;
    return tcsetattr(fd, TCSANOW, &tio) == 0 && tcflush(fd, TCIOFLUSH) == 0;
}

// The device for this process alone, with the line settings applied; -1 when any step fails. (An
// exclusive flock rather than TIOCEXCL, which does not stop a process running as root.)
UniqueFd openLine(const std::string& path, const LineSettings& line) {
    UniqueFd fd(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0 || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 || !applyLineSettings(fd.get(), line)) {
        return UniqueFd(-1);
    }
    return fd;
}

bool wouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

constexpr int kCancelled = -1;
constexpr int kPollFailed = -2;

// Waits for `events` until the deadline. Returns the poll revents, 0 at the deadline, kCancelled
// when the port is being closed (`cancel` became readable), kPollFailed when poll fails.
int waitFor(int fd, int cancel, short events, Clock::time_point deadline) {
    for (;;) {
        const auto remaining = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        const int waitMs = static_cast<int>(std::clamp<decltype(remaining)>(remaining, 0, INT_MAX));
        pollfd requests[2]{{fd, events, 0}, {cancel, POLLIN, 0}};
        const int ready = ::poll(requests, 2, waitMs);
        if (ready > 0 && requests[1].revents != 0) return kCancelled;
        if (ready > 0) return requests[0].revents;
        if (ready < 0 && errno != EINTR) return kPollFailed;
        if (ready == 0 && Clock::now() >= deadline) return 0;
    }
}

constexpr short kLineDown = POLLERR | POLLHUP | POLLNVAL;

Step afterWait(int events) {
    if (events == kCancelled) return Step::Cancelled;
    if (events < 0 || (events & kLineDown) != 0) return Step::LineFailed;
    return events == 0 ? Step::TimedOut : Step::Done;
}

// The poll events of `fd` at this moment; POLLERR when poll itself fails.
short eventsNow(int fd) {
    pollfd request{fd, POLLIN, 0};
    return ::poll(&request, 1, 0) < 0 ? POLLERR : request.revents;
}

// Throws away input that arrived before this exchange, such as a reply that came too late.
bool discardStaleInput(int fd) {
    if (tcflush(fd, TCIFLUSH) != 0) return false;
    // Bounded, so that a line that never falls silent cannot hold the caller here.
    uint8_t scratch[256];
    for (int reads = 0; reads < 256; ++reads) {
        const ssize_t n = ::read(fd, scratch, sizeof scratch);
        if (n == 0 || (n < 0 && wouldBlock(errno))) return true;
        if (n < 0 && errno != EINTR) return false;
    }
    return true;
}

Step sendAll(int fd, int cancel, const uint8_t* data, int32_t count, Clock::time_point deadline) {
    int32_t sent = 0;
    while (sent < count) {
        const ssize_t n = ::write(fd, data + sent, static_cast<size_t>(count - sent));
        if (n > 0) {
            sent += static_cast<int32_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && !wouldBlock(errno)) return Step::LineFailed;
        const Step waited = afterWait(waitFor(fd, cancel, POLLOUT, deadline));
        if (waited != Step::Done) return waited;
    }
    return Step::Done;
}

// Reads until `count` bytes arrived or the deadline passed, counting them in `received`; Done
// also when the deadline passed first.
Step receiveUpTo(int fd, int cancel, uint8_t* data, int32_t count, Clock::time_point deadline, int32_t& received) {
    bool hungUp = false;
    while (received < count) {
        const ssize_t n = ::read(fd, data + received, static_cast<size_t>(count - received));
        if (n > 0) {
            received += static_cast<int32_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if ((n < 0 && !wouldBlock(errno)) || hungUp) return Step::LineFailed;
        const int events = waitFor(fd, cancel, POLLIN, deadline);
        if (events == kCancelled) return Step::Cancelled;
        if (events < 0 || (events & (POLLERR | POLLNVAL)) != 0) return Step::LineFailed;
        if (events == 0) break;
        hungUp = (events & POLLHUP) != 0;  // read what is left, then give up
    }
    return Step::Done;
}

// The port's line ready for an exchange, with no input left from before: a line that failed, at
// this transfer's start or at an earlier one, is opened again first. False, the line left down,
// when that fails, and for a port that SerialClose is closing or has closed: it is never opened
// again, and nothing is sent on it.
bool readyLine(OpenPort& port) {
    if (port.cancel.get() < 0 || (eventsNow(port.cancel.get()) & POLLIN) != 0) return false;
    // The other end may have hung up since the last transfer.
    const int fd = port.fd.get();
    if (fd >= 0 && ((eventsNow(fd) & kLineDown) != 0 || !discardStaleInput(fd))) port.fd.reset();
    if (port.fd.get() >= 0) return true;
    port.fd = openLine(port.path, port.line);
    if (port.fd.get() >= 0 && !discardStaleInput(port.fd.get())) port.fd.reset();
    return port.fd.get() >= 0;
}

}  // namespace

int32_t Configure(int32_t port, SerialPortSettings settings) {
    const auto speed = speedFor(settings.words[0]);
    const auto characterSize = characterSizeFor(settings.words[1]);
    if (!ValidPort(port) || !speed || !characterSize) return kBadArgument;
    return ports().Configure(port, LineSettings{*speed, *characterSize}) ? kOk : kPortFailed;
}

int32_t Open(int32_t port, int32_t* portHandle) {
    if (!ValidPort(port) || portHandle == nullptr) return 0;
    const std::string path = DevicePath(port, "/dev/ttyS" + std::to_string(port));
    const int32_t handle = ports().Open(port, [&](const LineSettings& line) -> std::shared_ptr<OpenPort> {
        // One process at a time, as a COM port opens: a port that another process holds is refused.
        UniqueFd fd = openLine(path, line);
        if (fd.get() < 0) return nullptr;
        return std::make_shared<OpenPort>(port, path, line, std::move(fd));
    });
    if (handle == 0) return 0;
    *portHandle = handle;
    return 1;
}

// A transfer still running on the port is ended first; the descriptor is closed only once no
// transfer uses it, and before this returns. A transfer still waiting for the port finds it closing.
int32_t Close(int32_t portHandle) {
    const std::shared_ptr<OpenPort> port = ports().Take(portHandle);
    if (!port) return kUnknownHandle;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t signalled = ::write(port->cancel.get(), &one, sizeof one);
    const std::lock_guard noTransfer(port->transferLock);
    port->fd.reset();
    return kOk;
}

int32_t Transfer(int32_t portHandle, int32_t sendCount, const uint8_t* send, int32_t receiveCount, int32_t timeoutMs,
                 uint8_t* receive) {
    if (!ValidTransfer(sendCount, send, receiveCount, receive)) return kBadArgument;
    const std::shared_ptr<OpenPort> port = ports().Find(portHandle);
    if (!port) return kUnknownHandle;

    const auto exchange = LockWithin(port->transferLock, TransferWait(timeoutMs));
    if (!exchange || !readyLine(*port)) return kPortFailed;
    const int fd = port->fd.get();
    const int cancel = port->cancel.get();
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    int32_t received = 0;
    Step step = sendAll(fd, cancel, send, sendCount, deadline);
    if (step == Step::Done) step = receiveUpTo(fd, cancel, receive, receiveCount, deadline, received);
    // A failed line is let go of here, its lock with it; the next transfer opens the path again.
    if (step == Step::LineFailed) port->fd.reset();
    return step == Step::Done ? received : kPortFailed;
}

}  // namespace serial

extern "C" {

PLATFORM_EXPORT int32_t PLATFORM_CALL SerialConfigure(int32_t port, SerialPortSettings settings) {
    return serial::Configure(port, settings);
}

PLATFORM_EXPORT int32_t PLATFORM_CALL SerialOpen(int32_t port, int32_t* portHandle) {
    return serial::Open(port, portHandle);
}

PLATFORM_EXPORT int32_t PLATFORM_CALL SerialClose(int32_t portHandle) { return serial::Close(portHandle); }

PLATFORM_EXPORT int32_t PLATFORM_CALL SerialTransfer(int32_t portHandle, int32_t sendCount, const uint8_t* send,
                                                     int32_t receiveCount, int32_t timeoutMs, uint8_t* receive) {
    return serial::Transfer(portHandle, sendCount, send, receiveCount, timeoutMs, receive);
}

}  // extern "C"
