#include "platform/gfx/no_init_bytes.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

namespace plat {

namespace {

constexpr size_t kHugePage = size_t(2) << 20;
// Below two huge pages the heap serves as well.
constexpr size_t kLarge = 2 * kHugePage;

size_t PageRounded(size_t bytes) {
    const size_t page = (size_t)sysconf(_SC_PAGESIZE);
    return (bytes + page - 1) / page * page;
}

} // namespace

void* AllocatePixelMemory(size_t bytes) {
    if (bytes < kLarge)
        return std::malloc(bytes ? bytes : 1);
    const size_t size = PageRounded(bytes);
    // Reserve a huge page more, keep the aligned part.
    void* raw = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start)
        munmap(raw, aligned - start);
    const uintptr_t end = start + size + kHugePage;
    if (end > aligned + size)
        munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
    // Only whole huge pages; the tail keeps small ones. A kernel without
    // them refuses, and the memory stays as it is.
    madvise(reinterpret_cast<void*>(aligned), size / kHugePage * kHugePage, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void FreePixelMemory(void* p, size_t bytes) {
    if (!p)
        return;
    if (bytes < kLarge)
        std::free(p);
    else
        munmap(p, PageRounded(bytes));
}

} // namespace plat
