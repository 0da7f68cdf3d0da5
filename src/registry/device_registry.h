#pragma once

#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <vector>

#include "transport/device_control.h"

namespace vrdx4 {

using DeviceHandle = int32_t;
using DevicePtr = std::shared_ptr<CVRDX4Control>;

inline constexpr DeviceHandle kFirstRegisteredHandle = 1000;

// The two device tables. Handles 0 to 999 index the found units, 1000 and up the registered
// devices. Entries are shared so that a device in use by one thread's call stays alive while
// another thread rebuilds or purges a table; the lock is held only to read or change a table,
// never across a device exchange.
class DeviceRegistry {
public:
    DeviceRegistry() = default;
    ~DeviceRegistry();  // gives back held PINs, destroys every device, releases the monitor list
    DeviceRegistry(const DeviceRegistry&) = delete;
    DeviceRegistry& operator=(const DeviceRegistry&) = delete;

    // The device a handle names now, or null.
    DevicePtr LookupDevice(DeviceHandle handle) const;

    DeviceHandle AppendFound(DevicePtr device);
    DeviceHandle AppendRegistered(DevicePtr device);
    size_t FoundCount() const;
    size_t RegisteredCount() const;

    // Snapshots of a table, in index order.
    std::vector<DevicePtr> Found() const;
    std::vector<DevicePtr> Registered() const;

    // Takes one entry out of a table: the found entry's position stays (naming nothing) until
    // ClearFound; a registered entry is erased and later ones move down.
    DevicePtr DetachFound(size_t index);
    void ClearFound();
    DevicePtr RemoveRegistered(size_t index);
    void ClearRegistered();

    // For a process that is ending with its other threads already stopped: keeps every device
    // object alive and skips the unload steps, which could wait on a lock a stopped thread held.
    void AbandonAtProcessExit();

private:
    mutable std::shared_mutex mutex_;
    std::vector<DevicePtr> found_;
    std::vector<DevicePtr> registered_;
    bool abandoned_ = false;
};

DeviceRegistry& Registry();

}  // namespace vrdx4
