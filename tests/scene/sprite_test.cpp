/*
 * Checks how cSprite turns a named texture record into animation state and batch vertices. The
 * fixture registers the three-frame record "hero" before each test. Init finds a record by name
 * and starts the frame counter on its frames; Draw and DrawTransformed then take the counter's
 * current frame and append a six-vertex quad to the batch. The drawing tests set m_iFrame by hand,
 * so geometry is checked apart from timing. The rest covers frames out of range, names without a
 * record, and textures whose image is loaded on request.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/texture_info.h"
#include "engine/image_data.h"
#include "engine/render_batch.h"
#include "engine/texture.h"
#include "scene/sprite.h"
#include "tests/support/sprite_fixture.h"

namespace {

using qim::cTexturePtr;
using qim::sRectF;
using qim::vec2;

class Sprite : public qim_test::cSpriteFixture {
protected:
    // "hero": three frames in a memory texture; frame 2 has pivot (16, 32)
    // and size (32, 48).
    void SetUp() override {
        cSpriteFixture::SetUp();
        // The image is only 4 by 4, yet frame 2 draws 32 by 48: a quad's size comes from its frame
        // node, and the texture coordinates are fractions, so the pixel size of the image does not
        // matter.
        qim::cImageData image(qim::IMAGE_FORMAT_R8G8B8A8, 4, 4, 1);
        m_pTexture = qim::CreateTextureFromImage("atlas", &image);
        cTextureInfoExPtr record = CreateTextureInfoEx("hero");
        record->SetTexture(m_pTexture);
        // Each node holds the pivot, the left and top texture coordinates, their extents, then the
        // drawn size. Frame 2 therefore spans u from 0.5 to 0.5 + 0.25 = 0.75 and v from 0.25 to
        // 0.25 + 0.5 = 0.75.
        const sFrameNode nodes[] = {
            {0, 0, 0.0f, 0.0f, 0.25f, 0.25f, 8, 8},
            {4, 4, 0.25f, 0.0f, 0.25f, 0.25f, 8, 8},
            {16, 32, 0.5f, 0.25f, 0.25f, 0.5f, 32, 48},
        };
        record->SetFrames(10.0f, nodes, 3);
    }

    cTexturePtr m_pTexture;
    qim::cRenderBatch m_Batch;
};

TEST_F(Sprite, InitStartsTheCounterOnTheSpritesFrames) {
    cSprite sprite;
    sprite.Init("hero", ANIMATION_ONCE_BACKWARD, false);
    EXPECT_EQ(sprite.m_Info.m_pTexture, m_pTexture);
    EXPECT_EQ(sprite.m_Animation.m_iMode, 2);
    EXPECT_EQ(sprite.m_Animation.m_iFrameCount, 3);
    // Playing backward starts on the last frame, 3 - 1 = 2, and steps by -1.
    EXPECT_EQ(sprite.m_Animation.m_iFrame, 2);
    EXPECT_EQ(sprite.m_Animation.m_iDirection, -1);
    EXPECT_EQ(sprite.m_Animation.m_fRate, 10.0f);
    EXPECT_FLOAT_EQ(sprite.m_Animation.m_fFrameTime, 0.1f);

    sprite.Init("hero", 42, false); // stored, no reset
    EXPECT_EQ(sprite.m_Animation.m_iMode, 42);
    // The first Init left frame 2 and direction -1, so 0 and 1 here show that a mode outside the
    // known ones still restarts the counter.
    EXPECT_EQ(sprite.m_Animation.m_iFrame, 0);
    EXPECT_EQ(sprite.m_Animation.m_iDirection, 1);
}

TEST_F(Sprite, DrawSnapsTheFrameRectangleAroundThePivot) {
    cSprite sprite;
    sprite.Init("hero", ANIMATION_STOPPED, false);
    sprite.m_Animation.m_iFrame = 2;
    // The rectangle itself is not snapped: 100.7 - 16 = 84.7 and 200.2 - 32 = 168.2.
    const sRectF r = sprite.GetFrameRect(2, vec2{100.7f, 200.2f});
    EXPECT_FLOAT_EQ(r.x, 84.7f);
    EXPECT_FLOAT_EQ(r.y, 168.2f);

    sprite.Draw(&m_Batch, vec2{100.7f, 200.2f}, 0x80FFFFFFu);
    ASSERT_EQ(m_Batch.GetVertexCount(), 6);
    const qim::cVertex* v = m_Batch.GetVertices();
    // Draw drops the fraction of the corner, 84.7 to 84; rounding to nearest would give 85. The
    // whole frame size is added afterwards, so the quad keeps its 32 by 48.
    EXPECT_EQ(v[0].x, 84.0f);
    EXPECT_EQ(v[0].y, 168.0f);
    EXPECT_EQ(v[5].x, 84.0f + 32.0f);
    EXPECT_EQ(v[5].y, 168.0f + 48.0f);
    EXPECT_EQ(v[0].u, 0.5f);
    EXPECT_EQ(v[0].v, 0.25f);
    EXPECT_EQ(v[5].u, 0.75f);
    EXPECT_EQ(v[5].v, 0.75f);
    EXPECT_EQ(v[0].color, 0x80FFFFFFu);
    EXPECT_EQ(m_Batch.GetRun(0).m_pTexture, m_pTexture);
}

TEST_F(Sprite, FramesTheSpriteDoesNotHaveDrawNothing) {
    // A sprite that was never initialised gives an all-zero rectangle, not an empty one placed at
    // the point (5, 5).
    const sRectF zero = cSprite().GetFrameRect(0, vec2{5, 5});
    EXPECT_EQ(zero.width, 0.0f);
    EXPECT_EQ(zero.x, 0.0f);

    cSprite sprite;
    sprite.Init("hero", ANIMATION_STOPPED, false);
    EXPECT_EQ(sprite.GetFrameRect(3, vec2{5, 5}).width, 0.0f);
    // One past the end, negative, and far past the end. The batch is never cleared in this test,
    // so the single count after the loop covers every draw.
    for (int frame : {3, -1, 1000}) {
        sprite.m_Animation.m_iFrame = frame;
        sprite.Draw(&m_Batch, vec2{0, 0}, 0xFFFFFFFFu);
        sprite.DrawTransformed(0.5f, &m_Batch, vec2{0, 0}, vec2{2, 2}, 0xFFFFFFFFu);
    }
    EXPECT_EQ(m_Batch.GetVertexCount(), 0);

    // A texture but an empty frame table.
    CreateTextureInfoEx("empty")->SetTexture(m_pTexture);
    cSprite empty;
    empty.Init("empty", ANIMATION_LOOP, false);
    // The texture is present here, so a check for a missing texture would not stop the drawing;
    // the empty frame table has to.
    EXPECT_NE(empty.m_Info.m_pTexture, nullptr);
    empty.Draw(&m_Batch, vec2{0, 0}, 0xFFFFFFFFu);
    empty.DrawTransformed(0.0f, &m_Batch, vec2{0, 0}, vec2{1, 1}, 0xFFFFFFFFu);
    EXPECT_EQ(m_Batch.GetVertexCount(), 0);
}

TEST_F(Sprite, AnUnknownNameLogsTheLookupsWarningAndDrawsNothing) {
    cSprite sprite;
    sprite.Init("ghost", ANIMATION_LOOP, true);
    EXPECT_EQ(LastLine(), "^7cGarden::GetSpriteInfoEx^6: ^5SpriteEx with area ghost not found");
    EXPECT_EQ(sprite.m_Animation.m_iFrameCount, 0);
    // With no frames the counter stays on 0 however large the step.
    EXPECT_EQ(sprite.m_Animation.Advance(10.0f), 0);
    sprite.Draw(&m_Batch, vec2{0, 0}, 0xFFFFFFFFu);
    sprite.DrawTransformed(1.0f, &m_Batch, vec2{0, 0}, vec2{1, 1}, 0xFFFFFFFFu);
    EXPECT_EQ(m_Batch.GetVertexCount(), 0);
}

TEST_F(Sprite, DrawTransformedScalesAboutThePivotThenTurns) {
    cSprite sprite;
    sprite.Init("hero", ANIMATION_STOPPED, false);
    sprite.m_Animation.m_iFrame = 2;
    const float half = 1.5707964f;
    sprite.DrawTransformed(half, &m_Batch, vec2{100, 200}, vec2{1, 1}, 0xFF00FF00u);
    ASSERT_EQ(m_Batch.GetVertexCount(), 6);
    const qim::cVertex* v = m_Batch.GetVertices();
    // (-16, -32) turned a quarter: (32, -16) from the point.
    EXPECT_NEAR(v[0].x, 132.0f, 1e-4f);
    // A quarter turn maps (x, y) to (-y, x), which gives 100 + 32 and 200 - 16. The float angle is
    // not exactly half of pi, hence the tolerance.
    EXPECT_NEAR(v[0].y, 184.0f, 1e-4f);
    // Top-left, top-right, bottom-left, bottom-left, top-right, bottom-right.
    const float u[6] = {0.5f, 0.75f, 0.5f, 0.5f, 0.75f, 0.75f};
    const float t[6] = {0.25f, 0.25f, 0.75f, 0.75f, 0.25f, 0.75f};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(v[i].u, u[i]) << i;
        EXPECT_EQ(v[i].v, t[i]) << i;
        EXPECT_EQ(v[i].color, 0xFF00FF00u) << i;
        EXPECT_EQ(v[i].z, 0.0f) << i;
    }
    // Corners shared by the two triangles must match exactly, or a seam could show between them.
    EXPECT_EQ(v[2].x, v[3].x);
    EXPECT_EQ(v[1].y, v[4].y);

    // Scale alone, not snapped: corners (-16, -32) and (16, 16) doubled in x, halved in y.
    m_Batch.Clear();
    // The fractional position would show any snapping. The values are exact in binary, so plain
    // equality works: -16 * 2 = -32, -32 * 0.5 = -16, 16 * 2 = 32 and 16 * 0.5 = 8.
    sprite.DrawTransformed(0.0f, &m_Batch, vec2{0.5f, 0.25f}, vec2{2.0f, 0.5f}, 0xFFFFFFFFu);
    v = m_Batch.GetVertices();
    EXPECT_EQ(v[0].x, 0.5f - 32.0f);
    EXPECT_EQ(v[0].y, 0.25f - 16.0f);
    EXPECT_EQ(v[5].x, 0.5f + 32.0f);
    EXPECT_EQ(v[5].y, 0.25f + 8.0f);
}

TEST_F(Sprite, AFileTextureIsAskedForAndLoadedOnRequest) {
    WriteImage("texture/lazy.png", 8, 8);
    cTexturePtr lazy = qim::CreateTextureFromFile("lazy", "{StaticPath}/texture/lazy.png");
    cTextureInfoExPtr record = CreateTextureInfoEx("sleeper");
    record->SetTexture(lazy);

    cSprite sprite;
    // With false as the last argument Init only marks the texture as wanted; the image is still
    // absent.
    sprite.Init("sleeper", ANIMATION_STOPPED, false);
    EXPECT_TRUE(lazy->IsLoadWanted());
    EXPECT_EQ(lazy->GetImage(), nullptr);

    // The flag is lowered by hand so that the second Init has to raise it again, this time loading
    // at once.
    lazy->SetLoadWanted(false);
    sprite.Init("sleeper", ANIMATION_STOPPED, true);
    EXPECT_TRUE(lazy->IsLoadWanted());
    ASSERT_NE(lazy->GetImage(), nullptr); // no device: the image waits in memory
    EXPECT_EQ(lazy->GetWidth(), 8);

    // A memory texture has no load-wanted flag to speak of.
    cSprite hero;
    hero.Init("hero", ANIMATION_STOPPED, true);
    EXPECT_FALSE(m_pTexture->IsLoadWanted());
}

} // namespace
