/*
 * Plays the monitor-control library over a list of attached DeviceModels. A caller lists the
 * devices through FindEx, RetrieveEx or GetNumDevices, then exchanges feature arrays by handle. An
 * exchange that passes the argument check looks up its device, lets an injected fault stand in for
 * the transfer, and otherwise calls HandleRead or HandleWrite; the outcome goes into the wire log
 * either way. mutex_ guards the bus's own lists and settings and is released before a device is
 * called.
 */
#include "monitor_bus.h"

#include <algorithm>
#include <cstring>

namespace vrdx4::sim {
namespace {

constexpr size_t kPinPrefixSize = 2;

// A refusal has no result of its own here and counts as a failed transfer. nullopt, for no fault
// or another kind, lets the exchange go on to the device.
std::optional<int32_t> FaultResult(std::optional<Fault> fault) {
    if (fault == Fault::TransferError || fault == Fault::RefusedStatus) {
        return SimulatedMonitorBus::kErrorTransfer;
    }
    if (fault == Fault::NoReply) {
        return SimulatedMonitorBus::kErrorTimeout;
    }
    return std::nullopt;
}

}  // namespace

int32_t SimulatedMonitorBus::Attach(std::shared_ptr<DeviceModel> device) {
    std::lock_guard lock(mutex_);
    // Handles count up from 0x100 and Detach gives none back, so a stale handle finds no device
    // until Clear restarts the numbering.
    const int32_t handle = nextHandle_++;
    devices_.push_back({handle, std::move(device)});
    return handle;
}

void SimulatedMonitorBus::Detach(int32_t deviceHandle) {
    std::lock_guard lock(mutex_);
    std::erase_if(devices_, [&](const Attached& entry) { return entry.handle == deviceHandle; });
}

void SimulatedMonitorBus::Clear() {
    std::lock_guard lock(mutex_);
    devices_.clear();
    releases_.clear();
    retrievals_ = 0;
    nextHandle_ = 0x100;
    releaseResult_ = 0;
    deviceCountFails_ = false;
}

void SimulatedMonitorBus::SetDeviceCountFails(bool fails) {
    std::lock_guard lock(mutex_);
    deviceCountFails_ = fails;
}

void SimulatedMonitorBus::SetReleaseResult(int32_t result) {
    std::lock_guard lock(mutex_);
    releaseResult_ = result;
}

std::vector<int32_t> SimulatedMonitorBus::Releases() const {
    std::lock_guard lock(mutex_);
    return releases_;
}

// A device's own lock is never taken while the bus's is held: its handlers may call the bus.
std::shared_ptr<DeviceModel> SimulatedMonitorBus::Find(int32_t deviceHandle) const {
    std::shared_ptr<DeviceModel> device;
    {
        std::lock_guard lock(mutex_);
        auto entry = std::find_if(devices_.begin(), devices_.end(),
                                  [&](const Attached& attached) { return attached.handle == deviceHandle; });
        if (entry != devices_.end()) device = entry->device;
    }
    // The copied pointer keeps the device alive even if another thread detaches it once the bus's
    // lock is released.
    return device && device->Present() ? device : nullptr;
}

std::vector<int32_t> SimulatedMonitorBus::ListedHandles() const {
    // Present is asked of a copy, without the bus's lock. An absent device closes up the indexes
    // after it: of 0x100 and 0x101, with the first gone, index 0 is 0x101.
    std::vector<Attached> attached;
    {
        std::lock_guard lock(mutex_);
        attached = devices_;
    }
    std::vector<int32_t> listed;
    for (const Attached& entry : attached) {
        if (entry.device->Present()) listed.push_back(entry.handle);
    }
    return listed;
}

int32_t SimulatedMonitorBus::ReleaseEx(int32_t selector) {
    std::lock_guard lock(mutex_);
    if (releases_.size() == kReleasesKept) {
        releases_.erase(releases_.begin());
    }
    releases_.push_back(selector);
    return releaseResult_;
}

int32_t SimulatedMonitorBus::FindEx(int32_t /*selector*/) { return static_cast<int32_t>(ListedHandles().size()); }

// Lists the devices anew on each call, so an index can name another device, or none, if one
// vanished since FindEx. Refused calls count in retrievals_ too.
int32_t SimulatedMonitorBus::RetrieveEx(int32_t /*selector*/, int32_t index, int32_t* deviceHandle) {
    ++retrievals_;
    const auto listed = ListedHandles();
    if (!deviceHandle || index < 0 || static_cast<size_t>(index) >= listed.size()) {
        return kErrorArgument;
    }
    *deviceHandle = listed[static_cast<size_t>(index)];
    return 0;
}

int32_t SimulatedMonitorBus::GetNumDevices(int32_t* count) {
    if (!count) {
        return kErrorArgument;
    }
    {
        // This scope must end before ListedHandles, which locks the same non-recursive mutex.
        std::lock_guard lock(mutex_);
        if (deviceCountFails_) {
            return kErrorTransfer;
        }
    }
    *count = static_cast<int32_t>(ListedHandles().size());
    return 0;
}

int32_t SimulatedMonitorBus::GetFeatureArray(int32_t deviceHandle, const int32_t* page, const int32_t* code,
                                             uint8_t* buffer, const int32_t* length) {
    if (!page || !code || !length || *length < 0 || (*length > 0 && !buffer)) {
        return kErrorArgument;
    }
    WireEntry entry{Exchange::FeatureGet, deviceHandle, *page, *code, *length, {}, {}, 0, 0};
    // A fault is taken only once the device is found, so a call to an absent one uses up none.
    const auto device = Find(deviceHandle);
    const auto pageValue = static_cast<uint16_t>(*page);
    const auto codeValue = static_cast<uint8_t>(*code);
    if (!device) {
        entry.result = kErrorNoDevice;
    } else if (auto failure = FaultResult(device->TakeTransportFault(pageValue, codeValue, Direction::Read))) {
        entry.result = *failure;
    } else {
        const bool raw = device->IsRawOnMonitor(pageValue, codeValue, Direction::Read);
        const size_t prefix = raw ? 0 : kPinPrefixSize;
        const size_t total = static_cast<size_t>(*length);
        if (total < prefix) {
            entry.result = kErrorArgument;
        } else {
            // With length 6 and a prefix of 2 the device is asked for 4 bytes. If it returns 1,
            // only 3 bytes reach the buffer, the first two zero, and the rest keeps its contents.
            const Bytes payload = device->HandleRead(pageValue, codeValue, total - prefix, std::nullopt);
            // The reply fills at most the caller's buffer, whatever the unit's handler returned.
            const size_t payloadSize = std::min(payload.size(), total - prefix);
            Bytes array(prefix + payloadSize, 0);
            if (payloadSize > 0) {
                std::memcpy(array.data() + prefix, payload.data(), payloadSize);
            }
            // A raw read of length 0 may come with a null buffer, which memcpy must not be given.
            if (!array.empty()) {
                std::memcpy(buffer, array.data(), array.size());
            }
            entry.received = std::move(array);
        }
    }
    const int32_t result = entry.result;
    log_.Add(std::move(entry));
    return result;
}

int32_t SimulatedMonitorBus::SetFeatureArray(int32_t deviceHandle, const int32_t* page, const int32_t* code,
                                             const uint8_t* buffer, const int32_t* length) {
    if (!page || !code || !length || *length < 0 || (*length > 0 && !buffer)) {
        return kErrorArgument;
    }
    // A null buffer gets this far only with length 0 and gives an empty array.
    const Bytes array(buffer, buffer + *length);
    WireEntry entry{Exchange::FeatureSet, deviceHandle, *page, *code, *length, array, {}, 0, 0};
    const auto device = Find(deviceHandle);
    const auto pageValue = static_cast<uint16_t>(*page);
    const auto codeValue = static_cast<uint8_t>(*code);
    if (!device) {
        entry.result = kErrorNoDevice;
    } else if (auto failure = FaultResult(device->TakeTransportFault(pageValue, codeValue, Direction::Write))) {
        entry.result = *failure;
    } else if (device->IsRawOnMonitor(pageValue, codeValue, Direction::Write)) {
        device->HandleWrite(pageValue, codeValue, array, std::nullopt);
    } else if (array.size() < kPinPrefixSize) {
        entry.result = kErrorArgument;
    } else {
        // The PIN comes high byte first: 12 34 in hex becomes 0x1234, and the payload starts at
        // the third byte. Whether the device accepted the write is not passed on; the result stays
        // 0.
        const uint16_t pin = static_cast<uint16_t>(array[0] << 8 | array[1]);
        device->HandleWrite(pageValue, codeValue, std::span(array).subspan(kPinPrefixSize), pin);
    }
    const int32_t result = entry.result;
    log_.Add(std::move(entry));
    return result;
}

}  // namespace vrdx4::sim
