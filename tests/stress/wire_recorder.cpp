// Sits between the library and the platform libraries: this program defines the feature-array and
// serial functions itself, so the dynamic linker binds the library's calls here, and each call is
// timed, tagged with the calling thread's call and passed on to the real library.
//
// Each thread records into a log of its own, so that the recording adds no synchronisation between
// the library's threads that could hide a data race from the thread sanitizer.
#include "wire_recorder.h"

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

#include "common/no_destructor.h"
#include "libSerial.h"
#include "libmctrl.h"

namespace vrdx4::stress {
namespace {

struct CurrentCall {
    uint64_t id = 0;
    CallKind kind = CallKind::None;
};
thread_local CurrentCall current;

// A serial exchange names its port handle; the port behind it is looked up once the run is over.
struct Entry {
    Exchange exchange;
    int32_t portHandle;
    uint64_t sequence;
};

struct ThreadLog {
    std::mutex mutex;  // taken by its own thread, and by the reader at the end
    std::deque<Entry> entries;
    std::map<int32_t, int32_t> portsByHandle;
};

class Recorder {
public:
    Entry* Begin(Transport transport, int32_t target) {
        const uint64_t sequence = sequence_.fetch_add(1, std::memory_order_relaxed);
        ThreadLog& log = Mine();
        const std::lock_guard lock(log.mutex);
        const DeviceKey device{transport, transport == Transport::Monitor ? target : -1};
        log.entries.push_back({{device, current.id, current.kind, std::chrono::steady_clock::now(), {}},
                               transport == Transport::Serial ? target : 0,
                               sequence});
        return &log.entries.back();
    }
    void End(Entry* entry) {
        const auto now = std::chrono::steady_clock::now();
        ThreadLog& log = Mine();
        const std::lock_guard lock(log.mutex);
        entry->exchange.end = now;
    }
    void Opened(int32_t portHandle, int32_t port) {
        ThreadLog& log = Mine();
        const std::lock_guard lock(log.mutex);
        log.portsByHandle[portHandle] = port;
    }

    std::vector<Exchange> All() {
        std::vector<Entry> entries;
        std::map<int32_t, int32_t> ports;  // handles are not handed out again
        {
            const std::lock_guard lock(mutex_);
            for (const auto& log : logs_) {
                const std::lock_guard logLock(log->mutex);
                entries.insert(entries.end(), log->entries.begin(), log->entries.end());
                ports.insert(log->portsByHandle.begin(), log->portsByHandle.end());
            }
        }
        std::sort(entries.begin(), entries.end(),
                  [](const Entry& a, const Entry& b) { return a.sequence < b.sequence; });
        std::vector<Exchange> exchanges;
        for (Entry& entry : entries) {
            if (entry.exchange.device.transport == Transport::Serial) {
                const auto port = ports.find(entry.portHandle);
                entry.exchange.device.id = port == ports.end() ? -entry.portHandle : port->second;
            }
            exchanges.push_back(entry.exchange);
        }
        return exchanges;
    }

private:
    // The logs stay with the recorder, which outlives every thread: the library's unload may still
    // transfer on the main thread after its thread-locals are gone.
    ThreadLog& Mine() {
        thread_local ThreadLog* log = Register();
        return *log;
    }
    ThreadLog* Register() {
        const std::lock_guard lock(mutex_);
        return logs_.emplace_back(std::make_unique<ThreadLog>()).get();
    }

    std::atomic<uint64_t> sequence_{0};
    std::mutex mutex_;
    std::vector<std::unique_ptr<ThreadLog>> logs_;
};

Recorder& TheRecorder() {
    // Never destroyed: the library's unload still transfers after the static destructors have run.
    static platform::NoDestructor<Recorder> recorder;
    return recorder.get();
}

template <class Function>
Function* Real(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

template <class Call>
int32_t Recorded(Transport transport, int32_t target, Call&& call) {
    Entry* entry = TheRecorder().Begin(transport, target);
    const int32_t result = call();
    TheRecorder().End(entry);
    return result;
}

}  // namespace

CallScope::CallScope(uint64_t call, CallKind kind) { current = {call, kind}; }
CallScope::~CallScope() { current = {}; }

std::vector<Exchange> RecordedExchanges() { return TheRecorder().All(); }

}  // namespace vrdx4::stress

using vrdx4::stress::Transport;

#define STRESS_EXPORT __attribute__((visibility("default")))

extern "C" {

STRESS_EXPORT int32_t DvGetFeatureArray(int32_t deviceHandle, int32_t* page, int32_t* code, uint8_t* buffer,
                                        int32_t* length) {
    static auto* real = vrdx4::stress::Real<decltype(DvGetFeatureArray)>("DvGetFeatureArray");
    return vrdx4::stress::Recorded(Transport::Monitor, deviceHandle,
                                   [&] { return real(deviceHandle, page, code, buffer, length); });
}

STRESS_EXPORT int32_t DvSetFeatureArray(int32_t deviceHandle, int32_t* page, int32_t* code, uint8_t* buffer,
                                        int32_t* length) {
    static auto* real = vrdx4::stress::Real<decltype(DvSetFeatureArray)>("DvSetFeatureArray");
    return vrdx4::stress::Recorded(Transport::Monitor, deviceHandle,
                                   [&] { return real(deviceHandle, page, code, buffer, length); });
}

STRESS_EXPORT int32_t SerialOpen(int32_t port, int32_t* portHandle) {
    static auto* real = vrdx4::stress::Real<decltype(SerialOpen)>("SerialOpen");
    const int32_t result = real(port, portHandle);
    if (result == 1 && portHandle != nullptr) vrdx4::stress::TheRecorder().Opened(*portHandle, port);
    return result;
}

STRESS_EXPORT int32_t SerialTransfer(int32_t portHandle, int32_t sendCount, const uint8_t* send, int32_t receiveCount,
                                     int32_t timeoutMs, uint8_t* receive) {
    static auto* real = vrdx4::stress::Real<decltype(SerialTransfer)>("SerialTransfer");
    return vrdx4::stress::Recorded(Transport::Serial, portHandle,
                                   [&] { return real(portHandle, sendCount, send, receiveCount, timeoutMs, receive); });
}
}
