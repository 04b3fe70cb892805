#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "app/random.h"

namespace {

TEST(Random, KnownSequenceFromSeedZero) {
    cRandomGenerator random(0);
    EXPECT_EQ(random.Random(0, 99), 1);
    EXPECT_EQ(random.GetSeed(), 1u);
    // 69070 = 0x10DCE, low 15 bits 3534.
    EXPECT_EQ(random.Random(0, 99), 34);
    EXPECT_EQ(random.GetSeed(), 69070u);
    // The seed wraps in 32 bits: 69070 * 69069 + 1 = 4770595831 - 2^32.
    random.Random(0, 99);
    EXPECT_EQ(random.GetSeed(), 475628535u);
}

TEST(Random, EmptyAndSingleRanges) {
    uint32_t seed = 1234;
    // hi = lo - 1 draws nothing.
    EXPECT_EQ(RandomNext(seed, 5, 4), 5);
    EXPECT_EQ(seed, 1234u);
    // A one-value range still advances the seed.
    EXPECT_EQ(RandomNext(seed, 3, 3), 3);
    EXPECT_EQ(seed, 1234u * 69069u + 1u);
}

TEST(Random, ResultsStayInRange) {
    struct sRange {
        int32_t lo, hi;
    };
    const sRange ranges[] = {
        {0, 1},
        {-10, 10},
        {100, 40000},
        // Wider than the 15-bit value: only the bottom of the range is reached.
        {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()},
    };
    for (const sRange& range : ranges) {
        cRandomGenerator random(77);
        for (int i = 0; i < 2000; ++i) {
            int32_t value = random.Random(range.lo, range.hi);
            ASSERT_GE(value, range.lo) << range.lo << ".." << range.hi;
            ASSERT_LE(value, range.hi) << range.lo << ".." << range.hi;
            ASSERT_LE(static_cast<int64_t>(value) - range.lo, 0x7FFF);
        }
    }
}

TEST(Random, ReversedRangeUsesSignedRemainder) {
    // hi - lo + 1 = -2: the remainder of a non-negative value by -2 is 0 or 1.
    uint32_t seed = 0;
    EXPECT_EQ(RandomNext(seed, 5, 2), 6); // value 1
    EXPECT_EQ(RandomNext(seed, 5, 2), 5); // value 3534
}

} // namespace
