#pragma once

// Byte buffers that are not zeroed when they grow, for pixels that are
// written whole right after (a decoder's rows, a texture level filled by its
// upload): resize() leaves new bytes undefined, assign() still sets them.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace plat {

// An allocator whose value-less construction leaves bytes as they are.
template <class T>
struct cNoInitAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        typedef cNoInitAllocator<U> other;
    };
    cNoInitAllocator() = default;
    template <class U>
    cNoInitAllocator(const cNoInitAllocator<U>&) {}
    template <class U>
    void construct(U* p) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

typedef std::vector<uint8_t, cNoInitAllocator<uint8_t>> tNoInitBytes;

} // namespace plat
