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
inline constexpr DeviceHandle kNoDevice = -1;

// The two device tables. Handles 0 to 999 index the found units, 1000 and up the registered
// devices. Entries are shared so that a device in use by one thread's call stays alive while
// another thread rebuilds or purges a table; the lock is held only to read or change a table,
// never across a device exchange.
//
// The registry is never destroyed: threads may still call in while the process exits. Once it is
// closed (the library is being unloaded) it looks empty, every handle names nothing and nothing can
// be added; only the unload still takes its devices out.
class DeviceRegistry {
public:
    DeviceRegistry() = default;
    DeviceRegistry(const DeviceRegistry&) = delete;
    DeviceRegistry& operator=(const DeviceRegistry&) = delete;

    // The device a handle names now, or null.
    DevicePtr LookupDevice(DeviceHandle handle) const;

    // Each returns the new entry's handle, or kNoDevice when the registry is closed.
    DeviceHandle AppendFound(DevicePtr device);
    DeviceHandle AppendRegistered(DevicePtr device);
    size_t FoundCount() const;
    size_t RegisteredCount() const;

    // Snapshots of a table, in index order.
    std::vector<DevicePtr> Found() const;
    std::vector<DevicePtr> Registered() const;

    // Empty a table and hand its devices over, in index order.
    std::vector<DevicePtr> TakeFound();
    std::vector<DevicePtr> TakeRegistered();
    // A registered entry is erased and later ones move down.
    DevicePtr RemoveRegistered(size_t index);

    void Close();
    bool Closed() const;

    // For a process that is ending with its other threads gone, one of which may have died
    // holding the lock: closes the registry without waiting and gives every device, found ones
    // first, without taking it out of its table. Empty when the lock was held.
    std::vector<CVRDX4Control*> CloseAtProcessExit();

private:
    mutable std::shared_mutex mutex_;
    std::vector<DevicePtr> found_;
    std::vector<DevicePtr> registered_;
    bool closed_ = false;
};

DeviceRegistry& Registry();

}  // namespace vrdx4
