#pragma once

#include <new>
#include <utility>

namespace vrdx4 {

// Holds a T that is never destroyed, for objects that must outlive every static destructor
// (the platform bindings are still used while the registry is torn down at unload).
template <class T>
class NoDestructor {
public:
    template <class... Args>
    explicit NoDestructor(Args&&... args) {
        new (storage_) T(std::forward<Args>(args)...);
    }
    NoDestructor(const NoDestructor&) = delete;
    NoDestructor& operator=(const NoDestructor&) = delete;

    T& get() { return *std::launder(reinterpret_cast<T*>(storage_)); }

private:
    alignas(T) unsigned char storage_[sizeof(T)];
};

}  // namespace vrdx4
