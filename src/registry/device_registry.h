#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "registry/line_aligned_allocator.h"
#include "registry/table_readers.h"
#include "transport/device_control.h"

namespace vrdx4 {

using DeviceHandle = int32_t;
using DevicePtr = std::shared_ptr<CVRDX4Control>;

inline constexpr DeviceHandle kFirstRegisteredHandle = 1000;
inline constexpr DeviceHandle kNoDevice = -1;

// The two device tables. Handles 0 to 999 index the found units, 1000 and up the registered
// devices. Entries are shared so that a device in use by one thread's call stays alive while
// another thread rebuilds or purges a table.
//
// Both tables form one snapshot that is never changed once published: a change publishes a new
// one, and the old one is freed once no lookup reads it. Lookups take no lock and write nothing
// that other threads read, so calls on different devices do not slow each other down; changes
// take one lock among themselves and never wait for a device exchange.
//
// The registry is never destroyed: threads may still call in while the process exits. Once it is
// closed (the library is being unloaded) it looks empty, every handle names nothing and nothing can
// be added; only the unload still takes its devices out.
class DeviceRegistry {
public:
    DeviceRegistry() : published_(current_.get()) {}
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
    // Erases, in one change, every registered entry for which the test is true; returns them.
    std::vector<DevicePtr> RemoveRegisteredWhere(const std::function<bool(const CVRDX4Control&)>& test);

    void Close();
    bool Closed() const;
    // The last step of the unload, once the devices are out: closes the registry for good and
    // gives back the tables' memory. Lookups still running see empty tables.
    void FreeTables();

    // For a process that is ending with its other threads gone, one of which may have died
    // holding the lock: closes the registry without waiting and gives every device, found ones
    // first, without taking it out of its table. Empty when the lock was held.
    std::vector<CVRDX4Control*> CloseAtProcessExit();

private:
    // Read by every lookup, so on lines of their own.
    using Table = std::vector<DevicePtr, LineAlignedAllocator<DevicePtr>>;
    struct alignas(kSeparateLines) Tables {
        Table found;
        Table registered;
    };

    const Tables& Read(TableReaders::Reading& reading) const;
    // Under writing_: publishes the tables that change makes of a copy of the current ones.
    void Publish(const std::function<void(Tables&)>& change);

    mutable TableReaders readers_;
    std::mutex writing_;
    std::unique_ptr<Tables> current_ = std::make_unique<Tables>();  // what published_ points to
    std::atomic<const Tables*> published_;
    std::atomic<bool> closed_{false};
};

DeviceRegistry& Registry();

}  // namespace vrdx4
