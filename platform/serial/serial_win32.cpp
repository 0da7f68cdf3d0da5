/* libSerial on Windows: drives COM ports through the Win32 communications API.
 *
 * Port numbers 0 to 4 open COM1 to COM5; the environment variable LIBSERIAL_PORT<n> (read at each
 * SerialOpen) replaces the name of port n, e.g. LIBSERIAL_PORT0=COM7 or \\.\COM12.
 * The contract is the POSIX stand-in's: see README.md beside this file.
 */
#ifndef LIBSERIAL_BUILD
#define LIBSERIAL_BUILD
#endif
#include "libSerial.h"
#include "serial/port_table.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

namespace serial {
namespace {

class UniqueHandle {
public:
    explicit UniqueHandle(HANDLE handle) : handle_(handle) {}
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { reset(); }
    HANDLE get() const { return handle_; }
    void reset() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_;
};

struct LineSettings {
    DWORD baudRate = 19200;
    BYTE dataBits = 8;
};

struct OpenPort {
    OpenPort(int32_t number, HANDLE handle) : portNumber(number), file(handle) {}
    const int32_t portNumber;
    UniqueHandle file;                 // closed by SerialClose, holding transferLock
    std::atomic<bool> closing{false};  // a running transfer ends at its next read slice
    BoundedMutex transferLock;         // one exchange at a time on a port
};

PortTable<OpenPort, LineSettings>& ports() { return Ports<OpenPort, LineSettings>(); }

// A read waits at most this long at a time, so that SerialClose can end a transfer promptly.
constexpr DWORD kReadSliceMs = 50;
// How long SerialClose waits for a transfer to notice; a transfer's write may take longer.
constexpr std::chrono::milliseconds kCloseWait{5000};

bool supportedBaudRate(int32_t baud) {
    for (int32_t rate : {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200, 230400, 460800, 921600})
        if (rate == baud) return true;
    return false;
}

std::string portName(int32_t port) {
    const std::string name = DevicePath(port, "COM" + std::to_string(port + 1));
    return name.rfind("\\\\.\\", 0) == 0 ? name : "\\\\.\\" + name;
}

bool applyLineSettings(HANDLE file, const LineSettings& line) {
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!GetCommState(file, &dcb)) return false;
    dcb.BaudRate = line.baudRate;
    dcb.ByteSize = line.dataBits;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fBinary = TRUE;
    dcb.fParity = FALSE;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fRtsControl = RTS_CONTROL_ENABLE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fErrorChar = FALSE;
    dcb.fNull = FALSE;
    dcb.fAbortOnError = FALSE;
    return SetCommState(file, &dcb) && PurgeComm(file, PURGE_RXCLEAR | PURGE_TXCLEAR);
}

// Sets the read to return as soon as any byte is there, or after `waitMs` with nothing.
bool setReadWait(HANDLE file, DWORD waitMs, DWORD writeLimitMs) {
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = MAXDWORD;
    timeouts.ReadTotalTimeoutMultiplier = MAXDWORD;
    timeouts.ReadTotalTimeoutConstant = std::max<DWORD>(waitMs, 1);
    timeouts.WriteTotalTimeoutConstant = std::max<DWORD>(writeLimitMs, 1);
    return SetCommTimeouts(file, &timeouts);
}

// Throws away input that arrived before this exchange, such as a reply that came too late.
bool discardStaleInput(HANDLE file) {
    if (!PurgeComm(file, PURGE_RXCLEAR)) return false;
    COMMTIMEOUTS immediate{};
    immediate.ReadIntervalTimeout = MAXDWORD;  // with zero totals: return at once with what is there
    if (!SetCommTimeouts(file, &immediate)) return false;
    std::array<uint8_t, 256> scratch{};
    for (int reads = 0; reads < 256; ++reads) {
        DWORD got = 0;
        if (!ReadFile(file, scratch.data(), static_cast<DWORD>(scratch.size()), &got, nullptr)) return false;
        if (got == 0) return true;
    }
    return true;
}

}  // namespace

int32_t Configure(int32_t port, SerialPortSettings settings) {
    const int32_t baud = settings.words[0];
    const int32_t dataBits = settings.words[1];
    if (!ValidPort(port) || !supportedBaudRate(baud) || dataBits < 5 || dataBits > 8) return kBadArgument;
    return ports().Configure(port, LineSettings{static_cast<DWORD>(baud), static_cast<BYTE>(dataBits)}) ? kOk
                                                                                                        : kPortFailed;
}

int32_t Open(int32_t port, int32_t* portHandle) {
    if (!ValidPort(port) || portHandle == nullptr) return 0;
    const std::string name = portName(port);
    const int32_t handle = ports().Open(port, [&](const LineSettings& line) -> std::shared_ptr<OpenPort> {
        HANDLE file = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) return nullptr;
        auto opened = std::make_shared<OpenPort>(port, file);
        return applyLineSettings(file, line) ? opened : nullptr;
    });
    if (handle == 0) return 0;
    *portHandle = handle;
    return 1;
}

// A transfer still running on the port is ended first; the port is closed only once no transfer
// uses it, and before this returns.
int32_t Close(int32_t portHandle) {
    const std::shared_ptr<OpenPort> port = ports().Take(portHandle);
    if (!port) return kUnknownHandle;
    port->closing.store(true);
    const auto noTransfer = LockWithin(port->transferLock, kCloseWait);
    port->file.reset();
    return kOk;
}

int32_t Transfer(int32_t portHandle, int32_t sendCount, const uint8_t* send, int32_t receiveCount, int32_t timeoutMs,
                 uint8_t* receive) {
    if (!ValidTransfer(sendCount, send, receiveCount, receive)) return kBadArgument;
    const std::shared_ptr<OpenPort> port = ports().Find(portHandle);
    if (!port) return kUnknownHandle;

    const auto exchange = LockWithin(port->transferLock, TransferWait(timeoutMs));
    if (!exchange) return kPortFailed;
    const HANDLE file = port->file.get();
    if (file == INVALID_HANDLE_VALUE || !discardStaleInput(file)) return kPortFailed;
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(std::max(timeoutMs, 0));
    const auto remainingMs = [&]() -> DWORD {
        const ULONGLONG now = GetTickCount64();
        return now >= deadline ? 0 : static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, MAXDWORD - 1));
    };

    if (!setReadWait(file, remainingMs(), remainingMs())) return kPortFailed;
    DWORD written = 0;
    if (sendCount > 0 && (!WriteFile(file, send, static_cast<DWORD>(sendCount), &written, nullptr) ||
                          written != static_cast<DWORD>(sendCount)))
        return kPortFailed;

    int32_t received = 0;
    while (received < receiveCount) {
        if (port->closing.load()) return kPortFailed;
        const DWORD waitMs = std::min(remainingMs(), kReadSliceMs);
        if (waitMs == 0) break;
        if (!setReadWait(file, waitMs, 1)) return kPortFailed;
        DWORD got = 0;
        if (!ReadFile(file, receive + received, static_cast<DWORD>(receiveCount - received), &got, nullptr))
            return kPortFailed;
        received += static_cast<int32_t>(got);
    }
    return received;
}

}  // namespace serial

extern "C" {

int32_t PLATFORM_CALL SerialConfigure(int32_t port, SerialPortSettings settings) {
    return serial::Configure(port, settings);
}

int32_t PLATFORM_CALL SerialOpen(int32_t port, int32_t* portHandle) { return serial::Open(port, portHandle); }

int32_t PLATFORM_CALL SerialClose(int32_t portHandle) { return serial::Close(portHandle); }

int32_t PLATFORM_CALL SerialTransfer(int32_t portHandle, int32_t sendCount, const uint8_t* send, int32_t receiveCount,
                                     int32_t timeoutMs, uint8_t* receive) {
    return serial::Transfer(portHandle, sendCount, send, receiveCount, timeoutMs, receive);
}

}  // extern "C"
