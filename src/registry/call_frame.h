#pragma once

#include <cstdint>
#include <utility>

#include "VRDX4.h"
#include "registry/busy_lock.h"
#include "registry/device_registry.h"
#include "util/no_throw.h"

namespace vrdx4 {

// The frame of an exported device command: the handle is resolved once, and the body runs on the
// device it named (null when it named nothing: every exchange then reports VRDX4_ERR_HANDLE). The
// device lives until the body has returned, whatever happens to the tables meanwhile.
template <class Body>
int32_t OnDevice(DeviceHandle handle, Body&& body) noexcept {
    return NoThrow([&] {
        const DevicePtr device = Registry().LookupDevice(handle);
        return static_cast<int32_t>(std::forward<Body>(body)(device.get()));
    });
}

// The frame of every exported call on one device: claim the busy flag (VRDX4_ERR_BUSY without
// touching anything when it stays claimed), run the body on the device claimed, release the flag
// on every path.
template <class Body>
int32_t WithBusyFlag(DeviceHandle handle, Body&& body) noexcept {
    return NoThrow([&] {
        const auto claim = LockDevice(handle);
        if (!claim) {
            return VRDX4_ERR_BUSY;
        }
        return static_cast<int32_t>(std::forward<Body>(body)(claim->device()));
    });
}

}  // namespace vrdx4
