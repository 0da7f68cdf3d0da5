/*
 * Lets the library's transport code run against the simulator: a call on a channel goes straight
 * to the simulated bus or ports, and its arguments, output pointers and return code pass through
 * unchanged. The adapters keep no state but one reference each, so whatever a test sets up in the
 * simulator is what the library meets.
 */
#pragma once

#include "monitor_bus.h"
#include "serial_ports.h"
#include "transport/platform.h"

namespace vrdx4::test {

// The simulator's monitor bus and serial ports as the library's channels, passing every call on.
class MonitorAdapter final : public MonitorChannel {
public:
    explicit MonitorAdapter(sim::SimulatedMonitorBus& bus) : bus_(bus) {}
    int32_t ReleaseEx(int32_t selector) override { return bus_.ReleaseEx(selector); }
    int32_t FindEx(int32_t selector) override { return bus_.FindEx(selector); }
    int32_t RetrieveEx(int32_t selector, int32_t index, int32_t* deviceHandle) override {
        return bus_.RetrieveEx(selector, index, deviceHandle);
    }
    int32_t GetNumDevices(int32_t* count) override { return bus_.GetNumDevices(count); }
    int32_t GetFeatureArray(int32_t deviceHandle, int32_t* page, int32_t* code, uint8_t* buffer,
                            int32_t* length) override {
        return bus_.GetFeatureArray(deviceHandle, page, code, buffer, length);
    }
    int32_t SetFeatureArray(int32_t deviceHandle, int32_t* page, int32_t* code, uint8_t* buffer,
                            int32_t* length) override {
        return bus_.SetFeatureArray(deviceHandle, page, code, buffer, length);
    }

private:
    // Not owned: the bus must outlive the adapter.
    sim::SimulatedMonitorBus& bus_;
};

// Forwards like MonitorAdapter, except that Configure unwraps the settings structure, since the
// simulator takes the bare words. The referenced ports must outlive the adapter.
class SerialAdapter final : public SerialLine {
public:
    explicit SerialAdapter(sim::SimulatedSerialPorts& ports) : ports_(ports) {}
    int32_t Configure(int32_t port, const SerialPortSettings& settings) override {
        return ports_.Configure(port, settings.words);
    }
    int32_t Open(int32_t port, int32_t* portHandle) override { return ports_.Open(port, portHandle); }
    int32_t Close(int32_t portHandle) override { return ports_.Close(portHandle); }
    int32_t Transfer(int32_t portHandle, int32_t sendCount, const uint8_t* send, int32_t receiveCount,
                     int32_t timeoutMs, uint8_t* receive) override {
        return ports_.Transfer(portHandle, sendCount, send, receiveCount, timeoutMs, receive);
    }

private:
    sim::SimulatedSerialPorts& ports_;
};

}  // namespace vrdx4::test
