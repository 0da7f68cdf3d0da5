/*
 * Keeps two tables of shared device pointers behind one reader-writer lock and turns integer
 * handles into positions in them. Lookups, counts and snapshots take the lock shared; appends,
 * takes, removal and closing take it exclusively. A handle is a position, not an identity, so it
 * names whatever stands there at the moment of the lookup. Once closed, reads come back empty and
 * appends are refused, but the Take methods ignore the flag so that the unload can still collect
 * the devices.
 */
#include "registry/device_registry.h"

#include <mutex>
#include <utility>

#include "common/no_destructor.h"

namespace vrdx4 {

DevicePtr DeviceRegistry::LookupDevice(DeviceHandle handle) const {
    if (handle < 0) {
        return nullptr;
    }
    std::shared_lock lock(mutex_);
    if (closed_) {
        return nullptr;
    }
    // Handle 999 looks at found_[999], 1000 at registered_[0] and 1003 at registered_[3]; a
    // position past the end of its table gives null.
    const auto& table = handle < kFirstRegisteredHandle ? found_ : registered_;
    const size_t index =
        static_cast<size_t>(handle < kFirstRegisteredHandle ? handle : handle - kFirstRegisteredHandle);
    return index < table.size() ? table[index] : nullptr;
}

DeviceHandle DeviceRegistry::AppendFound(DevicePtr device) {
    std::unique_lock lock(mutex_);
    if (closed_) {
        return kNoDevice;
    }
    found_.push_back(std::move(device));
    return static_cast<DeviceHandle>(found_.size() - 1);
}

DeviceHandle DeviceRegistry::AppendRegistered(DevicePtr device) {
    std::unique_lock lock(mutex_);
    if (closed_) {
        return kNoDevice;
    }
    registered_.push_back(std::move(device));
    return kFirstRegisteredHandle + static_cast<DeviceHandle>(registered_.size() - 1);
}

size_t DeviceRegistry::FoundCount() const {
    std::shared_lock lock(mutex_);
    return closed_ ? 0 : found_.size();
}

size_t DeviceRegistry::RegisteredCount() const {
    std::shared_lock lock(mutex_);
    return closed_ ? 0 : registered_.size();
}

std::vector<DevicePtr> DeviceRegistry::Found() const {
    std::shared_lock lock(mutex_);
    return closed_ ? std::vector<DevicePtr>{} : found_;
}

std::vector<DevicePtr> DeviceRegistry::Registered() const {
    std::shared_lock lock(mutex_);
    return closed_ ? std::vector<DevicePtr>{} : registered_;
}

std::vector<DevicePtr> DeviceRegistry::TakeFound() {
    std::unique_lock lock(mutex_);
    // The devices leave with the return value, so if the caller drops the last reference, the
    // destructor runs after this lock is released.
    return std::exchange(found_, {});
}

std::vector<DevicePtr> DeviceRegistry::TakeRegistered() {
    std::unique_lock lock(mutex_);
    return std::exchange(registered_, {});
}

DevicePtr DeviceRegistry::RemoveRegistered(size_t index) {
    std::unique_lock lock(mutex_);
    if (index >= registered_.size()) {
        return nullptr;
    }
    DevicePtr removed = std::move(registered_[index]);
    // Every later handle drops by one: after index 1 is erased, the device that was 1002 answers
    // to 1001.
    registered_.erase(registered_.begin() + static_cast<std::ptrdiff_t>(index));
    return removed;
}

void DeviceRegistry::Close() {
    std::unique_lock lock(mutex_);
    closed_ = true;
}

bool DeviceRegistry::Closed() const {
    std::shared_lock lock(mutex_);
    return closed_;
}

std::vector<CVRDX4Control*> DeviceRegistry::CloseAtProcessExit() {
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock) {
        return {};
    }
    closed_ = true;
    // These raw pointers stay valid because the tables keep their own references.
    std::vector<CVRDX4Control*> devices;
    for (const auto* table : {&found_, &registered_}) {
        for (const DevicePtr& device : *table) {
            if (device) devices.push_back(device.get());
        }
    }
    return devices;
}

DeviceRegistry& Registry() {
    static platform::NoDestructor<DeviceRegistry> registry;
    return registry.get();
}

}  // namespace vrdx4
