#pragma once

#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "fuzz_input.h"
#include "transport/platform.h"

namespace vrdx4::fuzz {

// One platform call that moved bytes, as the library made it and as the fuzzer answered it.
struct Exchange {
    enum Kind { kMonitorRead, kMonitorWrite, kSerialTransfer } kind;
    int32_t target;  // monitor device handle or port handle
    int32_t page;
    int32_t code;
    std::vector<uint8_t> sent;      // a write's array or a serial request
    std::vector<uint8_t> received;  // a read's array as filled, or the serial reply bytes
    int32_t result;                 // the call's result: for a serial transfer, the count received
};

// The monitor library, the serial library and the clock of a simulated device whose every answer
// (results, counts, handles, reply bytes) comes from the fuzzer's input, laid out as
// device_answers.h says. The clock only counts: a 30 s wait costs nothing.
class FuzzedPlatform final : public MonitorChannel, public SerialLine, public Clock {
public:
    // Starts a run: answers come from `input`, the log and counters are cleared.
    void Begin(InputReader& input, bool logExchanges);

    const std::vector<Exchange>& Log() const { return log_; }
    uint64_t SleptMs() const { return sleptMs_; }
    size_t Sleeps() const { return sleeps_; }
    // Whether some answer was a positive result, which the monitor library does not document.
    bool GaveUndocumentedResult() const { return undocumented_; }

    const Platform& platform() const { return platform_; }

    int32_t ReleaseEx(int32_t selector) override;
    int32_t FindEx(int32_t selector) override;
    int32_t RetrieveEx(int32_t selector, int32_t index, int32_t* deviceHandle) override;
    int32_t GetNumDevices(int32_t* count) override;
    int32_t GetFeatureArray(int32_t deviceHandle, int32_t* page, int32_t* code, uint8_t* buffer,
                            int32_t* length) override;
    int32_t SetFeatureArray(int32_t deviceHandle, int32_t* page, int32_t* code, uint8_t* buffer,
                            int32_t* length) override;

    int32_t Configure(int32_t port, const SerialPortSettings& settings) override;
    int32_t Open(int32_t port, int32_t* portHandle) override;
    int32_t Close(int32_t portHandle) override;
    int32_t Transfer(int32_t portHandle, int32_t sendCount, const uint8_t* send, int32_t receiveCount,
                     int32_t timeoutMs, uint8_t* receive) override;

    void SleepMs(uint32_t milliseconds) override;

private:
    int32_t Result();
    // Logs a feature-array call: the array is what was written, or what a read filled in.
    void LogFeatureArray(Exchange::Kind kind, int32_t deviceHandle, const int32_t* page, const int32_t* code,
                         std::span<const uint8_t> array, int32_t result);

    // The library may call in from several threads at once (a search probes its ports side by
    // side); the input is read by one call at a time.
    std::recursive_mutex calls_;

    InputReader empty_;
    InputReader* in_ = &empty_;
    bool logging_ = false;
    std::vector<Exchange> log_;
    uint64_t sleptMs_ = 0;
    size_t sleeps_ = 0;
    bool undocumented_ = false;
    Platform platform_{*this, *this, *this};
};

// The platform this program's library is bound to.
FuzzedPlatform& Fuzzed();

}  // namespace vrdx4::fuzz
