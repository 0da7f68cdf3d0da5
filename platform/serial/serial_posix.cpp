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
    OpenPort(int32_t number, int descriptor)
        : portNumber(number), fd(descriptor), cancel(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    const int32_t portNumber;
    UniqueFd fd;                // closed by SerialClose, holding transferLock
    const UniqueFd cancel;      // readable once SerialClose has begun: a running transfer ends
    BoundedMutex transferLock;  // one exchange at a time on a port
};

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

bool wouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

// Waits for `events` until the deadline. Returns the poll revents, 0 at the deadline, -1 on error
// or when the port is being closed (`cancel` became readable).
int waitFor(int fd, int cancel, short events, Clock::time_point deadline) {
    for (;;) {
        const auto remaining = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        const int waitMs = static_cast<int>(std::clamp<decltype(remaining)>(remaining, 0, INT_MAX));
        pollfd requests[2]{{fd, events, 0}, {cancel, POLLIN, 0}};
        const int ready = ::poll(requests, 2, waitMs);
        if (ready > 0 && requests[1].revents != 0) return -1;
        if (ready > 0) return requests[0].revents;
        if (ready < 0 && errno != EINTR) return -1;
        if (ready == 0 && Clock::now() >= deadline) return 0;
    }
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

bool sendAll(int fd, int cancel, const uint8_t* data, int32_t count, Clock::time_point deadline) {
    int32_t sent = 0;
    while (sent < count) {
        const ssize_t n = ::write(fd, data + sent, static_cast<size_t>(count - sent));
        if (n > 0) {
            sent += static_cast<int32_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && !wouldBlock(errno)) return false;
        const int events = waitFor(fd, cancel, POLLOUT, deadline);
        if (events <= 0 || (events & (POLLERR | POLLHUP | POLLNVAL)) != 0) return false;
    }
    return true;
}

// Reads until `count` bytes arrived or the deadline passed; returns the bytes read or kPortFailed.
int32_t receiveUpTo(int fd, int cancel, uint8_t* data, int32_t count, Clock::time_point deadline) {
    int32_t received = 0;
    bool hungUp = false;
    while (received < count) {
        const ssize_t n = ::read(fd, data + received, static_cast<size_t>(count - received));
        if (n > 0) {
            received += static_cast<int32_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && !wouldBlock(errno)) return kPortFailed;
        if (hungUp) return kPortFailed;
        const int events = waitFor(fd, cancel, POLLIN, deadline);
        if (events < 0 || (events & (POLLERR | POLLNVAL)) != 0) return kPortFailed;
        if (events == 0) break;
        hungUp = (events & POLLHUP) != 0;  // read what is left, then give up
    }
    return received;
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
        const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return nullptr;
        auto opened = std::make_shared<OpenPort>(port, fd);
        // One process at a time, as a COM port opens: a port that another process holds is refused.
        // (A lock, not TIOCEXCL, which does not stop a process running as root.)
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return nullptr;
        return applyLineSettings(fd, line) ? opened : nullptr;
    });
    if (handle == 0) return 0;
    *portHandle = handle;
    return 1;
}

// A transfer still running on the port is ended first; the descriptor is closed only once no
// transfer uses it, and before this returns.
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
    if (!exchange) return kPortFailed;
    const int fd = port->fd.get();
    const int cancel = port->cancel.get();
    if (fd < 0 || cancel < 0 || !discardStaleInput(fd)) return kPortFailed;
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    if (!sendAll(fd, cancel, send, sendCount, deadline)) return kPortFailed;
    return receiveUpTo(fd, cancel, receive, receiveCount, deadline);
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
