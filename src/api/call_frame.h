#pragma once

#include <utility>

#include "VRDX4.h"
#include "registry/busy_lock.h"

namespace vrdx4 {

// Runs an exported call's body so that nothing is thrown across the C boundary.
template <class Body>
int32_t NoThrow(Body&& body) noexcept {
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        return VRDX4_ERR_FAIL;
    }
}

// The frame of every exported call on one device: claim the busy flag (VRDX4_ERR_BUSY without
// touching anything when it stays claimed), run the body, release the flag on every path.
template <class Body>
int32_t WithBusyFlag(DeviceHandle handle, Body&& body) noexcept {
    return NoThrow([&] {
        const auto claim = LockDevice(handle);
        if (!claim) {
            return VRDX4_ERR_BUSY;
        }
        return static_cast<int32_t>(std::forward<Body>(body)());
    });
}

}  // namespace vrdx4
