#pragma once

// Byte buffers that are not zeroed when they grow, for pixels that are
// written whole right after (a decoder's rows, a texture level filled by its
// upload): resize() leaves new bytes undefined, assign() still sets them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace plat {

// Large pixel buffers come straight from the system, aligned so that the
// kernel can back them with huge pages: a new picture of several megabytes
// then costs a few page faults instead of a thousand. Smaller ones, and
// any the system refuses, use the ordinary heap.
void* AllocatePixelMemory(size_t bytes);
void FreePixelMemory(void* p, size_t bytes);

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
    T* allocate(size_t n) {
        if (n > max_size())
            throw std::bad_array_new_length();
        void* p = AllocatePixelMemory(n * sizeof(T));
        if (!p)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t n) { FreePixelMemory(p, n * sizeof(T)); }
    size_t max_size() const { return size_t(-1) / 2 / sizeof(T); }
};

template <class T, class U>
bool operator==(const cNoInitAllocator<T>&, const cNoInitAllocator<U>&) {
    return true;
}
template <class T, class U>
bool operator!=(const cNoInitAllocator<T>&, const cNoInitAllocator<U>&) {
    return false;
}

typedef std::vector<uint8_t, cNoInitAllocator<uint8_t>> tNoInitBytes;

} // namespace plat
