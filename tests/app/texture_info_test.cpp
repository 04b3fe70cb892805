/*
 * Checks the records that hold a sprite's frames, polygon and points, and the registry that finds
 * them by name. The first two tests fill records directly, without the registry, and read back the
 * vectors and the returned counts. The last one creates records through the registry and tracks
 * which handle still counts as registered. Filling replaces what was there, and a replaced record
 * or frame block lives on for as long as someone holds it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/texture_info.h"

namespace {

using qim::vec2;

// The registry is global, so it is emptied after each test; otherwise a name created in one test
// would still be found in the next.
class TextureInfo : public ::testing::Test {
protected:
    void TearDown() override { ClearTextureInfoRegistry(); }
};

TEST_F(TextureInfo, BoundsAreClosedAndNeedThreePoints) {
    struct sCase {
        const char* what;
        std::vector<vec2> points;
        int stored;
    };
    // An open triangle gets its first point added and grows from 3 to 4, while a closed one stays
    // at 4. The point (0, 1) matches the first only in x, so the polygon still counts as open and
    // grows to 5. The minimum of three applies to the points passed in, closing point included,
    // which is why the first case is kept with 3.
    const sCase cases[] = {
        {"three points, the last repeating the first", {{0, 0}, {4, 0}, {0, 0}}, 3},
        {"open triangle", {{0, 0}, {4, 0}, {0, 4}}, 4},
        {"closed triangle", {{0, 0}, {4, 0}, {0, 4}, {0, 0}}, 4},
        {"last point sharing only x with the first", {{0, 0}, {4, 0}, {0, 4}, {0, 1}}, 5},
        {"two points", {{0, 0}, {4, 0}}, 0},
    };
    for (const sCase& c : cases) {
        cTextureInfoEx record("r");
        // An earlier polygon never survives a new call.
        const vec2 square[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        record.SetBounds(square, 4);
        EXPECT_EQ(record.SetBounds(c.points.data(), static_cast<int>(c.points.size())), c.stored) << c.what;
        ASSERT_EQ(static_cast<int>(record.GetBounds().size()), c.stored) << c.what;
        // Calling back() on an empty vector is undefined, so the closing point is compared only
        // when something was stored.
        if (c.stored > 0) {
            EXPECT_EQ(record.GetBounds().back().x, c.points[0].x) << c.what;
            EXPECT_EQ(record.GetBounds().back().y, c.points[0].y) << c.what;
        }
    }
}

TEST_F(TextureInfo, FramesAndPointsFillTheirVectorsInOrder) {
    cTextureInfoEx record("walk");
    EXPECT_EQ(record.GetFps(), 0.0f);
    EXPECT_TRUE(record.GetFrames().empty());

    // The order within a node is pivot, frame rectangle, size; the checks read one value from each
    // group to catch a mix-up.
    const sFrameNode nodes[] = {{1, 2, 0.0f, 0.5f, 0.25f, 0.5f, 32, 48}, {3, 4, 0.25f, 0.5f, 0.25f, 0.5f, 30, 40}};
    EXPECT_EQ(record.SetFrames(12.5f, nodes, 2), 2);
    EXPECT_EQ(record.GetFps(), 12.5f);
    ASSERT_EQ(record.GetFrames().size(), 2u);
    EXPECT_EQ(record.GetFrames()[1].x, 0.25f);
    EXPECT_EQ(record.GetFrames()[1].y, 0.5f);
    EXPECT_EQ(record.GetPivots()[1].x, 3.0f);
    EXPECT_EQ(record.GetSizes()[0].y, 48.0f);

    // A refill replaces everything; the old block stays with whoever shares it.
    std::shared_ptr<const cTextureInfoEx::sFrameSet> before = record.GetFrameSet();
    // A negative count is treated as no frames: the call returns 0 and clears the old ones.
    EXPECT_EQ(record.SetFrames(5.0f, nodes, -1), 0);
    EXPECT_TRUE(record.GetFrames().empty());
    EXPECT_EQ(before->m_vSizes[1].x, 30.0f);

    const uint32_t ids[] = {0xFFFF0000u, 0xFF00FF00u};
    const vec2 points[] = {{1, 1}, {2, 2}};
    EXPECT_EQ(record.SetPoints(ids, points, 2), 2);
    EXPECT_EQ(record.GetHotPointIds()[1], 0xFF00FF00u);
    // The second call stores one point over the earlier two; appending would leave three.
    EXPECT_EQ(record.SetPoints(ids, points, 1), 1);
    EXPECT_EQ(record.GetHotPoints().size(), 1u);
}

TEST_F(TextureInfo, CreatingANameAgainReplacesTheRecordAndRetiresTheOldHandle) {
    cTextureInfoExPtr first = CreateTextureInfoEx("btn");
    EXPECT_TRUE(IsRegisteredTextureInfoEx(first.get()));
    EXPECT_EQ(FindTextureInfoEx("btn"), first);

    cTextureInfoExPtr second = CreateTextureInfoEx("btn");
    // The first record is still held here, so its address cannot be reused and comparing the
    // pointers is meaningful.
    EXPECT_NE(second, first);
    EXPECT_EQ(FindTextureInfoEx("btn"), second);
    EXPECT_TRUE(IsRegisteredTextureInfoEx(second.get()));
    // The old record lives on with its holder but is no longer a script handle.
    EXPECT_FALSE(IsRegisteredTextureInfoEx(first.get()));
    EXPECT_EQ(first->GetName(), "btn");

    EXPECT_EQ(FindTextureInfoEx("missing"), nullptr);
    // One entry is left after two creations and a failed lookup: the second creation replaced the
    // first, and looking up a missing name adds nothing.
    EXPECT_EQ(GetTextureInfoRegistry().size(), 1u);
    EXPECT_FALSE(IsRegisteredTextureInfoEx(nullptr));

    ClearTextureInfoRegistry();
    // The local pointer keeps the record alive, so the answer depends on the registry and not on
    // whether the object still exists.
    EXPECT_FALSE(IsRegisteredTextureInfoEx(second.get()));
    EXPECT_TRUE(GetTextureInfoRegistry().empty());
}

} // namespace
