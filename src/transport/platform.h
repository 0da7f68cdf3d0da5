#pragma once

#include <cstdint>

#include "libSerial.h"

namespace vrdx4 {

// The monitor-control library, one method per C function.
class MonitorChannel {
public:
    virtual ~MonitorChannel() = default;
    virtual int32_t ReleaseEx(int32_t selector) = 0;
    virtual int32_t FindEx(int32_t selector) = 0;
    virtual int32_t RetrieveEx(int32_t selector, int32_t index, int32_t* deviceHandle) = 0;
    virtual int32_t GetNumDevices(int32_t* count) = 0;
    virtual int32_t GetFeatureArray(int32_t deviceHandle, int32_t* page, int32_t* code, uint8_t* buffer,
                                    int32_t* length) = 0;
    virtual int32_t SetFeatureArray(int32_t deviceHandle, int32_t* page, int32_t* code, uint8_t* buffer,
                                    int32_t* length) = 0;
};

// The serial-port library, one method per C function.
class SerialLine {
public:
    virtual ~SerialLine() = default;
    virtual int32_t Configure(int32_t port, const SerialPortSettings& settings) = 0;
    virtual int32_t Open(int32_t port, int32_t* portHandle) = 0;
    virtual int32_t Close(int32_t portHandle) = 0;
    virtual int32_t Transfer(int32_t portHandle, int32_t sendCount, const uint8_t* send, int32_t receiveCount,
                             int32_t timeoutMs, uint8_t* receive) = 0;
};

// Every fixed wait of the library goes through here.
class Clock {
public:
    virtual ~Clock() = default;
    virtual void SleepMs(uint32_t milliseconds) = 0;
};

struct Platform {
    MonitorChannel& monitor;
    SerialLine& serial;
    Clock& clock;
};

// Bound at link time: the product binds the real platform libraries, the unit tests their fakes.
// The objects behind it are never destroyed.
const Platform& GetPlatform();

}  // namespace vrdx4
