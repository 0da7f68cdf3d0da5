/*
 * Answers the library's monitor, serial and clock calls from the fuzzer's input. Begin points the
 * platform at a reader and resets the log and counters; from then on each answer takes the next
 * bytes, so the order of calls decides which bytes answer which call. The calls hold one mutex
 * while they read the input and log, which keeps an answer's bytes together when several threads
 * call in.
 */
#include "fuzzed_platform.h"

#include <algorithm>
#include <utility>

#include "device_answers.h"

namespace vrdx4::fuzz {
namespace {

// A null buffer or a length of zero or less gives an empty span, so a negative length never turns
// into a huge size.
template <class Byte>
std::span<Byte> Bytes(Byte* buffer, int32_t length) {
    return buffer && length > 0 ? std::span<Byte>(buffer, static_cast<size_t>(length)) : std::span<Byte>();
}

}  // namespace

// Keeps only the reader's address, so the reader must outlive the run. No lock is taken here, so
// no platform call may be in progress.
void FuzzedPlatform::Begin(InputReader& input, bool logExchanges) {
    in_ = &input;
    logging_ = logExchanges;
    log_.clear();
    sleptMs_ = 0;
    sleeps_ = 0;
    undocumented_ = false;
}

// The flag is sticky: one positive result marks the whole run until the next Begin. Callers hold
// the mutex.
int32_t FuzzedPlatform::Result() {
    const int32_t result = ReadResult(*in_);
    undocumented_ = undocumented_ || IsUndocumentedResult(result);
    return result;
}

int32_t FuzzedPlatform::ReleaseEx(int32_t) {
    const std::lock_guard lock(calls_);
    return Result();
}

int32_t FuzzedPlatform::FindEx(int32_t) {
    const std::lock_guard lock(calls_);
    return ReadCount(*in_);
}

// The handle is read and stored whatever the result, so a failed call can still change the
// caller's handle.
int32_t FuzzedPlatform::RetrieveEx(int32_t, int32_t, int32_t* deviceHandle) {
    const std::lock_guard lock(calls_);
    const int32_t result = Result();
    const int32_t handle = ReadHandle(*in_, kMonitorHandleBase);
    if (deviceHandle) *deviceHandle = handle;
    return result;
}

int32_t FuzzedPlatform::GetNumDevices(int32_t* count) {
    const std::lock_guard lock(calls_);
    const int32_t result = Result();
    const int32_t devices = ReadCount(*in_);
    if (count) *count = devices;
    return result;
}

int32_t FuzzedPlatform::GetFeatureArray(int32_t deviceHandle, int32_t* page, int32_t* code, uint8_t* buffer,
                                        int32_t* length) {
    const std::lock_guard lock(calls_);
    const int32_t result = Result();
    const std::span<uint8_t> array = Bytes(buffer, length ? *length : 0);
    // The array is filled even when the result is a failure, and past the input's end it is filled
    // with zeros.
    in_->Fill(array);
    LogFeatureArray(Exchange::kMonitorRead, deviceHandle, page, code, array, result);
    return result;
}

int32_t FuzzedPlatform::SetFeatureArray(int32_t deviceHandle, int32_t* page, int32_t* code, uint8_t* buffer,
                                        int32_t* length) {
    const std::lock_guard lock(calls_);
    const int32_t result = Result();
    LogFeatureArray(Exchange::kMonitorWrite, deviceHandle, page, code, Bytes(buffer, length ? *length : 0), result);
    return result;
}

void FuzzedPlatform::LogFeatureArray(Exchange::Kind kind, int32_t deviceHandle, const int32_t* page,
                                     const int32_t* code, std::span<const uint8_t> array, int32_t result) {
    if (!logging_) return;
    // A null page or code is logged as -1.
    Exchange exchange{kind, deviceHandle, page ? *page : -1, code ? *code : -1, {}, {}, result};
    (kind == Exchange::kMonitorWrite ? exchange.sent : exchange.received).assign(array.begin(), array.end());
    log_.push_back(std::move(exchange));
}

int32_t FuzzedPlatform::Configure(int32_t, const SerialPortSettings&) {
    const std::lock_guard lock(calls_);
    return 0;
}

int32_t FuzzedPlatform::Open(int32_t, int32_t* portHandle) {
    const std::lock_guard lock(calls_);
    const int32_t result = ReadOpenResult(*in_);
    // The handle's bytes are used up even when the port did not open, which keeps the input's
    // layout the same; only a result of 1 passes the handle on.
    const int32_t handle = ReadHandle(*in_, kPortHandleBase);
    if (result == 1 && portHandle) *portHandle = handle;
    return result;
}

int32_t FuzzedPlatform::Close(int32_t) {
    const std::lock_guard lock(calls_);
    return 0;
}

int32_t FuzzedPlatform::Transfer(int32_t portHandle, int32_t sendCount, const uint8_t* send, int32_t receiveCount,
                                 int32_t, uint8_t* receive) {
    const std::lock_guard lock(calls_);
    const std::span<const uint8_t> request = Bytes(send, sendCount);
    const std::span<uint8_t> reply = Bytes(receive, receiveCount);
    const int32_t received = ReadTransfer(*in_, request, reply);
    if (logging_) {
        // The count may claim more than was asked for: 20 claimed for a 12-byte buffer logs 12
        // bytes, while the result stays 20.
        const size_t arrived = received > 0 ? std::min(reply.size(), static_cast<size_t>(received)) : 0;
        log_.push_back(
            {Exchange::kSerialTransfer, portHandle, -1, -1, std::vector<uint8_t>(request.begin(), request.end()),
             std::vector<uint8_t>(reply.begin(), reply.begin() + static_cast<std::ptrdiff_t>(arrived)), received});
    }
    return received;
}

// Adds up the time and returns at once.
void FuzzedPlatform::SleepMs(uint32_t milliseconds) {
    const std::lock_guard lock(calls_);
    sleptMs_ += milliseconds;
    ++sleeps_;
}

}  // namespace vrdx4::fuzz
