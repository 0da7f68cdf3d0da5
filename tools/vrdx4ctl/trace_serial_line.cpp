// The program's own SerialTransfer comes before the serial library's in the lookup of
// libVRDX4.so's symbols: it forwards each transfer to the serial library and, with --trace,
// writes the exchange decoded on standard error. Only the executable holds it, never a test.
#include "trace_serial_line.h"

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <span>
#include <string>

#include <fmt/format.h>

#include "exchange_text.h"
#include "libSerial.h"
#include "terminal_output.h"

namespace vrdx4ctl::trace {
namespace {

std::atomic<bool> tracing{false};

using Transfer = int32_t (*)(int32_t, int32_t, const uint8_t*, int32_t, int32_t, uint8_t*);

Transfer SerialLibraryTransfer() {
    static const Transfer next = reinterpret_cast<Transfer>(dlsym(RTLD_NEXT, "SerialTransfer"));
    return next;
}

}  // namespace

void Enable() {
    tracing = true;
    setenv("LIBMCTRL_TRACE", "/dev/stderr", 0);
}

}  // namespace vrdx4ctl::trace

extern "C" __attribute__((visibility("default"))) int32_t SerialTransfer(int32_t portHandle, int32_t sendCount,
                                                                         const uint8_t* send, int32_t receiveCount,
                                                                         int32_t timeoutMs, uint8_t* receive) {
    const auto next = vrdx4ctl::trace::SerialLibraryTransfer();
    if (next == nullptr) return -3;
    const int32_t received = next(portHandle, sendCount, send, receiveCount, timeoutMs, receive);
    if (!vrdx4ctl::trace::tracing) return received;
    const std::span<const uint8_t> request(send, send != nullptr && sendCount > 0 ? size_t(sendCount) : 0);
    const size_t arrived = receive != nullptr && received > 0 ? size_t(std::min(received, receiveCount)) : 0;
    const std::string line =
        received < 0 ? fmt::format("{} -> port failed ({})", vrdx4::exchange_text::Describe(request, {}), received)
                     : vrdx4::exchange_text::Describe(request, std::span<const uint8_t>(receive, arrived));
    vrdx4ctl::terminal::Err(fmt::format("vrdx4ctl: serial line (port handle {}): {}\n", portHandle, line));
    return received;
}
