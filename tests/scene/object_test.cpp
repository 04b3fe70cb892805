// The scene object: animation sets through sprite records, the cross-fade,
// rectangles and quads, colour, children, state changes and the level-file
// record.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/render.h"
#include "scene/node.h"
#include "tests/support/object_fixture.h"
#include "tests/support/png_io.h"

namespace {

using qim::sRectF;
using qim::vec2;
using qim_test::cRecordingObject;

// Gives objects small made-up sprites and reads what they draw back from the vertex batch, six
// vertices to a quad. Two calls drive an object through time: Update moves the animation on by one
// tick and may start a cross-fade, and UpdateFrame runs the fade timer down by the seconds it is
// given. The batch is shared by the objects of a test, so it is cleared before a drawing is
// measured, or earlier quads would be counted too. The later tests leave drawing aside for child
// links, state messages and the byte stream.
class Object : public qim_test::cObjectFixture {
protected:
    // The frame each quad of the batch shows, by its first vertex's u.
    std::vector<int> DrawnFrames() {
        std::vector<int> frames;
        const qim::cVertex* v = Batch().GetVertices();
        // Steps one whole quad at a time; the bound leaves out a tail of fewer than six vertices.
        // An empty batch gives an empty list.
        for (int i = 0; i + 6 <= Batch().GetVertexCount(); i += 6)
            frames.push_back(FrameOfU(v[i].u));
        return frames;
    }
    // The alpha is the top byte of a vertex colour, so 0x80FFFFFF gives 0x80. The list runs in the
    // same quad order as DrawnFrames, so entry i of both describes the same quad.
    std::vector<uint32_t> QuadAlphas() {
        std::vector<uint32_t> alphas;
        const qim::cVertex* v = Batch().GetVertices();
        for (int i = 0; i + 6 <= Batch().GetVertexCount(); i += 6)
            alphas.push_back(v[i].color >> 24);
        return alphas;
    }
    // Matches on the code alone; the parameter of a message is left to the caller to check.
    int CountMessages(const cRecordingObject* o, int code) {
        int n = 0;
        for (const auto& m : o->m_vMessages)
            n += m.first == code ? 1 : 0;
        return n;
    }
};

TEST_F(Object, UpdateStepsTheSetInEveryPlayMode) {
    MakeStrip("walk", 5, 32, 16, 30.0f); // one frame per tick
    struct sCase {
        int mode;
        std::vector<int> frames; // drawn before the first tick and after each
        int ended;               // 5101 messages
    };
    // The one-shot rows run past their end on purpose. ANIMATION_ONCE reaches frame 4 after four
    // ticks and gets two more, which must neither move the frame nor send a second end message.
    // Ping-pong shows each end frame once as it turns: 3, 4, 3 and 1, 0, 1.
    const sCase cases[] = {
        {ANIMATION_ONCE, {0, 1, 2, 3, 4, 4, 4}, 1},
        {ANIMATION_ONCE_BACKWARD, {4, 3, 2, 1, 0, 0}, 1},
        {ANIMATION_LOOP, {0, 1, 2, 3, 4, 0, 1}, 0},
        {ANIMATION_LOOP_BACKWARD, {4, 3, 2, 1, 0, 4}, 0},
        {ANIMATION_PING_PONG, {0, 1, 2, 3, 4, 3, 2, 1, 0, 1}, 0},
        {ANIMATION_STOPPED, {0, 0, 0}, 0},
    };
    for (const sCase& c : cases) {
        cRecordingObject* o = Add<cRecordingObject>();
        ASSERT_TRUE(o->AddAnimation("run", "walk"));
        o->StartAnimation("run", c.mode);
        std::vector<int> drawn;
        // The first entry is drawn before any tick, so a list of seven frames takes six updates.
        for (size_t i = 0; i < c.frames.size(); ++i) {
            if (i > 0)
                o->Update();
            Batch().Clear();
            o->Draw();
            ASSERT_EQ(Batch().GetVertexCount(), 6);
            drawn.push_back(FrameOfU(Batch().GetVertices()[0].u));
        }
        EXPECT_EQ(drawn, c.frames) << "mode " << c.mode;
        EXPECT_EQ(CountMessages(o, OBJECT_MSG_ANIMATION_ENDED), c.ended) << "mode " << c.mode;
        for (const auto& m : o->m_vMessages) {
            if (m.first == OBJECT_MSG_ANIMATION_ENDED) {
                // The end message carries the play mode that has just finished as its parameter.
                EXPECT_EQ(m.second, c.mode);
            }
        }
    }
}

TEST_F(Object, AnimationSpeedScalesTheStep) {
    class cDouble : public cObject {
    public:
        using cObject::cObject;
        // Overriding this is how a subclass changes its pace. At one frame per tick a speed of 2
        // moves two frames, so two ticks reach frame 4; with eight frames the loop has not wrapped
        // yet and cannot hide a wrong step.
        float GetAnimationSpeed() const override { return 2.0f; }
    };
    MakeStrip("walk", 8, 32, 16, 30.0f);
    cDouble* o = Add<cDouble>();
    o->AddAnimation("run", "walk");
    o->StartAnimation("run", ANIMATION_LOOP);
    o->Update();
    o->Update();
    EXPECT_EQ(o->GetFrame(), 4);
}

TEST_F(Object, CrossFadeAlphasFollowTheFadeTimer) {
    MakeStrip("walk", 2, 32, 16, 30.0f);
    struct sCase {
        uint32_t color;
        float timer; // left of the 0.5 s fade
        std::vector<int> frames;
        std::vector<uint32_t> alphas;
    };
    // For example, with 0.375 s left of 0.5 s, t is 1.5: the old frame is held at full alpha and
    // the new one gets 0.5, which is 127.5 of 255 and is cut to 0x7F. At 0.25 s t is 1 and both
    // are opaque. At 0 the old frame is no longer drawn, so that row has one quad.
    const sCase cases[] = {
        // t = 2 timer / fade: the old frame min(a, t), the new one min(a, 2 - t).
        {0xFFFFFFFFu, 0.5f, {0, 1}, {0xFF, 0x00}},
        {0xFFFFFFFFu, 0.375f, {0, 1}, {0xFF, 0x7F}},
        {0xFFFFFFFFu, 0.25f, {0, 1}, {0xFF, 0xFF}},
        {0xFFFFFFFFu, 0.125f, {0, 1}, {0x7F, 0xFF}},
        {0xFFFFFFFFu, 0.0f, {1}, {0xFF}},
        // A colour's own alpha is the ceiling of both.
        {0x80FFFFFFu, 0.375f, {0, 1}, {0x80, 0x7F}},
        {0x80FFFFFFu, 0.125f, {0, 1}, {0x7F, 0x80}},
    };
    for (const sCase& c : cases) {
        cObject* o = Add<cObject>();
        o->SetColor(c.color, 0xFFFFFFFFu);
        o->SetFadeTime(0.5f);
        o->AddAnimation("run", "walk");
        o->StartAnimation("run", ANIMATION_LOOP);
        o->UpdateFrame(1.0f); // the start's own fade is over
        o->Update();          // frame 0 -> 1 starts the fade
        EXPECT_EQ(o->GetFadeTimer(), 0.5f);
        // Runs the timer down to the value of the case: 0.5 - 0.375 = 0.125 s go by to leave 0.375
        // s.
        o->UpdateFrame(0.5f - c.timer);
        Batch().Clear();
        o->Draw();
        EXPECT_EQ(DrawnFrames(), c.frames) << "timer " << c.timer;
        EXPECT_EQ(QuadAlphas(), c.alphas) << "timer " << c.timer << " colour " << std::hex << c.color;
    }
}

TEST_F(Object, WithoutFadeTimeTheNewFrameShowsAlone) {
    MakeStrip("walk", 3, 32, 16, 30.0f);
    cObject* o = Add<cObject>();
    o->AddAnimation("run", "walk");
    o->StartAnimation("run", ANIMATION_LOOP);
    // No fade time has been set on this object yet, so the step from 0 to 1 leaves a single quad.
    o->Update();
    Batch().Clear();
    o->Draw();
    EXPECT_EQ(DrawnFrames(), std::vector<int>{1});

    // Turning fading off in the middle of a fade stops it at once.
    o->SetFadeTime(0.5f);
    // This step from frame 1 to 2 would draw two quads; setting the fade time to zero before the
    // draw leaves frame 2 alone at full alpha.
    o->Update();
    o->SetFadeTime(0.0f);
    Batch().Clear();
    o->Draw();
    EXPECT_EQ(DrawnFrames(), std::vector<int>{2});
    EXPECT_EQ(QuadAlphas(), std::vector<uint32_t>{0xFF});
}

TEST_F(Object, SwitchingSetsAndFramesKeepsTheFrameInRange) {
    MakeStrip("seven", 7, 32, 16, 30.0f);
    MakeStrip("three", 3, 32, 16, 30.0f);
    MakeStrip("five", 5, 32, 16, 30.0f);

    struct sCase {
        int mode;
        int fromFrame; // of "seven"
        int frame;     // on "three" after SetAnimation
        int next;      // after one more tick
    };
    // "three" has frames 0 to 2, so frame 6 is pulled back to 2 while frame 1 stays. The next tick
    // then goes on by the mode from there: the loop wraps from 2 to 0, and ping-pong goes back
    // from 2 to 1.
    const sCase cases[] = {
        {ANIMATION_LOOP, 6, 2, 0},
        {ANIMATION_PING_PONG, 6, 2, 1}, // turns round at the end, never past it
        {ANIMATION_LOOP_BACKWARD, 1, 1, 0},
        {ANIMATION_STOPPED, 6, 2, 2},
    };
    for (const sCase& c : cases) {
        cObject* o = Add<cObject>();
        o->AddAnimation("a", "seven");
        o->AddAnimation("b", "three");
        o->StartAnimation("a", c.mode);
        // SetFrame also stops the animation, so it can bring just the stopped case to its frame.
        // The running modes have to get there by ticks, or the play mode under test would be lost.
        if (c.mode == ANIMATION_STOPPED)
            o->SetFrame(c.fromFrame);
        // The limit of 20 ticks turns a frame that is never reached into a failed assertion
        // instead of an endless loop. The cases need six ticks at most: frames 0 to 6.
        for (int i = 0; i < 20 && o->GetFrame() != c.fromFrame; ++i)
            o->Update();
        ASSERT_EQ(o->GetFrame(), c.fromFrame);
        // The switch keeps both the play mode and, as far as it fits, the frame number; unlike
        // StartAnimation it takes no mode.
        o->SetAnimation("b");
        EXPECT_EQ(o->GetAnimationName(), "b");
        EXPECT_EQ(o->GetFrameCount(), 3);
        EXPECT_EQ(o->GetFrame(), c.frame) << "mode " << c.mode;
        EXPECT_EQ(o->GetPlayMode(), c.mode);
        o->Update();
        EXPECT_EQ(o->GetFrame(), c.next) << "mode " << c.mode;
    }

    cObject* o = Add<cObject>();
    o->AddAnimation("f", "five");
    o->StartAnimation("f", ANIMATION_LOOP);
    // An index outside the set is clamped, not refused: 7 becomes 4, the last of five frames, and
    // -3 becomes 0. The call also ends the loop that was running.
    o->SetFrame(7);
    EXPECT_EQ(o->GetFrame(), 4);
    EXPECT_TRUE(o->IsStopped());
    o->SetFrame(-3);
    EXPECT_EQ(o->GetFrame(), 0);
    // The frame shown already: nothing happens, no fade begins.
    o->SetFadeTime(0.5f);
    o->SetFrame(0);
    EXPECT_EQ(o->GetFadeTimer(), 0.0f);
    // A real change of frame starts the fade at its full length and keeps the outgoing frame as
    // the previous draw state.
    o->SetFrame(2);
    EXPECT_EQ(o->GetFadeTimer(), 0.5f);
    // Frame 0 is the one fading out.
    EXPECT_EQ(o->GetPreviousDrawState().m_pTexture, m_pTexture);
    EXPECT_EQ(FrameOfU(o->GetPreviousDrawState().m_Source.x), 0);

    // Replacing the set being shown: the counter takes on its frames and
    // keeps looping inside them.
    cObject* r = Add<cObject>();
    r->AddAnimation("walk", "seven");
    r->StartAnimation("walk", ANIMATION_LOOP);
    for (int i = 0; i < 20 && r->GetFrame() != 6; ++i)
        r->Update();
    ASSERT_EQ(r->GetFrame(), 6);
    // The same name is registered again while it is on show. Frame 6 is clamped to 2, the last of
    // the new three, and the next tick wraps to 0, so no frame of the old seven is asked of the
    // new set.
    r->AddAnimation("walk", "three");
    EXPECT_EQ(r->GetFrameCount(), 3);
    EXPECT_EQ(r->GetFrame(), 2);
    EXPECT_EQ(r->GetRect(-1).width, 32.0f);
    EXPECT_EQ(r->GetPlayMode(), ANIMATION_LOOP);
    r->Update();
    EXPECT_EQ(r->GetFrame(), 0);
}

TEST_F(Object, WithoutASetTheObjectDrawsNothing) {
    MakeStrip("walk", 2);
    cObject* o = Add<cObject>();
    o->SetPosition(100.0f, 200.0f);

    // An unknown sprite is refused and logged; the object keeps no set.
    m_Core.TakeLog();
    // The log was emptied just before, so what it holds afterwards comes from this refusal.
    EXPECT_FALSE(o->AddAnimation("x", "no_such_sprite"));
    EXPECT_FALSE(m_Core.TakeLog().empty());
    o->AddAnimation("run", "walk");
    o->StartAnimation("run", ANIMATION_LOOP);
    // Starting an unknown name does not leave "run" going: the object loses its set, and with it
    // the name, the play mode and the frame count.
    o->StartAnimation("missing", ANIMATION_LOOP);
    EXPECT_EQ(o->GetAnimationSet(), nullptr);
    EXPECT_EQ(o->GetAnimationName(), "");
    EXPECT_EQ(o->GetPlayMode(), ANIMATION_STOPPED);
    EXPECT_EQ(o->GetFrameCount(), 0);

    // Without a set the rectangle still sits at the object's position with no size, whereas the
    // quad is all zeros and ignores the position.
    const sRectF r = o->GetRect(-1);
    EXPECT_EQ(r.x, 100.0f);
    EXPECT_EQ(r.y, 200.0f);
    EXPECT_EQ(r.width, 0.0f);
    vec2 quad[4];
    o->GetQuad(quad, -1);
    for (const vec2& p : quad)
        EXPECT_EQ(p.x * p.x + p.y * p.y, 0.0f);
    Batch().Clear();
    o->Draw();
    o->DrawTransformed();
    o->Update();
    EXPECT_EQ(Batch().GetVertexCount(), 0);

    // A sprite whose texture exists but that has no frames: nothing either,
    // and a frame index past the set gives the all-zero rectangle.
    MakeSprite("empty", MakeTexture("blank"), {});
    // A set with no frames is accepted and does become the current set, so having a set does not
    // mean there is a frame to draw.
    ASSERT_TRUE(o->AddAnimation("e", "empty"));
    o->StartAnimation("e", ANIMATION_LOOP);
    EXPECT_NE(o->GetAnimationSet(), nullptr);
    o->Draw();
    o->DrawTransformed();
    EXPECT_EQ(Batch().GetVertexCount(), 0);
    EXPECT_EQ(o->GetRect(-1).x, 0.0f);
    o->StartAnimation("run", ANIMATION_STOPPED);
    // "run" has two frames. The object stands at (100, 200), so an x of 0 tells the all-zero
    // rectangle from an empty one at the position.
    EXPECT_EQ(o->GetRect(5).x, 0.0f);
    EXPECT_EQ(o->GetRect(5).width, 0.0f);
}

TEST_F(Object, SetsKeepTheirFramesWhenSpriteScriptsRunAgain) {
    MakeStrip("walk", 3);
    cObject* o = Add<cObject>();
    o->AddAnimation("run", "walk");
    o->StartAnimation("run", ANIMATION_STOPPED);
    o->SetFrame(2);

    // The script runs again: the record is replaced, then its old one freed.
    cTextureInfoExPtr fresh = CreateTextureInfoEx("walk");
    // The new record differs in texture, frame count and frame size, so taking on any of these too
    // early would show in the checks below.
    fresh->SetTexture(MakeTexture("other"));
    const sFrameNode one[] = {{0, 0, 0.5f, 0.5f, 0.5f, 0.5f, 8, 8}};
    fresh->SetFrames(1.0f, one, 1);
    fresh.reset();

    Batch().Clear();
    o->Draw();
    ASSERT_EQ(Batch().GetVertexCount(), 6);
    // The object still draws frame 2 of the old texture, although the name "walk" now leads to a
    // sprite with one frame. A new record reaches an object through another AddAnimation.
    EXPECT_EQ(FrameOfU(Batch().GetVertices()[0].u), 2);
    EXPECT_EQ(Batch().GetRun(0).m_pTexture, m_pTexture);

    // Asking again gives the new sprite.
    o->AddAnimation("run", "walk");
    o->StartAnimation("run", ANIMATION_STOPPED);
    EXPECT_EQ(o->GetFrameCount(), 1);
    EXPECT_EQ(o->GetRect(-1).width, 8.0f);
}

TEST_F(Object, AddAnimationWantsFileTexturesAndTheEditorLoadsThemAtOnce) {
    qim_test::cImage image;
    image.m_iWidth = 8;
    image.m_iHeight = 4;
    // One entry for each of the 8 * 4 = 32 pixels.
    image.m_vPixels.assign(32, 0xFF808080u);
    struct sCase {
        bool editor;
        int width; // of the texture right after AddAnimation
    };
    for (const sCase c : {sCase{false, 0}, sCase{true, 8}}) {
        // File and texture names differ between the two passes, so the second cannot meet a
        // texture that the first has already asked for.
        const std::string file = ::testing::TempDir() + "object_test_" + (c.editor ? "e" : "p") + ".png";
        ASSERT_TRUE(qim_test::WritePng(file, image));
        qim::cTexturePtr texture = qim::CreateTextureFromFile(c.editor ? "file_e" : "file_p", file);
        MakeSprite("from_file", texture, {{0, 0, 0, 0, 1, 1, 8, 4}});
        // Has to be set before AddAnimation, since that is the call that either just asks for the
        // texture or loads it on the spot.
        m_pScene->m_bEditor = c.editor;
        cObject* o = Add<cObject>();
        EXPECT_FALSE(texture->IsLoadWanted());
        ASSERT_TRUE(o->AddAnimation("a", "from_file"));
        EXPECT_TRUE(texture->IsLoadWanted());
        // In play mode the load is wanted but not yet done, so the width is still 0; in the editor
        // the 8 pixels of the file are there at once.
        EXPECT_EQ(texture->GetWidth(), c.width) << "editor " << c.editor;
        std::remove(file.c_str());
    }
}

TEST_F(Object, RectAndQuadFollowPivotScaleAngleAndOffset) {
    qim::cTexturePtr texture = MakeTexture("geo");
    MakeSprite("box", texture, {{10, 5, 0.25f, 0.5f, 0.125f, 0.25f, 40, 20}});
    cObject* o = Add<cObject>();
    o->AddAnimation("box", "box");
    o->StartAnimation("box", ANIMATION_STOPPED);
    o->SetPosition(100.0f, 200.0f);

    // The frame's pivot (10, 5) lies on the object's position, so the top left corner is (100 -
    // 10, 200 - 5) = (90, 195).
    const sRectF r = o->GetRect(-1);
    EXPECT_EQ(r.x, 90.0f);
    EXPECT_EQ(r.y, 195.0f);
    EXPECT_EQ(r.width, 40.0f);
    EXPECT_EQ(r.height, 20.0f);

    struct sCase {
        vec2 scale;
        float angle;
        vec2 offset;
        vec2 corners[4];
    };
    const float halfPi = 1.5707964f;
    // Scaling works about the pivot and the offset is added on top. In the second case the left
    // edge is 100 - 2 * 10 + 3 = 83 and the right one 100 + 2 * 30 + 3 = 163. In the last, corner
    // (-10, -5) is scaled to (-5, -10), turned to (10, -5) and lands on (110, 195); turning first
    // would give another shape.
    const sCase cases[] = {
        {{1, 1}, 0.0f, {0, 0}, {{90, 195}, {130, 195}, {130, 215}, {90, 215}}},
        {{2, 1}, 0.0f, {3, 4}, {{83, 199}, {163, 199}, {163, 219}, {83, 219}}},
        // Turned a quarter: (x, y) -> (-y, x) about the position.
        {{1, 1}, halfPi, {0, 0}, {{105, 190}, {105, 230}, {85, 230}, {85, 190}}},
        // Scaled first, then turned.
        {{0.5f, 2}, halfPi, {0, 0}, {{110, 195}, {110, 215}, {70, 215}, {70, 195}}},
    };
    for (const sCase& c : cases) {
        o->SetScale(c.scale);
        o->SetAngle(c.angle);
        o->SetDrawOffset(c.offset);
        vec2 quad[4];
        o->GetQuad(quad, -1);
        for (int i = 0; i < 4; ++i) {
            // A tolerance is needed here because a quarter turn in radians is rounded, so its sine
            // and cosine are not exactly 1 and 0.
            EXPECT_NEAR(quad[i].x, c.corners[i].x, 1e-4f) << "corner " << i << " angle " << c.angle;
            EXPECT_NEAR(quad[i].y, c.corners[i].y, 1e-4f) << "corner " << i << " angle " << c.angle;
        }
        // The draw state's own quad is the same.
        vec2 again[4];
        o->GetDrawState().GetQuad(again);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(again[i].x, quad[i].x, 1e-4f);
        // The rectangle is neither scaled nor turned.
        EXPECT_EQ(o->GetRect(-1).width, 40.0f);
    }
}

TEST_F(Object, DrawSnapsWhileDrawTransformedTurnsAndUsesTheSourceOffsetAndScale) {
    qim::cTexturePtr texture = MakeTexture("geo");
    MakeSprite("box", texture, {{10, 5, 0.25f, 0.5f, 0.125f, 0.25f, 40, 20}});
    cObject* o = Add<cObject>();
    o->AddAnimation("box", "box");
    o->StartAnimation("box", ANIMATION_STOPPED);
    o->SetPosition(100.7f, 200.2f);
    o->SetDrawOffset(3.0f, 4.0f);
    o->SetSourceOffset(0.5f, 0.25f);
    o->SetSourceScale(2.0f, 3.0f);
    EXPECT_EQ(o->GetScale().x, 1.0f); // the source scale is its own

    // Axis-aligned: the rectangle rounded down, the frame's own texture
    // rectangle, no offsets.
    Batch().Clear();
    o->Draw();
    ASSERT_EQ(Batch().GetVertexCount(), 6);
    const qim::cVertex* v = Batch().GetVertices();
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f, minU = 1e9f, maxV = -1e9f;
    for (int i = 0; i < 6; ++i) {
        minX = std::min(minX, v[i].x);
        minY = std::min(minY, v[i].y);
        maxX = std::max(maxX, v[i].x);
        maxY = std::max(maxY, v[i].y);
        minU = std::min(minU, v[i].u);
        maxV = std::max(maxV, v[i].v);
    }
    // Left is 100.7 - 10 = 90.7, rounded down to 90, and top is 200.2 - 5 = 195.2, rounded down to
    // 195; the draw offset of (3, 4) leaves no trace. In the texture v ends at 0.5 + 0.25 = 0.75,
    // without the source offset or scale.
    EXPECT_EQ(minX, 90.0f);
    EXPECT_EQ(minY, 195.0f);
    EXPECT_EQ(maxX, 130.0f);
    EXPECT_EQ(maxY, 215.0f);
    EXPECT_EQ(minU, 0.25f);
    EXPECT_EQ(maxV, 0.75f);

    // Transformed: corners 0, 1, 3, 3, 1, 2 of the quad; texture rectangle
    // moved by the source offset and sized by the source scale.
    o->SetAngle(1.5707964f);
    Batch().Clear();
    o->DrawTransformed();
    ASSERT_EQ(Batch().GetVertexCount(), 6);
    vec2 quad[4];
    o->GetQuad(quad, -1);
    const int order[6] = {0, 1, 3, 3, 1, 2};
    // u starts at 0.25 + 0.5 = 0.75 and spans 0.125 * 2 = 0.25, up to 1.0. v starts at 0.5 + 0.25
    // = 0.75 and spans 0.25 * 3 = 0.75, up to 1.5, so the result may pass 1 and is not clamped.
    const vec2 uv[4] = {{0.75f, 0.75f}, {1.0f, 0.75f}, {1.0f, 1.5f}, {0.75f, 1.5f}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(v[i].x, quad[order[i]].x) << i;
        EXPECT_EQ(v[i].y, quad[order[i]].y) << i;
        EXPECT_FLOAT_EQ(v[i].u, uv[order[i]].x) << i;
        EXPECT_FLOAT_EQ(v[i].v, uv[order[i]].y) << i;
        EXPECT_EQ(v[i].z, 0.0f);
    }
    EXPECT_EQ(Batch().GetRun(0).m_pTexture, texture);
}

TEST_F(Object, ColourTakesTheMaskedBitsFromTheObject) {
    MakeStrip("walk", 1);
    m_pScene->SetColor(0x80102030u);
    struct sCase {
        uint32_t mask;
        uint32_t want;
    };
    // Each bit set in the mask comes from the object's colour and each clear bit from the scene's.
    // With 0x00FFFFFF the object gives AABBCC and the scene the alpha 80.
    const sCase cases[] = {
        {0x00000000u, 0x80102030u}, // the default: the scene's colour alone
        {0x00FFFFFFu, 0x80AABBCCu}, // own colour, the scene's alpha
        {0xFF000000u, 0xFF102030u},
        {0xFFFFFFFFu, 0xFFAABBCCu},
    };
    for (const sCase& c : cases) {
        cObject* o = Add<cObject>();
        o->AddAnimation("a", "walk");
        o->StartAnimation("a", ANIMATION_STOPPED);
        o->SetColor(0xFFAABBCCu, c.mask);
        EXPECT_EQ(o->GetColor(), c.want) << std::hex << c.mask;
        Batch().Clear();
        o->Draw();
        ASSERT_EQ(Batch().GetVertexCount(), 6);
        EXPECT_EQ(Batch().GetVertices()[0].color, c.want);
    }
}

TEST_F(Object, HighlightFlushesAnAdditivePassAndRestoresTheLayersBlend) {
    MakeStrip("walk", 1);
    ASSERT_NE(qim::g_pRender, nullptr);
    qim::cRender& render = *qim::g_pRender;
    // The two layers want opposite states: after the draw, blending must be off for layer 0 and on
    // with ordinary alpha blending for layer 9. An additive state left behind would change
    // whatever is drawn next.
    for (int layer : {0, 9}) {
        cObject* o = Add<cObject>();
        m_pScene->SetObjectLayer(o, layer);
        o->AddAnimation("a", "walk");
        o->StartAnimation("a", ANIMATION_STOPPED);
        o->SetHighlight(2.0f);
        Batch().Clear();
        o->Draw();
        // Both passes went out and the batch was emptied after each.
        EXPECT_EQ(Batch().GetVertexCount(), 0);
        EXPECT_EQ(render.IsBlendEnabled(), layer != 0);
        if (layer != 0) {
            EXPECT_EQ(render.GetSrcBlend(), plat::BLEND_SRCALPHA);
            EXPECT_EQ(render.GetDestBlend(), plat::BLEND_INVSRCALPHA);
        }
        EXPECT_FALSE(render.IsAlphaTestEnabled());
    }
}

TEST_F(Object, ChildrenFollowTheirObjectInTheEditorOnly) {
    cObject* o = Add<cObject>(7);
    cNode* a = Add<cNode>();
    cNode* b = Add<cNode>();
    a->SetPosition(10.0f, 10.0f);
    b->SetPosition(-5.0f, 3.0f);
    o->AttachChild(a);
    o->AttachChild(b);
    EXPECT_EQ(a->GetParent(), o);
    // Attaching copies the parent's data number to the child; the node was never given 7 itself.
    EXPECT_EQ(a->GetData(), 7);
    ASSERT_EQ(o->GetChildren().size(), 2u);

    o->MoveBy(1.0f, 1.0f); // play mode: the object alone
    EXPECT_EQ(a->GetPosition().x, 10.0f);

    m_pScene->m_bEditor = true;
    // Children move by the same step as their object and are not placed relative to it: (10, 10)
    // becomes (20, 5) and (-5, 3) becomes (5, -2). The earlier move in play mode counts for the
    // object alone, which is why it ends at x = 11.
    o->MoveBy(10.0f, -5.0f);
    EXPECT_EQ(o->GetPosition().x, 11.0f);
    EXPECT_EQ(o->GetPosition().y, -4.0f);
    EXPECT_EQ(a->GetPosition().x, 20.0f);
    EXPECT_EQ(a->GetPosition().y, 5.0f);
    EXPECT_EQ(b->GetPosition().x, 5.0f);
    EXPECT_EQ(b->GetPosition().y, -2.0f);
}

TEST_F(Object, ParentsAndNodesNeverPointAtEachOtherOneSided) {
    cObject* first = Add<cObject>(1);
    cObject* second = Add<cObject>(2);
    cNode* node = Add<cNode>();

    // A node that is not a child still loses its parent; its data stays.
    first->AttachChild(node);
    // The call goes to an object that is not the node's parent, and it still has to clear both
    // ends of the link: the node's parent and the entry in the real parent's list.
    second->DetachChild(node);
    EXPECT_EQ(node->GetParent(), nullptr);
    EXPECT_TRUE(first->GetChildren().empty());
    EXPECT_EQ(node->GetData(), 1);

    // Attaching twice lists it once; attaching elsewhere moves it.
    first->AttachChild(node);
    first->AttachChild(node);
    EXPECT_EQ(first->GetChildren().size(), 1u);
    // No detach is needed first: attaching to a new parent takes the node off the old one's list,
    // so it is listed in one place.
    second->AttachChild(node);
    EXPECT_TRUE(first->GetChildren().empty());
    EXPECT_EQ(node->GetParent(), second);
    second->DetachAllChildren();
    EXPECT_EQ(node->GetParent(), nullptr);
    EXPECT_TRUE(second->GetChildren().empty());

    // Deleting either side leaves the other clean (objects outside a scene).
    {
        std::unique_ptr<cObject> parent(new cObject(m_pScene));
        std::unique_ptr<cNode> child(new cNode(m_pScene));
        parent->AttachChild(child.get());
        // The parent goes first here, and the child must not be left with a pointer to the freed
        // object.
        parent.reset();
        EXPECT_EQ(child->GetParent(), nullptr);
    }
    {
        std::unique_ptr<cObject> parent(new cObject(m_pScene));
        std::unique_ptr<cNode> child(new cNode(m_pScene));
        parent->AttachChild(child.get());
        // The other order: the dying child has to take itself off the parent's list, or the parent
        // would keep a dangling entry.
        child.reset();
        EXPECT_TRUE(parent->GetChildren().empty());
    }
}

TEST_F(Object, SetStateAsksTheObjectFirst) {
    struct sCase {
        int answer;
        int to;
        int want;        // the state afterwards
        size_t messages; // 5100 sent
    };
    // The message goes out before the state is stored, and an answer other than 0 keeps the old
    // state. The vetoed case therefore still counts one message, while setting the current state
    // sends none.
    const sCase cases[] = {
        {0, 3, 3, 1},
        {1, 3, -1, 1},  // vetoed
        {0, -1, -1, 0}, // the same state: no message
    };
    for (const sCase& c : cases) {
        cRecordingObject* o = Add<cRecordingObject>();
        o->m_iAnswer = c.answer;
        EXPECT_EQ(o->GetState(), -1);
        o->SetState(c.to);
        EXPECT_EQ(o->GetState(), c.want);
        ASSERT_EQ(o->m_vMessages.size(), c.messages);
        if (c.messages) {
            EXPECT_EQ(o->m_vMessages[0].first, OBJECT_MSG_STATE_CHANGED);
            // Both states travel in one number, the old one times 1000 plus the new one: from -1
            // to 3 this is -997.
            EXPECT_EQ(o->m_vMessages[0].second, -1 * 1000 + c.to); // {old, new}
        }
    }
}

TEST_F(Object, TheRecordGoesThroughTheStreamBitForBit) {
    // Layer 3, kind "simple=x", at (100, 200), angle 0, scale 1, 1.
    ObjectRecord record;
    record.m_iLayer = 3;
    record.m_sKind = "simple=x";
    record.m_fX = 100.0f;
    record.m_fY = 200.0f;
    qim::cByteStream bytes;
    record.Write(bytes);
    // Numbers are little-endian: the layer takes four bytes, and each text has a two-byte length
    // in front and no terminator, so "simple=x" begins with 08 00. The five floats end the record;
    // 100 is 00 00 c8 42 and 1 is 00 00 80 3f.
    const std::vector<uint8_t> want = {0x03, 0,    0, 0, 0, 0, 0x08, 0, 's',  'i',  'm',  'p',  'l',  'e',
                                       '=',  'x',  0, 0, 0, 0, 0,    0, 0,    0,    0xc8, 0x42, 0,    0,
                                       0x48, 0x43, 0, 0, 0, 0, 0,    0, 0x80, 0x3f, 0,    0,    0x80, 0x3f};
    EXPECT_EQ(bytes.GetData(), want);

    // Odd floats come back with their bits: -0, a denormal, a NaN payload.
    uint32_t nanBits = 0x7FC01234u;
    float nan;
    std::memcpy(&nan, &nanBits, 4);
    cObject* source = Add<cObject>();
    m_pScene->SetObjectLayer(source, 6);
    source->SetName("name");
    source->SetKind("kind");
    source->SetTag("tag");
    source->SetData(-42);
    source->SetPosition(-0.0f, 1e-40f);
    source->SetAngle(nan);
    source->SetScale(3.25f, -1.5f);
    qim::cByteStream stream;
    ASSERT_TRUE(source->Save(stream));
    // 34 bytes are there whatever the texts hold: 4 for the layer, 3 * 2 for the text lengths, 4
    // for the data and 5 * 4 for the floats. "name", "kind" and "tag" add 11.
    EXPECT_EQ(stream.GetSize(), 34u + 4u + 4u + 3u);

    cObject* copy = Add<cObject>();
    ASSERT_TRUE(copy->Load(stream, 301));
    qim::cByteStream again;
    copy->Save(again);
    // Comparing the bytes of a second save covers every field at once, including the NaN angle,
    // which would not equal itself as a float.
    EXPECT_EQ(again.GetData(), stream.GetData());
    EXPECT_EQ(copy->GetLayer(), 6);
    EXPECT_EQ(copy->GetName(), "name");
    EXPECT_EQ(copy->GetKind(), "kind");
    EXPECT_EQ(copy->GetTag(), "tag");
    EXPECT_EQ(copy->GetData(), -42);
    // -0 compares equal to 0, so the sign has to be asked for by itself.
    EXPECT_TRUE(std::signbit(copy->GetPosition().x));
    uint32_t angleBits;
    const float angle = copy->GetAngle();
    std::memcpy(&angleBits, &angle, 4);
    EXPECT_EQ(angleBits, nanBits);
}

TEST_F(Object, LoadPutsTheObjectInTheRecordsLayerAndSetsTheKindLast) {
    struct sCase {
        int layer;
        int want;
    };
    // Layers outside 0 to 9 are clamped to the nearest end: 12 goes to 9 and -3 to 0.
    for (const sCase c : {sCase{4, 4}, sCase{12, 9}, sCase{-3, 0}}) {
        ObjectRecord record;
        record.m_iLayer = c.layer;
        record.m_sName = "n";
        record.m_sKind = "k";
        record.m_sTag = "t";
        record.m_iData = 5;
        qim::cByteStream stream;
        record.Write(stream);
        cRecordingObject* o = Add<cRecordingObject>();
        ASSERT_TRUE(o->Load(stream, 300));
        EXPECT_EQ(o->GetLayer(), c.want);
        const ObjectList& list = m_pScene->GetLayer(c.want);
        // The layer number alone is not enough; the object must also be in the scene's list for
        // that layer.
        EXPECT_NE(std::find(list.begin(), list.end(), o), list.end()) << c.layer;
        // What the object noted when its kind was set: name, tag and data were already in place by
        // then. Code that reacts to the kind can rely on these three, so the kind has to stay
        // behind them in Load.
        EXPECT_EQ(o->m_sSeenAtKind, "n|t|5");
    }

    // A stream that ends early reads zeros: layer 0, empty texts, scale 0.
    qim::cByteStream truncated;
    // Just the four bytes of the layer are written. Load still succeeds, and the scale comes out
    // as 0, not the usual 1.
    truncated.WriteInt(2);
    cObject* o = Add<cObject>();
    ASSERT_TRUE(o->Load(truncated, 301));
    EXPECT_EQ(o->GetLayer(), 2);
    EXPECT_EQ(o->GetName(), "");
    EXPECT_EQ(o->GetScale().x, 0.0f);
}

TEST_F(Object, HotPointsAndTheDebugMarks) {
    cTextureInfoExPtr record = MakeStrip("marked", 1, 40, 20);
    // The first and third points share an id, so one lookup has to return several points.
    const uint32_t ids[] = {0xFFFF0000u, 0xFF00FF00u, 0xFFFF0000u};
    const vec2 points[] = {{1, 2}, {3, 4}, {-5, -6}};
    record->SetPoints(ids, points, 3);
    cObject* o = Add<cObject>();
    o->SetPosition(100.0f, 50.0f);
    EXPECT_TRUE(o->GetHotPoints(0xFFFF0000u).empty()); // no set yet
    o->AddAnimation("m", "marked");
    o->StartAnimation("m", ANIMATION_STOPPED);

    EXPECT_TRUE(o->HasHotPoint(0xFF00FF00u));
    EXPECT_FALSE(o->HasHotPoint(0xFF0000FFu));
    const std::vector<vec2> red = o->GetHotPoints(0xFFFF0000u);
    // Points are offsets from the object's position and come back in the record's order: (1, 2)
    // gives (101, 52) and (-5, -6) gives (95, 44).
    ASSERT_EQ(red.size(), 2u);
    EXPECT_EQ(red[0].x, 101.0f);
    EXPECT_EQ(red[1].y, 44.0f);

    // An outline one unit wide (16 triangles, no centre), then a square per point.
    Batch().Clear();
    o->DrawDebug();
    // The outline's 16 triangles take 48 vertices, so the squares begin at 48, 54 and 60, in the
    // record's order and each in the colour of its point's id.
    ASSERT_EQ(Batch().GetVertexCount(), 48 + 3 * 6);
    const qim::cVertex* v = Batch().GetVertices();
    EXPECT_EQ(v[0].color, 0xFF000080u);
    EXPECT_EQ(v[48].color, 0xFFFF0000u);
    EXPECT_EQ(v[54].color, 0xFF00FF00u);
    float minX = 1e9f;
    for (int i = 48; i < 54; ++i)
        minX = std::min(minX, v[i].x);
    EXPECT_EQ(minX, 97.0f); // 8 by 8 around (101, 52)
    EXPECT_EQ(Batch().GetRun(0).m_pTexture, nullptr);
}

} // namespace
