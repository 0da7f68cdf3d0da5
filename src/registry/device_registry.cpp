#include "registry/device_registry.h"

#include <utility>

#include "common/no_destructor.h"

namespace vrdx4 {

const DeviceRegistry::Tables& DeviceRegistry::Read(TableReaders::Reading& reading) const {
    return *reading.Protect(published_);
}

void DeviceRegistry::Publish(const std::function<void(Tables&)>& change) {
    if (!current_) {
        return;  // freed at the unload: nothing is left to change
    }
    auto next = std::make_unique<Tables>(*current_);
    change(*next);
    published_.store(next.get(), std::memory_order_seq_cst);
    std::swap(current_, next);
    // A reader stopped for good in the middle of a read keeps the old tables (and their devices)
    // alive: they are let go of, never freed under it.
    if (!readers_.WaitUntilUnread(next.get())) {
        [[maybe_unused]] Tables* stillRead = next.release();
    }
}

DevicePtr DeviceRegistry::LookupDevice(DeviceHandle handle) const {
    if (handle < 0 || closed_.load(std::memory_order_acquire)) {
        return nullptr;
    }
    TableReaders::Reading reading(readers_);
    const Tables& tables = Read(reading);
    const auto& table = handle < kFirstRegisteredHandle ? tables.found : tables.registered;
    const size_t index =
        static_cast<size_t>(handle < kFirstRegisteredHandle ? handle : handle - kFirstRegisteredHandle);
    return index < table.size() ? table[index] : nullptr;
}

DeviceHandle DeviceRegistry::AppendFound(DevicePtr device) {
    std::lock_guard lock(writing_);
    if (closed_) {
        return kNoDevice;
    }
    Publish([&](Tables& tables) { tables.found.push_back(std::move(device)); });
    return current_ ? static_cast<DeviceHandle>(current_->found.size() - 1) : kNoDevice;
}

DeviceHandle DeviceRegistry::AppendRegistered(DevicePtr device) {
    std::lock_guard lock(writing_);
    if (closed_) {
        return kNoDevice;
    }
    Publish([&](Tables& tables) { tables.registered.push_back(std::move(device)); });
    return current_ ? kFirstRegisteredHandle + static_cast<DeviceHandle>(current_->registered.size() - 1) : kNoDevice;
}

size_t DeviceRegistry::FoundCount() const { return Found().size(); }

size_t DeviceRegistry::RegisteredCount() const { return Registered().size(); }

std::vector<DevicePtr> DeviceRegistry::Found() const {
    if (closed_) {
        return {};
    }
    TableReaders::Reading reading(readers_);
    const Table& found = Read(reading).found;
    return {found.begin(), found.end()};
}

std::vector<DevicePtr> DeviceRegistry::Registered() const {
    if (closed_) {
        return {};
    }
    TableReaders::Reading reading(readers_);
    const Table& registered = Read(reading).registered;
    return {registered.begin(), registered.end()};
}

std::vector<DevicePtr> DeviceRegistry::TakeFound() {
    std::lock_guard lock(writing_);
    std::vector<DevicePtr> taken;
    Publish([&](Tables& tables) {
        taken.assign(tables.found.begin(), tables.found.end());
        tables.found.clear();
    });
    return taken;
}

std::vector<DevicePtr> DeviceRegistry::TakeRegistered() {
    std::lock_guard lock(writing_);
    std::vector<DevicePtr> taken;
    Publish([&](Tables& tables) {
        taken.assign(tables.registered.begin(), tables.registered.end());
        tables.registered.clear();
    });
    return taken;
}

DevicePtr DeviceRegistry::RemoveRegistered(size_t index) {
    std::lock_guard lock(writing_);
    if (!current_ || index >= current_->registered.size()) {
        return nullptr;
    }
    DevicePtr removed;
    Publish([&](Tables& tables) {
        removed = std::move(tables.registered[index]);
        tables.registered.erase(tables.registered.begin() + static_cast<std::ptrdiff_t>(index));
    });
    return removed;
}

std::vector<DevicePtr> DeviceRegistry::RemoveRegisteredWhere(const std::function<bool(const CVRDX4Control&)>& test) {
    std::lock_guard lock(writing_);
    std::vector<DevicePtr> removed;
    if (!current_) {
        return removed;
    }
    Table kept;
    for (const DevicePtr& device : current_->registered) {
        if (device && test(*device)) {
            removed.push_back(device);
        } else {
            kept.push_back(device);
        }
    }
    if (!removed.empty()) {
        Publish([&](Tables& tables) { tables.registered = std::move(kept); });
    }
    return removed;
}

void DeviceRegistry::Close() {
    std::lock_guard lock(writing_);
    closed_ = true;
}

void DeviceRegistry::FreeTables() {
    std::lock_guard lock(writing_);
    closed_ = true;
    static platform::NoDestructor<Tables> empty;
    published_.store(&empty.get(), std::memory_order_seq_cst);
    if (current_ && !readers_.WaitUntilUnread(current_.get())) {
        [[maybe_unused]] Tables* stillRead = current_.release();
    }
    current_.reset();
}

bool DeviceRegistry::Closed() const { return closed_; }

std::vector<CVRDX4Control*> DeviceRegistry::CloseAtProcessExit() {
    std::unique_lock lock(writing_, std::try_to_lock);
    if (!lock) {
        return {};
    }
    closed_ = true;
    std::vector<CVRDX4Control*> devices;
    if (!current_) {
        return devices;
    }
    for (const auto* table : {&current_->found, &current_->registered}) {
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
