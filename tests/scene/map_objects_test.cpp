// The level map's objects tick by tick: a point opening and finishing, its
// hover and hint texts from a player document, its rings; the dotted path
// through the chain; the water; the destroyed places.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/text_dictionary.h"
#include "engine/texture.h"
#include "platform/gfx/gfx_values.h"
#include "scene/map_objects.h"
#include "tests/scene/effects_fixture.h"
#include "tests/support/object_fixture.h"

namespace {

using qim::vec2;

// A point that records its sounds and hints instead of playing and showing.
class cTestPoint : public cMapPoint {
public:
    explicit cTestPoint(cBaseWidget* owner) : cMapPoint(owner) {}
    ~cTestPoint() override { m_pHidden = nullptr; }
    std::vector<std::string> m_vSounds;
    std::vector<std::pair<std::string, vec2>> m_vHints;
    int* m_pHidden = nullptr;
    int m_iHides = 0;

protected:
    void PlaySound(const std::string& name) override { m_vSounds.push_back(name); }
    // The fixed handle 77 lets a test see that the point stores what it was given and later hides
    // that very popup.
    HintPopupHandle ShowHint(const std::string& text, const vec2& at) override {
        m_vHints.push_back({text, at});
        return 77;
    }
    // Only the handle given out by ShowHint counts, so hiding some other popup leaves m_iHides at
    // 0.
    void HideHint(HintPopupHandle popup) override {
        if (popup == 77)
            ++m_iHides;
    }
};

class MapObjects : public qim_test::cObjectFixture {
protected:
    // Art and texts are registered before the first point is made. The numbered arguments of the
    // replay texts must stay in the order in which the point fills them in.
    MapObjects() {
        for (const char* name : {"map_ready", "map_finished", "map_finished2", "map_star0", "map_star1", "map_star2",
                                 "map_star3", "map_pt", "destroyed_house"})
            MakeStrip(name, 2, 32.0f, 32.0f);
        effects_test::SolidTexture("map_select0", 8, 8, 0xFFFFFFFFu);
        effects_test::SolidTexture("map_select1", 8, 8, 0xFFFFFFFFu);
        qim::SetLocaleString("MapHintReady", "Level %i");
        qim::SetLocaleString("MapHintReplay", "Level %i, %i plays, %s %i, best %s %i, %i");
        qim::SetLocaleString("MapHintReplayNoTime", "Level %i, %i plays, %i, best %i, %i");
    }

    // The tag holds the name of the previous level's point and is empty for the first level; the
    // path is walked along these tags.
    cTestPoint* MakePoint(const std::string& name, const std::string& tag, float x, float y) {
        cTestPoint* point = Add<cTestPoint>();
        point->SetName(name);
        point->SetTag(tag);
        point->SetPosition(x, y);
        point->SetKind("");
        return point;
    }
    // Updates just this object and not the scene, so the tick counts in the tests are exact and
    // other objects stand still.
    static void Ticks(cObject* object, int n) {
        for (int i = 0; i < n; ++i)
            object->Update();
    }

    effects_test::cEffectServices m_Services;
};

// Ticks run at 30 to the second, so the sound is due at about tick 30 and the rings at 60. A
// locked point is half transparent and can't be hit; after the first tick it is open and can be
// hit, well before the sound.
TEST_F(MapObjects, AnOpenedPointPopsAfterASecondAndShowsItsRingsAfterTwo) {
    cTestPoint* point = MakePoint("600", "", 300.0f, 200.0f);
    EXPECT_EQ(point->GetLayer(), 6);
    point->SetState(cMapPoint::MAP_POINT_LOCKED);
    EXPECT_EQ(point->GetColor(), 0x80FFFFFFu);
    EXPECT_EQ(point->HitTest(vec2{300.0f, 200.0f}), 0);

    point->SetState(cMapPoint::MAP_POINT_OPENING);
    point->SetSelected(true);
    EXPECT_EQ(point->GetAnimationName(), "ready");
    EXPECT_EQ(point->GetColor(), 0x7FFFFFFFu); // fading in while the timer runs
    Ticks(point, 1);
    EXPECT_EQ(point->GetState(), cMapPoint::MAP_POINT_OPEN);
    EXPECT_EQ(point->HitTest(vec2{300.0f, 200.0f}), 1);
    int tick = 1;
    // The limit of 100 ends the loop if the sound never comes, and the size check below then fails
    // instead of the test hanging.
    while (point->m_vSounds.empty() && tick < 100) {
        point->Update();
        ++tick;
    }
    ASSERT_EQ(point->m_vSounds.size(), 1u);
    EXPECT_EQ(point->m_vSounds[0], "map_point_open");
    // One tick either way is allowed, as the timer is a sum of rounded fractions.
    EXPECT_NEAR(tick, 30, 1);
    EXPECT_EQ(point->GetColor(), 0xFFFFFFFFu);
    EXPECT_EQ(point->GetScale().x, 1.0f);
    Ticks(point, 3);
    EXPECT_GT(point->GetScale().x, 1.0f); // the pop
    // The rings come up from -2: visible after 60 ticks.
    EXPECT_LT(point->GetRingAlpha(), 0.0f);
    // Brings the total to 60 ticks whichever tick the sound came on: after 30, for example, 3 and
    // then 27 more.
    Ticks(point, 60 - tick - 3);
    EXPECT_LE(point->GetRingAlpha(), 0.0f + 1e-4f);
    Ticks(point, 2);
    EXPECT_GT(point->GetRingAlpha(), 0.0f);
    // It settles at its size: every tick ends at scale 1 again.
    Ticks(point, 120);
    for (int i = 0; i < 5; ++i) {
        point->Update();
        EXPECT_EQ(point->GetScale().x, 1.0f);
    }

    // Selected: two rings, then the point.
    Batch().Clear();
    point->Draw();
    // Three quads of 6 vertices each.
    EXPECT_EQ(Batch().GetVertexCount(), 18);
}

// Finishing starts with the point 40 away from its place and its stars at double size and
// invisible. The state moves on after a single tick, while the drop and the stars run on by
// themselves.
TEST_F(MapObjects, AFinishedPointDropsInAndItsStarsArrive) {
    cTestPoint* point = MakePoint("601", "600", 400.0f, 200.0f);
    point->SetState(cMapPoint::MAP_POINT_OPEN);
    point->SetStars(2);
    point->SetState(cMapPoint::MAP_POINT_FINISHING);
    EXPECT_EQ(point->GetAnimationName(), "finished2");
    EXPECT_EQ(point->GetDrawOffset().y, 40.0f);
    EXPECT_EQ(point->GetStarScale(), 2.0f);
    EXPECT_EQ(point->GetStarAlpha(), 0.0f);
    Ticks(point, 1);
    EXPECT_EQ(point->GetState(), cMapPoint::MAP_POINT_FINISHED);
    EXPECT_EQ(point->GetAnimationName(), "finished");

    // Falls, rebounds with 0.7 of its speed, and settles on its place.
    int rebounds = 0;
    for (int i = 0; i < 90; ++i) {
        const float before = point->GetBounceSpeed();
        point->Update();
        // A change from positive to negative speed is a rebound. The speed first gains one tick's
        // pull and then turns round with 0.7 of it: 5.0 before the tick becomes -0.7 * 5.3266667 =
        // -3.7286667. Only the first 40 ticks are examined, which leaves out the tiny movements
        // while it settles.
        if (point->GetBounceSpeed() < 0.0f && before > 0.0f && i < 40) {
            ++rebounds;
            EXPECT_NEAR(point->GetBounceSpeed(), -0.7f * (before + 0.32666668f), 1e-4f);
        }
        EXPECT_GE(point->GetDrawOffset().y, 0.0f);
    }
    EXPECT_GE(rebounds, 2);
    for (int i = 0; i < 5; ++i) {
        point->Update();
        EXPECT_EQ(point->GetDrawOffset().y, 0.0f);
    }
    EXPECT_EQ(point->GetStarScale(), 1.0f);
    EXPECT_EQ(point->GetStarAlpha(), 1.0f);

    // Its stars over it once finished.
    Batch().Clear();
    point->Draw();
    // Two quads: the stars are a single picture picked by their number, not one quad for each
    // star.
    EXPECT_EQ(Batch().GetVertexCount(), 12);
    point->SetSelected(true);
    EXPECT_EQ(point->GetAnimationName(), "finished2");
    point->SetSelected(false);
    EXPECT_EQ(point->GetAnimationName(), "finished");

    // The number is held between 0 and 3, which matches the four star pictures map_star0 to
    // map_star3.
    point->SetStars(7);
    EXPECT_EQ(point->GetStars(), 3);
    point->SetStars(-1);
    EXPECT_EQ(point->GetStars(), 0);
}

// The two run at different rates: the stars are fully visible after 15 ticks, half a second, but
// need 30 to shrink from 2 to 1. At tick 15 they are therefore still larger than their final size.
TEST_F(MapObjects, StarsGrowBackAndFadeInWithinTheirTimes) {
    cTestPoint* point = MakePoint("601", "", 0.0f, 0.0f);
    point->SetState(cMapPoint::MAP_POINT_FINISHING);
    Ticks(point, 15);
    EXPECT_NEAR(point->GetStarAlpha(), 1.0f, 1e-5f);
    EXPECT_GT(point->GetStarScale(), 1.0f);
    Ticks(point, 15);
    EXPECT_NEAR(point->GetStarScale(), 1.0f, 1e-5f);
}

TEST_F(MapObjects, HintsComeFromThePlayersData) {
    cTestPoint* point = MakePoint("605", "604", 0.0f, 0.0f);
    point->SetLevelNumber(6);
    // The player has no entry for this level yet, so the short text is used.
    EXPECT_EQ(point->GetHintText(), "Level 6");

    m_Services.SetPresent("/levels/605");
    m_Services.SetNumber("/levels/605/last_time", 125.5);
    m_Services.SetNumber("/levels/605/best_time", 75.9);
    m_Services.SetNumber("/levels/605/stars", 2);
    m_Services.SetNumber("/levels/605/best_score", 900);
    m_Services.SetNumber("/levels/605/last_score", 800);
    m_Services.SetNumber("/levels/605/passes", 3);
    // Times are cut to whole seconds, not rounded: 125.5 reads 2:05, and 75.9 reads 1:15 and not
    // 1:16. The last result comes before the best one.
    EXPECT_EQ(point->GetHintText(), "Level 6, 3 plays, 2:05 800, best 1:15 900, 200");
    // In relax mode the text without times is used, with the same scores and number of plays.
    m_Services.SetText("/game_mode", "relax");
    EXPECT_EQ(point->GetHintText(), "Level 6, 3 plays, 800, best 900, 200");

    cTestPoint* unnamed = MakePoint("", "", 0.0f, 0.0f);
    EXPECT_EQ(unnamed->GetHintText(), "");
}

TEST_F(MapObjects, HoverShowsTheHintAtTheCursorAndLightsThePointUp) {
    cTestPoint* point = MakePoint("600", "", 0.0f, 0.0f);
    point->SetLevelNumber(1);
    m_Services.m_Cursor = vec2{100.0f, 50.0f};
    point->OnMessage(OBJECT_MSG_HOVER_BEGIN, 0);
    ASSERT_EQ(point->m_vHints.size(), 1u);
    EXPECT_EQ(point->m_vHints[0].first, "Level 1");
    // The hint stands 25 to the right of the cursor and 25 further along y: 100 + 25 and 50 + 25.
    EXPECT_EQ(point->m_vHints[0].second.x, 125.0f);
    EXPECT_EQ(point->m_vHints[0].second.y, 75.0f);
    EXPECT_EQ(point->GetHintPopup(), 77);
    EXPECT_EQ(point->m_vSounds, std::vector<std::string>{"mouse_in"});
    point->OnMessage(OBJECT_MSG_HOVER_BEGIN, 0); // one hint at a time
    EXPECT_EQ(point->m_vHints.size(), 1u);
    // Ten ticks are enough for the highlight to reach its limit of 0.5, where its speed is set to
    // 0 so that it stays there.
    Ticks(point, 10);
    EXPECT_EQ(point->GetHighlight(), 0.5f);
    EXPECT_EQ(point->GetHighlightSpeed(), 0.0f);

    point->OnMessage(OBJECT_MSG_HOVER_END, 0);
    EXPECT_EQ(point->m_iHides, 1);
    // The handle is reset as well as the popup hidden; a handle left over would block the next
    // hint, since a point shows one at a time.
    EXPECT_EQ(point->GetHintPopup(), kNoHintPopup);
    Ticks(point, 10);
    EXPECT_EQ(point->GetHighlight(), 0.0f);
}

// Only the texture coordinates turn, around the middle of the picture; the corners on screen stay
// where they are. At a quarter turn the corner (0, 0) lies at (-0.5, -0.5) from the middle, moves
// to (0.5, -0.5) and so reads (1, 0).
TEST_F(MapObjects, TheRingTextureTurnsInsideAFixedRectangle) {
    cTestPoint* point = MakePoint("600", "", 0.0f, 0.0f);
    const qim::cTexturePtr ring = qim::FindTexture("map_select0");
    // At angles between the quarter turns the corners read outside 0 to 1, and clamping keeps the
    // picture from repeating there.
    EXPECT_EQ(ring->GetAddressMode(), plat::TADDRESS_CLAMP);
    struct sCase {
        float m_fAngle;
        float m_aUv[6][2];
    };
    const sCase cases[] = {
        {0.0f, {{0, 0}, {1, 0}, {0, 1}, {0, 1}, {1, 0}, {1, 1}}},
        {1.5707964f, {{1, 0}, {1, 1}, {0, 0}, {0, 0}, {1, 1}, {0, 1}}},
    };
    for (const sCase& c : cases) {
        Batch().Clear();
        point->DrawRotatedTexture(ring, qim::sRectF{10.0f, 20.0f, 64.0f, 32.0f}, c.m_fAngle, 0x80FFFFFFu);
        ASSERT_EQ(Batch().GetVertexCount(), 6);
        const qim::cVertex* v = Batch().GetVertices();
        const float corners[6][2] = {{10, 20}, {74, 20}, {10, 52}, {10, 52}, {74, 20}, {74, 52}};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(v[i].x, corners[i][0]);
            EXPECT_EQ(v[i].y, corners[i][1]);
            // Compared with a tolerance because the cosine of the rounded quarter turn isn't
            // exactly 0.
            EXPECT_NEAR(v[i].u, c.m_aUv[i][0], 1e-6f) << c.m_fAngle << " " << i;
            EXPECT_NEAR(v[i].v, c.m_aUv[i][1], 1e-6f) << c.m_fAngle << " " << i;
            EXPECT_EQ(v[i].color, 0x80FFFFFFu);
        }
    }
}

TEST_F(MapObjects, ThePathRunsThroughEveryPointFromTheFirstLevelToTheLast) {
    // Tags name the previous level: 600 <- 601 <- 602.
    MakePoint("600", "", 0.0f, 0.0f);
    MakePoint("601", "600", 100.0f, 50.0f);
    MakePoint("602", "601", 200.0f, 0.0f);
    cMapPath* path = Add<cMapPath>();
    path->SetKind("");
    EXPECT_EQ(FindLastMapPoint(*m_pScene)->GetName(), "602");
    ASSERT_EQ(WalkMapChain(*m_pScene).size(), 3u);
    path->BuildPath();
    const std::vector<vec2>& dots = path->GetDots();
    // Three points make two spans with five dots for each, so dot 5 falls on the middle point.
    ASSERT_EQ(dots.size(), 10u);
    EXPECT_NEAR(dots[0].x, 0.0f, 1e-4f);
    EXPECT_NEAR(dots[0].y, 0.0f, 1e-4f);
    EXPECT_NEAR(dots[5].x, 100.0f, 1e-4f);
    EXPECT_NEAR(dots[5].y, 50.0f, 1e-4f);
    for (size_t i = 1; i < dots.size(); ++i)
        EXPECT_GT(dots[i].x, dots[i - 1].x) << i;

    // Frame 0 of "map_pt" at every dot, pixel-snapped.
    Batch().Clear();
    path->Draw();
    EXPECT_EQ(Batch().GetVertexCount(), 60);
    // The frame is 32 wide and centred on its dot, hence 16 to the left, rounded down to a whole
    // pixel.
    EXPECT_EQ(Batch().GetVertices()[0].x, std::floor(dots[0].x - 16.0f));

    EXPECT_EQ(path->GetRect(-1).width, 100.0f);
    // The path can't be hit, even right on its first dot.
    EXPECT_EQ(path->HitTest(vec2{0.0f, 0.0f}), 0);
}

// No tag names 603, so the walk can start there as the last level. 601 and 602 name each other,
// and without a check for points already visited the walk would never end.
TEST_F(MapObjects, AChainThatLoopsIsWalkedOnce) {
    cTestPoint* a = MakePoint("601", "602", 0.0f, 0.0f);
    MakePoint("602", "601", 0.0f, 0.0f);
    MakePoint("603", "601", 0.0f, 0.0f);
    const std::vector<cObject*> chain = WalkMapChain(*m_pScene);
    ASSERT_EQ(chain.size(), 3u); // 603, 601, 602, then 601 again: stop
    EXPECT_EQ(chain[1], a);
    cMapPath* path = Add<cMapPath>();
    path->BuildPath();
    EXPECT_EQ(path->GetDots().size(), 10u);

    // No chain: no dots.
    m_pScene->ClearLevel();
    cMapPath* empty = Add<cMapPath>();
    empty->BuildPath();
    EXPECT_TRUE(empty->GetDots().empty());
}

TEST_F(MapObjects, WaterFlowsAndDestroyedPlacesChangeByState) {
    effects_test::SolidTexture("map_water0", 16, 16, 0xFF2040C0u);
    effects_test::SolidTexture("map_water1", 16, 16, 0xFF4080FFu);
    cMapWater* water = Add<cMapWater>();
    water->SetKind("");
    water->SetPosition(500.0f, 300.0f);
    // Flow time grows by about 1/3000 a tick; the tolerance covers the rounding summed up over
    // 3000 steps.
    Ticks(water, 3000);
    EXPECT_NEAR(water->GetFlowTime(), 1.0f, 1e-3f);
    Batch().Clear();
    water->Draw();
    // Two layers of 6 vertices, 256 wide around x = 500, at about a quarter and a half of full
    // opacity. They flow in opposite directions: the first reads u forwards, the second with the
    // sign turned.
    ASSERT_EQ(Batch().GetVertexCount(), 12);
    const qim::cVertex* v = Batch().GetVertices();
    EXPECT_EQ(v[0].x, 372.0f);
    EXPECT_EQ(v[5].x, 628.0f);
    EXPECT_EQ(v[0].color, 0x3FFFFFFFu);
    EXPECT_NEAR(v[0].u, water->GetFlowTime(), 1e-6f);
    EXPECT_NEAR(v[0].v, 0.01f * std::sin(110.0f * water->GetFlowTime()), 1e-5f);
    EXPECT_EQ(v[6].color, 0x7FFFFFFFu);
    EXPECT_NEAR(v[6].u, -water->GetFlowTime(), 1e-6f);

    cMapDestr* place = Add<cMapDestr>();
    place->SetKind("destroyed_house");
    struct sStep {
        int m_iState;
        float m_fFade;
        int m_iFrame;
    };
    // Going from 0 to 1 starts the fade, while state 2 shows the same frame at once without one.
    // Returning to 0 clears the fade time.
    const sStep steps[] = {{0, 0.0f, 0}, {1, 2.0f, 1}, {0, 0.0f, 0}, {2, 0.0f, 1}};
    for (const sStep& s : steps) {
        place->SetState(s.m_iState);
        EXPECT_EQ(place->GetFadeTime(), s.m_fFade) << s.m_iState;
        EXPECT_EQ(place->GetFrame(), s.m_iFrame) << s.m_iState;
    }
    // Back to 0 first, so that the change to 1 is the one that starts the fade.
    place->SetState(0);
    place->SetState(1);
    EXPECT_EQ(place->GetFadeTimer(), 2.0f); // a two-second cross-fade
}

} // namespace
