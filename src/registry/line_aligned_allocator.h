#pragma once

#include <cstddef>
#include <new>

namespace vrdx4 {

// The size of the cache lines that threads must not share; two lines, as neighbouring lines are
// fetched together on common processors.
inline constexpr size_t kSeparateLines = 128;

// Allocates on lines of its own, so that storage read by every call shares no line with memory
// that some thread writes.
template <class T>
struct LineAlignedAllocator {
    using value_type = T;
    LineAlignedAllocator() = default;
    template <class U>
    LineAlignedAllocator(const LineAlignedAllocator<U>&) noexcept {}

    T* allocate(size_t count) {
        return static_cast<T*>(::operator new(Rounded(count * sizeof(T)), std::align_val_t{kSeparateLines}));
    }
    void deallocate(T* pointer, size_t) noexcept { ::operator delete(pointer, std::align_val_t{kSeparateLines}); }
    template <class U>
    bool operator==(const LineAlignedAllocator<U>&) const noexcept {
        return true;
    }

private:
    static size_t Rounded(size_t bytes) { return (bytes + kSeparateLines - 1) / kSeparateLines * kSeparateLines; }
};

}  // namespace vrdx4
