// Stand-in for the monitor-control library. There is no monitor hardware behind it: it lists no
// devices unless the environment variable LIBMCTRL_SIMULATE names simulated ones (see README.md).
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <map>
#include <mutex>
#include <span>
#include <sstream>
#include <string>

#include "common/environment.h"
#include "common/no_destructor.h"
#include "fault_request.h"
#include "libmctrl.h"
#include "mctrl/simulated_devices.h"
#ifdef LIBMCTRL_REPLAY_SUPPORTED
#include "mctrl/replayed_devices.h"
#endif
#include "monitor_bus.h"
#include "unit_settings_text.h"

namespace {

// With LIBMCTRL_TRACE naming a file, every call is appended to it as one line, so that a test of
// the loaded product can see what reached the monitor channel and in which order.
class CallTrace {
public:
    CallTrace() : path_(platform::EnvironmentValue("LIBMCTRL_TRACE")) {}
    int32_t Record(const char* call, std::initializer_list<int32_t> arguments, int32_t result,
                   std::span<const uint8_t> data = {}) {
        if (path_.empty()) return result;
        std::ostringstream line;
        line << call;
        for (int32_t argument : arguments) line << ' ' << argument;
        line << std::hex << std::uppercase << std::setfill('0');
        for (uint8_t byte : data) line << ' ' << std::setw(2) << static_cast<int>(byte);
        line << std::dec << " -> " << result << '\n';
        // Opened per line, so that no file stays open once the library is unloaded.
        Append(line.str());
        return result;
    }
    // A fault of a simulated device as it fires, on a line of its own.
    void Note(const std::string& line) {
        if (!path_.empty()) Append(line + '\n');
    }

private:
    void Append(const std::string& text) {
        const std::lock_guard lock(mutex_);
        std::ofstream(path_, std::ios::app) << text;
    }

    const std::string path_;
    std::mutex mutex_;
};

CallTrace& Trace() {
    static platform::NoDestructor<CallTrace> trace;
    return trace.get();
}

struct SimulatedChannel {
    vrdx4::sim::WireLog log{false};  // nobody reads it, and the host may run for days
    vrdx4::sim::SimulatedMonitorBus bus{log};
    std::map<int32_t, mctrl::SimulatedDevice> devices;  // by monitor device handle
    std::mutex saving;

    SimulatedChannel() {
        for (auto& device : mctrl::SimulatedDevicesFromEnvironment()) {
            device.model->SetFaultObserver(
                [](const vrdx4::sim::FiredFault& fired) { Trace().Note(vrdx4::sim::DescribeFault(fired)); });
            const int32_t handle = bus.Attach(device.model);
            devices.emplace(handle, std::move(device));
        }
    }

    // After a write the device's state goes to its file, when it has one.
    void Saved(int32_t deviceHandle) {
        const auto device = devices.find(deviceHandle);
        if (device == devices.end() || device->second.statePath.empty()) return;
        const std::lock_guard lock(saving);
        std::string error;
        if (!vrdx4::sim::SaveStateFile(*device->second.model, device->second.statePath, error)) {
            std::fprintf(stderr, "libmctrl: %s\n", error.c_str());
        }
    }
};

SimulatedChannel& Channel() {
    // Never destroyed: callers may still release the device list while the process unloads.
    static platform::NoDestructor<SimulatedChannel> channel;
    return channel.get();
}

vrdx4::sim::SimulatedMonitorBus& Bus() { return Channel().bus; }

#ifdef LIBMCTRL_REPLAY_SUPPORTED
// With LIBMCTRL_REPLAY naming a trace, the recorded devices answer in place of simulated ones.
std::atomic<bool> replayRead{false};

mctrl::ReplayedDevices* Replay() {
    static platform::NoDestructor<std::unique_ptr<mctrl::ReplayedDevices>> replay(
        mctrl::ReplayedDevicesFromEnvironment());
    replayRead = true;
    return replay.get().get();
}

// Summarises the replay when the library is unloaded (if it was called at all).
struct ReplaySummary {
    ~ReplaySummary() {
        if (!replayRead) return;
        if (auto* replay = Replay()) replay->Report();
    }
};
ReplaySummary replaySummary;

void Diverged(const std::string& divergence) {
    if (divergence.empty()) return;
    std::fprintf(stderr, "libmctrl: replay diverged: %s\n", divergence.c_str());
    Trace().Note("replay diverged: " + divergence);
}
#else
// Without the trace reader there is nothing to replay; never called.
struct NoReplay {
    int32_t FindEx(int32_t) { return 0; }
    int32_t ReleaseEx(int32_t) { return 0; }
    int32_t RetrieveEx(int32_t, int32_t, int32_t*) { return 0; }
    int32_t GetNumDevices(int32_t*) { return 0; }
    int32_t GetFeatureArray(int32_t, int32_t*, int32_t*, uint8_t*, int32_t*, std::string&) { return 0; }
    int32_t SetFeatureArray(int32_t, int32_t*, int32_t*, const uint8_t*, const int32_t*, std::string&) { return 0; }
};
NoReplay* Replay() { return nullptr; }
void Diverged(const std::string&) {}
#endif

std::span<const uint8_t> Payload(const uint8_t* buffer, const int32_t* length) {
    return buffer != nullptr && length != nullptr && *length > 0 ? std::span(buffer, static_cast<size_t>(*length))
                                                                 : std::span<const uint8_t>{};
}

int32_t Value(const int32_t* pointer) { return pointer != nullptr ? *pointer : -1; }

}  // namespace

extern "C" {

int32_t PLATFORM_CALL DvReleaseEx(int32_t selector) {
    if (auto* replay = Replay()) return Trace().Record("DvReleaseEx", {selector}, replay->ReleaseEx(selector));
    return Trace().Record("DvReleaseEx", {selector}, Bus().ReleaseEx(selector));
}

int32_t PLATFORM_CALL DvFindEx(int32_t selector) {
    if (auto* replay = Replay()) return Trace().Record("DvFindEx", {selector}, replay->FindEx(selector));
    return Trace().Record("DvFindEx", {selector}, Bus().FindEx(selector));
}

int32_t PLATFORM_CALL DvRetrieveEx(int32_t selector, int32_t index, int32_t* deviceHandle) {
    auto* replay = Replay();
    const int32_t result =
        replay ? replay->RetrieveEx(selector, index, deviceHandle) : Bus().RetrieveEx(selector, index, deviceHandle);
    return Trace().Record("DvRetrieveEx", {selector, index, Value(deviceHandle)}, result);
}

int32_t PLATFORM_CALL DvGetNumDevices(int32_t* count) {
    auto* replay = Replay();
    const int32_t result = replay ? replay->GetNumDevices(count) : Bus().GetNumDevices(count);
    return Trace().Record("DvGetNumDevices", {Value(count)}, result);
}

int32_t PLATFORM_CALL DvGetFeatureArray(int32_t deviceHandle, int32_t* page, int32_t* code, uint8_t* buffer,
                                        int32_t* length) {
    std::string divergence;
    auto* replay = Replay();
    const int32_t result = replay ? replay->GetFeatureArray(deviceHandle, page, code, buffer, length, divergence)
                                  : Bus().GetFeatureArray(deviceHandle, page, code, buffer, length);
    Diverged(divergence);
    return Trace().Record("DvGetFeatureArray", {deviceHandle, Value(page), Value(code)}, result,
                          Payload(buffer, length));
}

int32_t PLATFORM_CALL DvSetFeatureArray(int32_t deviceHandle, int32_t* page, int32_t* code, uint8_t* buffer,
                                        int32_t* length) {
    std::string divergence;
    auto* replay = Replay();
    const int32_t result = replay ? replay->SetFeatureArray(deviceHandle, page, code, buffer, length, divergence)
                                  : Bus().SetFeatureArray(deviceHandle, page, code, buffer, length);
    Diverged(divergence);
    if (result == 0 && !replay) Channel().Saved(deviceHandle);
    return Trace().Record("DvSetFeatureArray", {deviceHandle, Value(page), Value(code)}, result,
                          Payload(buffer, length));
}
}
