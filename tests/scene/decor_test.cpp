// Scenery objects: every decor kind text, the motion of each kind tick by tick,
// the swaying quad, the flyer's flights and its anchor, and particle decor
// switched by its state. The shared generator answers what each test gives.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "scene/decor.h"
#include "scene/particle_effect.h"
#include "tests/scene/effects_fixture.h"
#include "tests/support/object_fixture.h"

namespace {

using qim::vec2;

// Drives single scenery objects by hand and checks their state, corners and vertices against
// worked numbers. The fixtures make small sprite strips, and helpers create an object, give it its
// data or tag, and then its kind text, which sets it up. Tests queue the generator's answers in
// m_Services before the call that will draw them, so the order of queueing has to follow the order
// of drawing. Motion advances through Update, one thirtieth of a second a call, while particle
// decor takes its frame time through UpdateFrame.
const float kTick = 1.0f / 30.0f;

class Decor : public qim_test::cObjectFixture {
protected:
    Decor() {
        // 32 x 16 frames with the pivot in the middle; "strip4" has four.
        MakeStrip("airport", 1);
        // A name containing the separator, to show that the simple kind doesn't split its text.
        MakeStrip("a;b", 1);
        MakeStrip("strip4", 4);
        MakeStrip("variant_a", 2);
        MakeStrip("variant_b", 3);
        MakeStrip("tree", 1, 32.0f, 64.0f);
    }

    cDecor* MakeDecor(const std::string& kind, int data = 0) {
        cDecor* decor = Add<cDecor>();
        // The data has to be there before the kind, whose set-up reads it: a data value of 2
        // overrides the scale written in a rotate text.
        decor->SetData(data);
        decor->SetKind(kind);
        return decor;
    }
    static void Ticks(cObject* object, int n) {
        for (int i = 0; i < n; ++i)
            object->Update();
    }

    effects_test::cEffectServices m_Services;
};

TEST_F(Decor, SpecsSetUpTheirKinds) {
    struct sCase {
        const char* m_pKind;
        int m_iDecorKind;
        const char* m_pAnimation;
        int m_iMode;
    };
    const sCase cases[] = {
        {"simple=airport", DECOR_SIMPLE, "main", ANIMATION_STOPPED},
        {"simple=a;b", DECOR_SIMPLE, "main", ANIMATION_STOPPED}, // the whole rest is the sprite
        {"anim=strip4", DECOR_ANIM, "main", ANIMATION_LOOP},
        {"fade=strip4;0.5", DECOR_FADE, "main", ANIMATION_LOOP},
        {"offset=strip4;0.01;0.02", DECOR_OFFSET, "main", ANIMATION_STOPPED},
        {"tree=tree;-0.1;0.1;0.2", DECOR_TREE, "main", ANIMATION_STOPPED},
        {"snowman=tree;-0.1;0.1;0.2", DECOR_SNOWMAN, "main", ANIMATION_STOPPED},
        {"wave=strip4;1;2;3;4;5;6", DECOR_WAVE, "main", ANIMATION_LOOP},
        {"rotate=strip4;3.14", DECOR_ROTATE, "main", ANIMATION_ONCE},
        {"rand=variant_a;100", DECOR_RAND, "rand0", ANIMATION_ONCE},
        {"bogus=strip4", DECOR_NONE, "", ANIMATION_STOPPED},
        {"no equals sign", DECOR_NONE, "", ANIMATION_STOPPED},
    };
    for (const sCase& c : cases) {
        cDecor* decor = MakeDecor(c.m_pKind);
        EXPECT_EQ(decor->GetKind(), c.m_pKind);
        EXPECT_EQ(decor->GetDecorKind(), c.m_iDecorKind) << c.m_pKind;
        EXPECT_EQ(decor->GetAnimationName(), c.m_pAnimation) << c.m_pKind;
        EXPECT_EQ(decor->GetPlayMode(), c.m_iMode) << c.m_pKind;
        EXPECT_EQ(decor->GetFrame(), 0) << c.m_pKind;
        // A sprite is attached exactly when the kind is known.
        EXPECT_EQ(decor->GetAnimationSet() != nullptr, c.m_iDecorKind != DECOR_NONE) << c.m_pKind;
    }
    // An unknown kind draws nothing.
    cDecor* bogus = MakeDecor("bogus=strip4");
    Batch().Clear();
    bogus->Draw();
    EXPECT_EQ(Batch().GetVertexCount(), 0);

    cDecor* fade = MakeDecor("fade=strip4;0.5");
    EXPECT_EQ(fade->GetFadeTime(), 0.5f);
    cDecor* offset = MakeDecor("offset=strip4;0.01;0.02");
    EXPECT_FLOAT_EQ(offset->GetScrollSpeed().y, 0.02f);

    cDecor* rotate = MakeDecor("rotate=strip4;3.14;0.5", 2);
    EXPECT_EQ(rotate->GetScale().x, 0.5f);
    EXPECT_EQ(rotate->GetSourceScale().x, 2.0f); // the data wins
    // A fourth field gives the vertical scale separately; without it one number serves as the
    // scale.
    cDecor* scaled = MakeDecor("rotate=strip4;1;0.5;0.25");
    EXPECT_EQ(scaled->GetSourceScale().y, 0.25f);
}

TEST_F(Decor, AnAnimationStartsAtARandomFrameTheLastOneTwiceAsLikely) {
    // The answer is the top of the range asked for. With four frames the draw runs over 0 to 4,
    // five answers, and both 3 and 4 land on frame 3.
    m_Services.m_Next = {4};
    cDecor* decor = MakeDecor("anim=strip4;random");
    ASSERT_EQ(m_Services.m_vAsked.size(), 1u);
    EXPECT_EQ(m_Services.m_vAsked[0].first, 0);
    EXPECT_EQ(m_Services.m_vAsked[0].second, 4); // 0 to the frame count
    EXPECT_EQ(decor->GetFrame(), 3);             // clamped to the last frame
    EXPECT_EQ(decor->GetPlayMode(), ANIMATION_LOOP);
    m_Services.m_Next = {1};
    EXPECT_EQ(MakeDecor("anim=strip4;random")->GetFrame(), 1);

    // It loops without cross-fade or end message: 10 frames a second.
    Ticks(decor, 3);
    // Three ticks are 0.1 s, one frame at 10 a second, so the last frame wraps round to the first.
    EXPECT_EQ(decor->GetFrame(), 0);
    EXPECT_EQ(decor->GetFadeTimer(), 0.0f);
}

TEST_F(Decor, RandomVariantsByWeight) {
    // Variants start at 0 and 30: 29.99... plays the first, 30.0... the second.
    m_Services.m_Next = {9830};
    cDecor* decor = MakeDecor("rand=variant_a;30;variant_b;70");
    // Each variant's start is the sum of the weights before it: 0, then 30. The last weight, 70,
    // adds no further start.
    ASSERT_EQ(decor->GetVariantStarts().size(), 2u);
    EXPECT_EQ(decor->GetVariantStarts()[1], 30.0f);
    EXPECT_EQ(decor->GetAnimationName(), "rand0");
    // One more than the answer above is enough to cross the start at 30.
    m_Services.m_Next = {9831};
    EXPECT_EQ(MakeDecor("rand=variant_a;30;variant_b;70")->GetAnimationName(), "rand1");

    // The variant ends (2 frames at 10 per second) and the next is drawn.
    m_Services.NextFraction(0.9f);
    // Six ticks are 0.2 s, the length of the two frames. The draw happens inside these ticks,
    // which is why its answer is queued first; 0.9 gives 90, past the start at 30.
    Ticks(decor, 6);
    EXPECT_EQ(decor->GetAnimationName(), "rand1");
    EXPECT_EQ(decor->GetPlayMode(), ANIMATION_ONCE);
}

TEST_F(Decor, OffsetTreeWaveAndRotateStepByTheTick) {
    cDecor* lava = MakeDecor("offset=strip4;0.01;0.01");
    Ticks(lava, 3);
    EXPECT_NEAR(lava->GetSourceOffset().x, 0.03f / 30.0f, 1e-7f);
    // Placed just short of the limit: a tick adds 0.01 / 30, about 0.00033, which carries it past
    // 100.
    lava->SetSourceOffset(vec2{99.9999f, 0.0f});
    Ticks(lava, 1);
    EXPECT_EQ(lava->GetSourceOffset().x, 0.0f); // at 100 it starts again

    // 0.2 a second: from 0 to 1 in 5 s, back in another 5.
    m_Services.NextFraction(0.0f);
    cDecor* tree = MakeDecor("tree=tree;-0.1;0.1;0.2");
    EXPECT_EQ(tree->GetSwayAngle(), -0.1f);
    // 75 ticks of 0.2 / 30 make half a phase, and half way from -0.1 to 0.1 is angle 0.
    Ticks(tree, 75);
    EXPECT_NEAR(tree->GetSwayPhase(), 0.5f, 1e-4f);
    EXPECT_NEAR(tree->GetSwayAngle(), 0.0f, 1e-4f);
    // On paper 75 more ticks reach 1; the extra one makes up for rounding in the summed steps. The
    // phase is then held at exactly 1 and the speed changes sign.
    Ticks(tree, 76);
    EXPECT_EQ(tree->GetSwayPhase(), 1.0f);
    EXPECT_EQ(tree->GetSwayAngle(), 0.1f);
    EXPECT_LT(tree->GetSwaySpeed(), 0.0f);
    Ticks(tree, 150);
    EXPECT_NEAR(tree->GetSwayPhase(), 0.0f, 1e-3f);

    // One starting phase for each of the three waves, in order, as a fraction of a full turn.
    for (float f : {0.0f, 0.25f, 0.5f})
        m_Services.NextFraction(f);
    // After the sprite come three pairs of speed and size: 3 and 2 move the corners up and down,
    // 1.5 and 4 sideways, 6 and 0.2 rock the angle.
    cDecor* wave = MakeDecor("wave=strip4;3;2;1.5;4;6;0.2");
    EXPECT_EQ(wave->GetWave(1).m_fPhase, 0.25f * 6.2831855f);
    Ticks(wave, 1);
    // The third wave starts at half a turn and has advanced by one tick of its speed, 6 / 30 =
    // 0.2.
    const float phase3 = 0.5f * 6.2831855f + 6.0f / 30.0f;
    EXPECT_FLOAT_EQ(wave->GetAngle(), std::cos(phase3) * 0.2f);
    // The corners bob by the first two waves.
    vec2 quad[4];
    wave->GetQuad(quad, -1);
    const float dx = std::cos(wave->GetWave(1).m_fPhase) * 4.0f;
    const float dy = std::sin(wave->GetWave(0).m_fPhase) * 2.0f;
    vec2 plain[4];
    // Naming the base class skips the decor's own version and gives the corners without the
    // bobbing, so the difference is the waves alone.
    wave->cObject::GetQuad(plain, -1);
    EXPECT_FLOAT_EQ(quad[2].x, plain[2].x + dx);
    EXPECT_FLOAT_EQ(quad[2].y, plain[2].y + dy);

    m_Services.NextFraction(0.0f);
    cDecor* wheel = MakeDecor("rotate=strip4;3.14");
    EXPECT_EQ(wheel->GetAngle(), 0.0f);
    Ticks(wheel, 30);
    EXPECT_NEAR(wheel->GetAngle(), 3.14f, 1e-4f);
}

TEST_F(Decor, TheSwayKeepsTheFootAndTurnsTheTop) {
    m_Services.NextFraction(0.0f);
    // The angle goes from 0 to 0.5 at one phase a second; the queued 0 starts it upright.
    cDecor* tree = MakeDecor("tree=tree;0;0.5;1");
    // The pivot is the middle of the 32 x 64 frame, so the left edge is 100 - 16 and the lower
    // edge 100 - 32.
    tree->SetPosition(100.0f, 100.0f); // the frame (84, 68, 32, 64)
    Batch().Clear();
    tree->Draw();
    ASSERT_EQ(Batch().GetVertexCount(), 6);
    // Corners 0, 1, 3, 3, 1, 2: at angle 0 the frame's rectangle.
    const qim::cVertex* v = Batch().GetVertices();
    const float flat[6][2] = {{84, 68}, {116, 68}, {84, 132}, {84, 132}, {116, 68}, {116, 132}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(v[i].x, flat[i][0]) << i;
        EXPECT_FLOAT_EQ(v[i].y, flat[i][1]) << i;
    }
    // v grows upwards with y: 0 along the foot and 0.25 along the top.
    EXPECT_EQ(v[0].v, 0.0f);
    EXPECT_EQ(v[5].v, 0.25f);

    Ticks(tree, 15); // phase 0.5: a quarter radian
    // v was taken before this clear and is read again below, so the batch has to keep its vertices
    // in the same place.
    Batch().Clear();
    tree->Draw();
    const float a = 0.25f, c = std::cos(a), s = std::sin(a);
    // The foot's corners stay where they were at angle 0; only the top moves.
    EXPECT_FLOAT_EQ(v[0].x, 84.0f);
    EXPECT_FLOAT_EQ(v[1].y, 68.0f);
    // The top corners turn about (100, 100).
    EXPECT_NEAR(v[5].x, 100.0f + 16.0f * c - 32.0f * s, 1e-4f);
    EXPECT_NEAR(v[5].y, 100.0f + 16.0f * s + 32.0f * c, 1e-4f);
    EXPECT_NEAR(v[2].x, 100.0f - 16.0f * c - 32.0f * s, 1e-4f);

    // The snowman breathes: at phase 0 it is 1/30 shorter.
    m_Services.NextFraction(0.0f);
    // Both angles are 0, so the change in height is seen without any sway: the top comes to 68 +
    // 61.87 = 129.87 in place of 132.
    cDecor* snowman = MakeDecor("snowman=tree;0;0;1");
    snowman->SetPosition(100.0f, 100.0f);
    Batch().Clear();
    snowman->Draw();
    EXPECT_NEAR(Batch().GetVertices()[5].y, 68.0f + 64.0f * (1.0f - 1.0f / 30.0f), 1e-4f);
}

// Adds the flyer's strips to those of Decor, whose constructor runs first: a bird of 40 x 20 and a
// shadow of 30 x 10.
class FlyDecor : public Decor {
protected:
    FlyDecor() {
        // Too slow to end within a test, so that no 5101 draws a number.
        MakeStrip("bird01_idle", 2, 40.0f, 20.0f, 0.001f);
        MakeStrip("bird01_action", 2, 40.0f, 20.0f, 0.001f);
        MakeStrip("bird01_sh", 1, 30.0f, 10.0f);
    }
    cFlyDecor* MakeBird(const std::string& tag = "") {
        cFlyDecor* bird = Add<cFlyDecor>();
        // The tag is set before the kind, which falls back to the built-in tag if it finds none.
        bird->SetTag(tag);
        bird->SetKind("bird01_idle;bird01_action;bird01_sh;100");
        return bird;
    }
};

TEST_F(FlyDecor, AnUntaggedBirdOfTheDataSetTakesItsBuiltInTag) {
    cFlyDecor* bird = MakeBird();
    EXPECT_EQ(bird->GetWaitMin(), 0.0f);
    EXPECT_EQ(bird->GetWaitMax(), 5.0f);
    EXPECT_EQ(bird->GetSpeed(), 50.0f);
    EXPECT_EQ(bird->GetFlightHeight(), 100.0f);
    EXPECT_EQ(bird->GetAnimationName(), "rand0");
    EXPECT_EQ(bird->GetShadow().m_Animation.m_iMode, ANIMATION_LOOP);
    // The tag's fields are the shortest wait, the longest wait and the speed, so the built-in
    // values above correspond to 0, 5 and 50.
    cFlyDecor* tagged = MakeBird("1;2;3");
    EXPECT_EQ(tagged->GetWaitMin(), 1.0f);
    EXPECT_EQ(tagged->GetSpeed(), 3.0f);
}

TEST_F(FlyDecor, FliesAcrossWaitsAndFliesAgain) {
    cFlyDecor* bird = MakeBird();
    // Height 0.5 of the level, a quarter of the way at the start.
    m_Services.NextFraction(0.5f);
    m_Services.NextFraction(0.25f);
    // The first update only starts the flight, drawing the height and then how far along the route
    // to begin.
    bird->Update();
    ASSERT_EQ(bird->GetFlyState(), cFlyDecor::FLY_FLYING);
    EXPECT_EQ(bird->GetRouteStart().x, -60.0f);
    EXPECT_EQ(bird->GetRouteEnd().x, 1366.0f + 60.0f);
    EXPECT_EQ(bird->GetRouteStart().y, 384.0f);
    const float length = 1366.0f + 120.0f;
    // The timer counts distance, not seconds: the route runs from 60 before the left edge to 60
    // past the right, 1486 in all, and a quarter of it is 371.5.
    EXPECT_EQ(bird->GetTimer(), 0.25f * length);
    // The bird still stands at the start of the route; the next update moves it to -60 + 371.5 +
    // 50 / 30, about 313.2.
    EXPECT_EQ(bird->GetPosition().x, -60.0f);

    bird->Update();
    EXPECT_NEAR(bird->GetPosition().x, -60.0f + 0.25f * length + 50.0f / 30.0f, 1e-3f);
    // Drawn while flying: the shadow 100 below, then the bird.
    Batch().Clear();
    bird->Draw();
    ASSERT_EQ(Batch().GetVertexCount(), 12);
    // The shadow is drawn first, so vertex 0 is its lower corner: 384 less the height of 100, less
    // half of its 10, is 279.
    EXPECT_EQ(Batch().GetVertices()[0].y, std::floor(384.0f - 100.0f - 5.0f));

    // At 50 a second the rest of the way takes under 23 s.
    m_Services.NextFraction(0.5f); // the wait: 2.5 s
    int ticks = 0;
    // The remaining 1114.5 at 50 / 30 a tick takes about 669 ticks. The limit of 2000 turns a bird
    // that never lands into a failure instead of an endless loop.
    while (bird->GetFlyState() == cFlyDecor::FLY_FLYING && ticks < 2000) {
        bird->Update();
        ++ticks;
    }
    ASSERT_EQ(bird->GetFlyState(), cFlyDecor::FLY_WAITING);
    // The tolerance is one tick's travel, since the flight can end only on a whole tick.
    EXPECT_NEAR(ticks * 50.0f / 30.0f, 0.75f * length, 50.0f / 30.0f + 1e-2f);
    EXPECT_EQ(bird->GetWaitTime(), 2.5f);
    Batch().Clear();
    bird->Draw();
    EXPECT_EQ(Batch().GetVertexCount(), 0); // not drawn while waiting

    // Only one number is queued: later flights draw a height but begin at the start of the route,
    // as the zero timer below shows.
    m_Services.NextFraction(0.1f); // the next flight's height
    ticks = 0;
    while (bird->GetFlyState() == cFlyDecor::FLY_WAITING && ticks < 1000) {
        bird->Update();
        ++ticks;
    }
    // A wait of 2.5 s at 30 ticks a second.
    EXPECT_NEAR(ticks, 75, 1);
    EXPECT_EQ(bird->GetTimer(), 0.0f);
    EXPECT_NEAR(bird->GetRouteStart().y, 0.1f * 768.0f, 0.1f);
    EXPECT_EQ(bird->GetPosition().x, -60.0f);
}

TEST_F(FlyDecor, TheEditorPlacesAndShowsTheAnchorWhichTheRecordKeeps) {
    cFlyDecor* bird = MakeBird();
    // Set with the editor off, so this is the bird's own position. In the editor the calls below
    // move the anchor instead, and GetPosition answers with it.
    bird->SetPosition(10.0f, 20.0f);
    m_pScene->m_bEditor = true;
    bird->SetPosition(500.0f, 600.0f);
    bird->MoveBy(5.0f, -5.0f);
    EXPECT_EQ(bird->GetAnchor().x, 505.0f);
    EXPECT_EQ(bird->GetPosition().y, 595.0f);
    // Sorting still goes by the bird's own position, not the anchor.
    EXPECT_EQ(bird->GetSortPoint().x, 10.0f);
    bird->Update(); // no flight in the editor
    EXPECT_EQ(bird->GetFlyState(), cFlyDecor::FLY_NEW);
    Batch().Clear();
    bird->Draw();
    ASSERT_EQ(Batch().GetVertexCount(), 12);
    // Vertices 0 to 5 are the shadow, so 6 is the bird's first corner, half of its 40 width left
    // of the anchor.
    EXPECT_NEAR(Batch().GetVertices()[6].x, 505.0f - 20.0f, 1e-4f);

    qim::cByteStream stream;
    bird->Save(stream);
    // Turned off before the copy is read back, so that GetPosition below shows the copy's own
    // position and not its anchor.
    m_pScene->m_bEditor = false;
    cFlyDecor* copy = Add<cFlyDecor>();
    stream.SetReadPos(0);
    copy->Load(stream, 301);
    EXPECT_EQ(copy->GetAnchor().x, 505.0f);
    EXPECT_EQ(copy->GetAnchor().y, 595.0f);
    EXPECT_EQ(copy->GetPosition().x, 10.0f);
    // The built-in tag is used but not stored in the object's tag, so the record stays untagged.
    EXPECT_EQ(copy->GetTag(), "");
    qim::cByteStream again;
    copy->Save(again);
    // Saving the copy must give the same bytes, which also covers fields not checked one by one
    // above.
    EXPECT_EQ(again.GetData(), stream.GetData());
}

TEST_F(Decor, ParticleDecorEmitsInStateOneAndStopsInStateTwo) {
    ParticleInfo smoke;
    smoke.m_fEmitRate = 20.0f;
    smoke.m_iCapacity = 50;
    // The look must be in the table before SetKind looks it up.
    m_Services.GetParticleInfos().Set("smoke", smoke);
    cParticlesDecor* decor = Add<cParticlesDecor>();
    // The rectangle is 40 wide without an effect and 100 once the kind has made one.
    EXPECT_EQ(decor->GetRect(-1).width, 40.0f);
    decor->SetTag("radius=12");
    decor->SetKind("smoke");
    ASSERT_NE(decor->GetEffect(), nullptr);
    EXPECT_EQ(decor->GetRect(-1).width, 100.0f);
    EXPECT_EQ(decor->GetEffect()->GetMainEmitter()->m_fRadius, 12.0f);

    decor->SetPosition(300.0f, 200.0f);
    // The update carries the object's position over to the emitter; 0.1 s at 20 a second is time
    // enough for two particles.
    decor->UpdateFrame(0.1f);
    EXPECT_EQ(decor->GetEffect()->GetMainEmitter()->m_Position.x, 300.0f);
    EXPECT_TRUE(decor->GetEffect()->HasLiveParticles());

    struct sStep {
        int m_iState;
        float m_fInterval;
    };
    // The same state twice applies it again.
    const sStep steps[] = {{2, 0.0f}, {1, 0.05f}, {1, 0.05f}, {2, 0.0f}, {2, 0.0f}, {7, 0.0f}};
    for (const sStep& s : steps) {
        if (s.m_iState == 1)
            decor->GetEffect()->GetMainEmitter()->m_fInterval = 9.0f; // shows the reapplication
        decor->SetState(s.m_iState);
        EXPECT_EQ(decor->GetEffect()->GetMainEmitter()->m_fInterval, s.m_fInterval) << s.m_iState;
    }
    // Four seconds without emission, in which the particles still alive run out.
    for (int i = 0; i < 120; ++i)
        decor->UpdateFrame(kTick);
    EXPECT_FALSE(decor->GetEffect()->HasLiveParticles());

    // An unknown info: an effect without systems.
    cParticlesDecor* nothing = Add<cParticlesDecor>();
    nothing->SetKind("no such info");
    // With no systems there is no emitter to move or switch, and both calls have to cope with
    // that.
    nothing->UpdateFrame(0.1f);
    nothing->SetState(1);
    EXPECT_TRUE(nothing->GetEffect()->IsEmpty());
}

} // namespace
