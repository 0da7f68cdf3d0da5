#include "device_registry.h"

#include <mutex>
#include <utility>

#include "registry/device_release.h"
#include "util/no_destructor.h"

namespace vrdx4 {

DeviceRegistry::~DeviceRegistry() {
    if (!abandoned_) {
        UnloadDevices();
    }
}

void DeviceRegistry::AbandonAtProcessExit() {
    static NoDestructor<std::vector<DevicePtr>> kept;
    // No other thread runs any more, and one may have died holding the lock: do not take it.
    abandoned_ = true;
    for (auto* table : {&found_, &registered_}) {
        kept.get().insert(kept.get().end(), table->begin(), table->end());
        table->clear();
    }
}

DevicePtr DeviceRegistry::LookupDevice(DeviceHandle handle) const {
    if (handle < 0) {
        return nullptr;
    }
    std::shared_lock lock(mutex_);
    const auto& table = handle < kFirstRegisteredHandle ? found_ : registered_;
    const size_t index = static_cast<size_t>(handle < kFirstRegisteredHandle ? handle : handle - kFirstRegisteredHandle);
    return index < table.size() ? table[index] : nullptr;
}

DeviceHandle DeviceRegistry::AppendFound(DevicePtr device) {
    std::unique_lock lock(mutex_);
    found_.push_back(std::move(device));
    return static_cast<DeviceHandle>(found_.size() - 1);
}

DeviceHandle DeviceRegistry::AppendRegistered(DevicePtr device) {
    std::unique_lock lock(mutex_);
    registered_.push_back(std::move(device));
    return kFirstRegisteredHandle + static_cast<DeviceHandle>(registered_.size() - 1);
}

size_t DeviceRegistry::FoundCount() const {
    std::shared_lock lock(mutex_);
    return found_.size();
}

size_t DeviceRegistry::RegisteredCount() const {
    std::shared_lock lock(mutex_);
    return registered_.size();
}

std::vector<DevicePtr> DeviceRegistry::Found() const {
    std::shared_lock lock(mutex_);
    return found_;
}

std::vector<DevicePtr> DeviceRegistry::Registered() const {
    std::shared_lock lock(mutex_);
    return registered_;
}

DevicePtr DeviceRegistry::DetachFound(size_t index) {
    std::unique_lock lock(mutex_);
    return index < found_.size() ? std::exchange(found_[index], nullptr) : nullptr;
}

void DeviceRegistry::ClearFound() {
    std::vector<DevicePtr> old;
    {
        std::unique_lock lock(mutex_);
        old.swap(found_);
    }
}

DevicePtr DeviceRegistry::RemoveRegistered(size_t index) {
    std::unique_lock lock(mutex_);
    if (index >= registered_.size()) {
        return nullptr;
    }
    DevicePtr removed = std::move(registered_[index]);
    registered_.erase(registered_.begin() + static_cast<std::ptrdiff_t>(index));
    return removed;
}

void DeviceRegistry::ClearRegistered() {
    std::vector<DevicePtr> old;
    {
        std::unique_lock lock(mutex_);
        old.swap(registered_);
    }
}

namespace {
// Built when the library is loaded; its destructor runs the unload steps.
DeviceRegistry registry;
}  // namespace

DeviceRegistry& Registry() { return registry; }

}  // namespace vrdx4
