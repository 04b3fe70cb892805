// Pixel buffers: large ones come from their own mapping, aligned for huge
// pages; every size keeps its bytes through growth, copies and swaps.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/gfx/no_init_bytes.h"

namespace {

void Fill(plat::tNoInitBytes& bytes, uint8_t seed) {
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 7);
}

bool Holds(const plat::tNoInitBytes& bytes, size_t count, uint8_t seed) {
    for (size_t i = 0; i < count; ++i)
        if (bytes[i] != static_cast<uint8_t>(seed + i * 7))
            return false;
    return true;
}

TEST(PixelMemory, BuffersOfEverySizeKeepTheirBytes) {
    const size_t mb = size_t(1) << 20;
    // Small, just under and over the size that gets its own mapping, a size
    // that is not a whole number of pages, a full-screen picture.
    const size_t sizes[] = {0, 1, 4096, 4 * mb - 1, 4 * mb, 4 * mb + 4093, 1366 * 768 * 4, 9 * mb};
    for (size_t size : sizes) {
        SCOPED_TRACE(size);
        plat::tNoInitBytes a(size);
        ASSERT_EQ(a.size(), size);
        Fill(a, 3);
        if (size >= 4 * mb) {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(a.data()) % (2 * mb), 0u);
        }
        // Growing moves the bytes into a larger buffer.
        a.resize(size * 2 + 1);
        EXPECT_TRUE(Holds(a, size, 3));
        a.resize(size);
        plat::tNoInitBytes copy = a;
        EXPECT_TRUE(Holds(copy, size, 3));
        plat::tNoInitBytes other(size / 2 + 5);
        Fill(other, 11);
        std::swap(copy, other);
        EXPECT_TRUE(Holds(other, size, 3));
        EXPECT_TRUE(Holds(copy, size / 2 + 5, 11));
        // assign() still sets every byte.
        other.assign(size + 3, uint8_t(0x5A));
        for (size_t i = 0; i < other.size(); i += 4093)
            EXPECT_EQ(other[i], 0x5A);
        if (!other.empty()) {
            EXPECT_EQ(other.back(), 0x5A);
        }
    }
}

} // namespace
