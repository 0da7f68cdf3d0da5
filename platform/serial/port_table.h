/* What the POSIX and Windows serial stand-ins share: result values, the port numbers, and the
 * table of open ports with their handles and line settings. */
#ifndef SERIAL_PORT_TABLE_H
#define SERIAL_PORT_TABLE_H

#include <array>
#include <chrono>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "common/environment.h"
#include "common/no_destructor.h"

namespace serial {

constexpr int32_t kOk = 0;
constexpr int32_t kBadArgument = -1;
constexpr int32_t kUnknownHandle = -2;
constexpr int32_t kPortFailed = -3;

constexpr int32_t kPortCount = 5;

inline bool ValidPort(int32_t port) { return port >= 0 && port < kPortCount; }

inline bool ValidTransfer(int32_t sendCount, const uint8_t* send, int32_t receiveCount, const uint8_t* receive) {
    return sendCount >= 0 && receiveCount >= 0 && (sendCount == 0 || send != nullptr) &&
           (receiveCount == 0 || receive != nullptr);
}

// The device of port n: LIBSERIAL_PORT<n> when set, else the platform's default name.
inline std::string DevicePath(int32_t port, const std::string& defaultPath) {
    const std::string override = platform::EnvironmentValue(("LIBSERIAL_PORT" + std::to_string(port)).c_str());
    return override.empty() ? defaultPath : override;
}

#if defined(_WIN32)
// At process exit Windows ends the other threads first, perhaps while one holds a lock; the exit
// code that still calls in then waits a bounded time and fails rather than hang.
using BoundedMutex = std::timed_mutex;
inline std::unique_lock<BoundedMutex> LockWithin(BoundedMutex& mutex, std::chrono::milliseconds limit) {
    return std::unique_lock(mutex, limit);
}
#else
// On POSIX the other threads run on through the exit handlers, so every lock is let go again.
using BoundedMutex = std::mutex;
inline std::unique_lock<BoundedMutex> LockWithin(BoundedMutex& mutex, std::chrono::milliseconds) {
    return std::unique_lock(mutex);
}
#endif

// How long a call waits for the table, which is only ever held for a moment.
constexpr std::chrono::milliseconds kTableWait{2000};

// How long a transfer waits for an exchange already running on its port: at most its own time-out.
inline std::chrono::milliseconds TransferWait(int32_t timeoutMs) {
    return std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 0);
}

// Open ports by handle, and the line settings of each port number. Handles are positive and count
// up, so a closed handle is not handed out again soon; a port number is open at most once.
// Port needs a member `portNumber`. The table is never destroyed (see Ports below), so that a
// port can still be closed from another library's exit-time code.
template <class Port, class Settings>
class PortTable {
public:
    bool Configure(int32_t port, const Settings& settings) {
        const auto guard = LockWithin(lock_, kTableWait);
        if (!guard) return false;
        settings_[static_cast<size_t>(port)] = settings;
        return true;
    }

    // Opens the port with opener(settings) -> shared_ptr<Port> (null when it could not) under the
    // table's lock; returns the new handle, or 0.
    template <class Opener>
    int32_t Open(int32_t port, Opener&& opener) {
        const auto guard = LockWithin(lock_, kTableWait);
        if (!guard) return 0;
        for (const auto& [handle, open] : openPorts_)
            if (open->portNumber == port) return 0;
        std::shared_ptr<Port> opened = opener(settings_[static_cast<size_t>(port)]);
        if (!opened) return 0;
        int32_t handle = nextHandle_;
        while (openPorts_.contains(handle)) handle = After(handle);
        nextHandle_ = After(handle);
        openPorts_.emplace(handle, std::move(opened));
        return handle;
    }

    std::shared_ptr<Port> Find(int32_t handle) {
        const auto guard = LockWithin(lock_, kTableWait);
        if (!guard) return nullptr;
        const auto found = openPorts_.find(handle);
        return found == openPorts_.end() ? nullptr : found->second;
    }

    // Takes the port out of the table, so that no new transfer finds it; null for an unknown
    // handle. The caller ends a transfer still running on it and closes it.
    std::shared_ptr<Port> Take(int32_t handle) {
        const auto guard = LockWithin(lock_, kTableWait);
        if (!guard) return nullptr;
        const auto found = openPorts_.find(handle);
        if (found == openPorts_.end()) return nullptr;
        std::shared_ptr<Port> taken = std::move(found->second);
        openPorts_.erase(found);
        return taken;
    }

private:
    static int32_t After(int32_t handle) { return handle == INT32_MAX ? 1 : handle + 1; }

    BoundedMutex lock_;
    std::array<Settings, kPortCount> settings_{};
    std::map<int32_t, std::shared_ptr<Port>> openPorts_;
    int32_t nextHandle_ = 1;
};

// The one table of a library, made at its first use and never destroyed.
template <class Port, class Settings>
PortTable<Port, Settings>& Ports() {
    static platform::NoDestructor<PortTable<Port, Settings>> table;
    return table.get();
}

}  // namespace serial

#endif
