// Binds the library to the platform libraries it is linked against and to the system's sleep.
#if defined(_WIN32)
#include <windows.h>
#else
#include <chrono>
#include <thread>
#endif

#include "common/no_destructor.h"
#include "libmctrl.h"
#include "transport/platform.h"

namespace vrdx4 {
namespace {

// Passes arguments, in/out pointers and result codes straight through and keeps no state, so
// callers judge the library's own codes: the USB control's Read takes 0 as success.
class NativeMonitor final : public MonitorChannel {
public:
    int32_t ReleaseEx(int32_t selector) override { return DvReleaseEx(selector); }
    int32_t FindEx(int32_t selector) override { return DvFindEx(selector); }
    int32_t RetrieveEx(int32_t selector, int32_t index, int32_t* deviceHandle) override {
        return DvRetrieveEx(selector, index, deviceHandle);
    }
    int32_t GetNumDevices(int32_t* count) override { return DvGetNumDevices(count); }
    int32_t GetFeatureArray(int32_t deviceHandle, int32_t* page, int32_t* code, uint8_t* buffer,
                            int32_t* length) override {
        return DvGetFeatureArray(deviceHandle, page, code, buffer, length);
    }
    int32_t SetFeatureArray(int32_t deviceHandle, int32_t* page, int32_t* code, uint8_t* buffer,
                            int32_t* length) override {
        return DvSetFeatureArray(deviceHandle, page, code, buffer, length);
    }
};

// Adds no lock, retry or check: handles, counts and timeouts reach the serial library as the
// caller gave them.
class NativeSerial final : public SerialLine {
public:
    int32_t Configure(int32_t port, const SerialPortSettings& settings) override {
        return SerialConfigure(port, settings);
    }
    int32_t Open(int32_t port, int32_t* portHandle) override { return SerialOpen(port, portHandle); }
    int32_t Close(int32_t portHandle) override { return SerialClose(portHandle); }
    int32_t Transfer(int32_t portHandle, int32_t sendCount, const uint8_t* send, int32_t receiveCount,
                     int32_t timeoutMs, uint8_t* receive) override {
        return SerialTransfer(portHandle, sendCount, send, receiveCount, timeoutMs, receive);
    }
};

class SystemClock final : public Clock {
public:
    void SleepMs(uint32_t milliseconds) override {
#if defined(_WIN32)
        ::Sleep(milliseconds);
#else
        // Blocks the calling thread for at least this long, so a pause can run longer than asked.
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
#endif
    }
};

// The three bindings come before platform because members are built in declaration order and
// platform holds references to them. A copy would still refer to the source's members.
struct NativePlatform {
    NativeMonitor monitor;
    NativeSerial serial;
    SystemClock clock;
    Platform platform{monitor, serial, clock};
};

}  // namespace

const Platform& GetPlatform() {
    // Built at the first call; the language makes concurrent first calls wait for that one
    // construction, and later calls return the same object.
    static platform::NoDestructor<NativePlatform> native;
    return native.get().platform;
}

}  // namespace vrdx4
