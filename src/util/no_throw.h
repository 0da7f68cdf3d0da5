#pragma once

#include <cstdint>
#include <utility>

#include "VRDX4.h"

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

}  // namespace vrdx4
