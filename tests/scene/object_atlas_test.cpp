// Objects on the data set's own sprites: animated in every play mode with
// their cross-fades, and a picture of them drawn in each of their ways.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/sprite_lookup.h"
#include "tests/support/object_fixture.h"

namespace {

using qim_test::cRecordingObject;

// Objects on the data set's own sprites, made by the atlas maker and loaded
// through their sprite script, on the software device. The picture holds
// them axis-aligned and pixel-snapped, turned, scaled, cross-fading, tinted
// through the mask, highlighted, and the editor's debug marks; to write it
// again after an intended change:
//   FAIRHAVEN_REGEN_GOLDENS=1 <build>/tests/scene/scene_tests --gtest_filter='AtlasObject.Picture*'
class AtlasObject : public qim_test::cObjectFixture {
protected:
    AtlasObject() : cObjectFixture(true, 256, 160) {}

    cObject* Sprite(const std::string& sprite, float x, float y, int mode = ANIMATION_STOPPED) {
        cObject* o = Add<cObject>();
        EXPECT_TRUE(o->AddAnimation("a", sprite)) << sprite;
        o->StartAnimation("a", mode);
        o->UpdateFrame(1.0f);
        o->SetPosition(x, y);
        return o;
    }
};

TEST_F(AtlasObject, AnimatesThroughItsSpritesInEveryModeWithCrossFades) {
    ASSERT_TRUE(LoadDataAtlas("objects"));
    const SpriteInfoEx flag = GetSpriteInfoEx("flag", true);
    ASSERT_EQ(flag.m_iFrameCount, 4);
    auto frameOf = [&](float u) {
        for (int k = 0; k < flag.m_iFrameCount; ++k)
            if (flag.m_pFrames[k].x == u)
                return k;
        return -1;
    };
    struct sCase {
        int mode;
        std::vector<int> frames; // each frame the object shows, in order
    };
    const sCase cases[] = {
        {ANIMATION_ONCE, {0, 1, 2, 3}},
        {ANIMATION_ONCE_BACKWARD, {3, 2, 1, 0}},
        {ANIMATION_LOOP, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2}},
        {ANIMATION_LOOP_BACKWARD, {3, 2, 1, 0, 3, 2, 1, 0, 3, 2, 1}},
        {ANIMATION_PING_PONG, {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2}},
    };
    for (const sCase& c : cases) {
        cRecordingObject* o = Add<cRecordingObject>();
        ASSERT_TRUE(o->AddAnimation("wave", "flag"));
        o->SetFadeTime(0.25f);
        o->StartAnimation("wave", c.mode);
        std::vector<int> shown{o->GetFrame()};
        // 38 ticks at 8 frames a second: ten steps.
        for (int tick = 0; tick < 38; ++tick) {
            const int before = o->GetFrame();
            o->Update();
            if (o->GetFrame() != before) {
                // The step starts a cross-fade: the old frame, then the new one over it.
                Batch().Clear();
                o->Draw();
                ASSERT_EQ(Batch().GetVertexCount(), 12) << "mode " << c.mode;
                EXPECT_EQ(frameOf(Batch().GetVertices()[0].u), before);
                EXPECT_EQ(frameOf(Batch().GetVertices()[6].u), o->GetFrame());
                shown.push_back(o->GetFrame());
            }
            o->UpdateFrame(cObject::kTickSeconds);
        }
        EXPECT_EQ(shown, c.frames) << "mode " << c.mode;
        const bool once = c.mode == ANIMATION_ONCE || c.mode == ANIMATION_ONCE_BACKWARD;
        EXPECT_EQ(o->IsStopped(), once) << "mode " << c.mode;
        EXPECT_EQ(o->IsLooping(), !once) << "mode " << c.mode;
        EXPECT_EQ(std::count(o->m_vMessages.begin(), o->m_vMessages.end(),
                             std::make_pair(int(OBJECT_MSG_ANIMATION_ENDED), intptr_t(c.mode))),
                  once ? 1 : 0);
    }
}

TEST_F(AtlasObject, PictureOfObjectsDrawnAxisAlignedTurnedAndScaled) {
    ASSERT_TRUE(LoadDataAtlas("objects"));
    std::vector<cObject*> plain, turned;
    // Top row: the same crate plain (at a fractional position, snapped),
    // turned by 0.5 rad, and scaled 1.5 by 0.75.
    plain.push_back(Sprite("crate", 40.6f, 100.4f));
    cObject* o = Sprite("crate", 120.0f, 100.0f);
    o->SetAngle(0.5f);
    turned.push_back(o);
    o = Sprite("crate", 205.0f, 100.0f);
    o->SetScale(1.5f, 0.75f);
    turned.push_back(o);

    // Bottom row: a waving flag after its first step, a lamp a quarter of
    // the way through its cross-fade from off to on (the lit frame at half
    // alpha over the dark one), a lamp tinted through its colour mask with
    // half the scene's alpha, a highlighted lamp, and a crate a quarter turn
    // round at half size with its debug outline and entry point.
    o = Sprite("flag", 10.0f, 20.0f, ANIMATION_LOOP);
    for (int i = 0; i < 4; ++i)
        o->Update(); // 8 frames a second: the first step on the fourth tick
    EXPECT_EQ(o->GetFrame(), 1);
    plain.push_back(o);
    o = Sprite("lamp", 40.0f, 36.0f);
    o->SetColor(0xFFFFFFFFu, 0xFFFFFFFFu);
    o->SetFadeTime(0.5f);
    o->SetFrame(1);
    o->UpdateFrame(0.125f);
    plain.push_back(o);
    m_pScene->SetColor(0x80FFFFFFu);
    o = Sprite("lamp", 70.0f, 36.0f);
    o->SetFrame(1);
    o->UpdateFrame(1.0f);
    o->SetColor(0xFF60A0FFu, 0x00FFFFFFu);
    plain.push_back(o);
    o = Sprite("lamp", 100.0f, 36.0f);
    o->SetFrame(1);
    o->UpdateFrame(1.0f);
    o->SetColor(0xFFFFFFFFu, 0xFFFFFFFFu);
    o->SetHighlight(0.5f);
    plain.push_back(o);
    cObject* small = Sprite("crate", 190.0f, 20.0f);
    small->SetAngle(1.5707964f);
    small->SetScale(0.5f, 0.5f);
    small->SetColor(0xFFFFFFFFu, 0xFFFFFFFFu);
    turned.push_back(small);

    std::vector<uint8_t> got;
    ASSERT_TRUE(Frame(
        [&] {
            for (cObject* p : plain)
                p->Draw();
            for (cObject* t : turned)
                t->DrawTransformed();
            small->DrawDebug();
        },
        got));
    ExpectGolden("objects", got);
}

} // namespace
