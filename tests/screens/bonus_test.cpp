// The bonus dial: hidden until started, fading in over half a second,
// running its time out with a sector that grows clockwise from twelve
// o'clock, fading out over a second and hiding itself; started again or
// stopped at any point; and its picture at several stages in the data
// set's art.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "screens/bonus_ctrl.h"
#include "tests/screens/controls_fixture.h"

namespace {

class BonusDial : public controls_test::cControlsFixture {
protected:
    BonusDial() {
        qim::cTexturePtr texture = MakeTexture("dial");
        MakeSprite("gui_bonus_back", texture, {sFrameNode{0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.5f, 64.0f, 48.0f}});
        MakeSprite("gui_bonus_progress", texture, {sFrameNode{0.0f, 0.0f, 0.5f, 0.0f, 0.25f, 0.25f, 16.0f, 16.0f}});
        MakeSprite("gui_bonus_glass", texture, {sFrameNode{0.0f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 60.0f, 60.0f}});
        MakeSprite("speed", texture, {sFrameNode{0.0f, 0.0f, 0.5f, 0.5f, 0.25f, 0.25f, 30.0f, 30.0f}});
        m_pDial = Create<cBonusCtrl>(eGameCtrl::Bonus, "bonus0");
        m_pDial->SetRect(100.0f, 100.0f, 81.0f, 81.0f); // centre (140.5, 140.5)
    }
    int Alpha() const { return static_cast<int>(m_pDial->GetColor() >> 24); }

    cBonusCtrl* m_pDial;
};

TEST_F(BonusDial, FadesInRunsOutAndFadesOut) {
    EXPECT_FALSE(m_pDial->TestFlags(qim::CTRL_VISIBLE));
    EXPECT_TRUE(m_pDial->IsIdle());
    m_pDial->Start("speed", 10.0f);
    EXPECT_TRUE(m_pDial->TestFlags(qim::CTRL_VISIBLE));
    EXPECT_EQ(m_pDial->GetState(), BONUS_DIAL_FADING_IN);
    EXPECT_EQ(m_pDial->GetIconName(), "speed");

    // 33 ms a tick, as the window ticks its controls.
    const struct {
        int ticks;
        int state;
        int alpha;
    } rows[] = {
        {1, BONUS_DIAL_FADING_IN, 16},  // 2 x 0.033 of the way
        {7, BONUS_DIAL_FADING_IN, 134}, // 0.528
        {7, BONUS_DIAL_FADING_IN, 252}, // 0.99
        // Half a second in: opaque and running.
        {1, BONUS_DIAL_RUNNING, 255},
        {287, BONUS_DIAL_RUNNING, 255},
        // The time is out on the 304th tick (10.032 s): the fade-out starts,
        // and a tick later the dial is fading.
        {1, BONUS_DIAL_FADING_OUT, 255},
        {1, BONUS_DIAL_FADING_OUT, 246},
        {15, BONUS_DIAL_FADING_OUT, 120},
        {14, BONUS_DIAL_FADING_OUT, 2},
        // A second after the time ran out: idle, transparent and hidden.
        {1, BONUS_DIAL_IDLE, 0},
    };
    int ticks = 0;
    for (const auto& row : rows) {
        Ticks(row.ticks);
        ticks += row.ticks;
        EXPECT_EQ(m_pDial->GetState(), row.state) << ticks << " ticks";
        EXPECT_EQ(Alpha(), row.alpha) << ticks << " ticks";
    }
    EXPECT_EQ(m_pDial->GetRemaining(), 0.0f);
    EXPECT_FALSE(m_pDial->TestFlags(qim::CTRL_VISIBLE));
    EXPECT_EQ(m_pDial->GetColor(), 0x00FFFFFFu);
    // Hidden, the window ticks it no more.
    Ticks(5);
    EXPECT_TRUE(m_pDial->IsIdle());
}

TEST_F(BonusDial, StartingAgainFadesInAnewAndStopEndsAtOnce) {
    m_pDial->Start("speed", 1.0f);
    Ticks(50);
    ASSERT_EQ(m_pDial->GetState(), BONUS_DIAL_FADING_OUT);
    m_pDial->Start("speed", 30.0f);
    EXPECT_EQ(m_pDial->GetState(), BONUS_DIAL_FADING_IN);
    EXPECT_EQ(m_pDial->GetPhase(), 0.0f);
    EXPECT_EQ(m_pDial->GetTotal(), 30.0f);
    EXPECT_EQ(m_pDial->GetRemaining(), 30.0f);
    Ticks(2);
    EXPECT_EQ(Alpha(), 33);

    m_pDial->Stop();
    EXPECT_TRUE(m_pDial->IsIdle());
    EXPECT_FALSE(m_pDial->TestFlags(qim::CTRL_VISIBLE));
    EXPECT_EQ(m_pDial->GetColor(), 0x00FFFFFFu);
    EXPECT_EQ(m_pDial->GetPhase(), 0.0f);
}

TEST_F(BonusDial, TheSectorGrowsClockwiseFromTwelveOClock) {
    const struct {
        float remaining;
        int segments;
        float start;
    } rows[] = {
        // Time gone g: from pi/2 - 2 pi g round to pi/2, at least 16 pieces.
        {10.0f, 16, 1.5707964f},
        {7.5f, 16, 0.0f},
        {5.0f, 32, -1.5707964f},
        {1.0f, 57, -4.0840707f},
    };
    for (const auto& row : rows) {
        m_pDial->Start("speed", 10.0f);
        // The time runs by its own clock as the window ticks; run it to the
        // row's remaining seconds in one step.
        m_pDial->OnCtrlMessage(qim::WMSG_TICK, static_cast<intptr_t>((10.0f - row.remaining) * 1000.0f + 0.5f), 0);
        Batch().Clear();
        m_pDial->Render();
        // Back, sector, icon and glass, each a run of its own texture... all
        // on one texture here: 6 + 3 per segment + 6 + 6 vertices.
        ASSERT_EQ(Batch().GetVertexCount(), 18 + 3 * row.segments) << row.remaining;
        const qim::cVertex* v = Batch().GetVertices();
        // The back's frame centred on the rounded-down centre (140, 140).
        const qim::sRectF back = qim_test::VertexBounds(Batch(), 0, 6);
        EXPECT_EQ(back.x, 108.0f);
        EXPECT_EQ(back.y, 116.0f);
        // The sector: centre (140, 140), radius half the back's wider side.
        const qim::cVertex& centre = v[6];
        EXPECT_EQ(centre.x, 140.0f);
        EXPECT_EQ(centre.y, 140.0f);
        const qim::cVertex& first = v[7];
        EXPECT_NEAR(first.x, 140.0f + 32.0f * std::cos(row.start), 1e-3f) << row.remaining;
        EXPECT_NEAR(first.y, 140.0f + 32.0f * std::sin(row.start), 1e-3f) << row.remaining;
        const qim::cVertex& last = v[6 + 3 * row.segments - 1];
        EXPECT_NEAR(last.x, 140.0f, 1e-3f);
        EXPECT_NEAR(last.y, 172.0f, 1e-3f);
        // The icon and the glass, centred.
        const qim::sRectF glass = qim_test::VertexBounds(Batch(), 6 + 3 * row.segments + 6, 6);
        EXPECT_EQ(glass.x, 110.0f);
        EXPECT_EQ(glass.y, 110.0f);
    }

    // Without a back there is no sector.
    MakeSprite("gui_bonus_back", MakeTexture("other"), {});
    cBonusCtrl* bare = Create<cBonusCtrl>(eGameCtrl::Bonus, "bonus1");
    bare->Start("speed", 10.0f);
    bare->OnCtrlMessage(qim::WMSG_TICK, 5000, 0);
    Batch().Clear();
    bare->Render();
    EXPECT_EQ(Batch().GetVertexCount(), 12);
}

TEST_F(BonusDial, PlacedAndHitByItsRectangle) {
    m_pDial->SetFrame(10.0f, 20.0f, 30.0f, 40.0f, 5.0f, 5.0f);
    m_pDial->Move(1.0f, 2.0f);
    const qim::sRectF r = m_pDial->GetRect();
    EXPECT_EQ(r.x, 11.0f);
    EXPECT_EQ(r.y, 22.0f);
    EXPECT_EQ(r.width, 30.0f);
    EXPECT_EQ(r.height, 40.0f);
    EXPECT_TRUE(m_pDial->HitTest(12.0f, 23.0f));
    EXPECT_FALSE(m_pDial->HitTest(11.0f, 23.0f));
    EXPECT_FALSE(m_pDial->HitTest(41.0f, 23.0f));
    EXPECT_STREQ(m_pDial->GetClassName(), "cBonusCtrl");
}

class BonusDialPicture : public controls_test::cControlsFixture {};

TEST_F(BonusDialPicture, StagesInTheDataSetsArt) {
    ASSERT_TRUE(LoadDataAtlas("controls"));
    ASSERT_TRUE(LoadDataAtlas("scene"));
    // Fading in, a quarter, half and three quarters of the time gone, and
    // fading out; the opening fade takes the first half second.
    const int gone[] = {200, 2500, 5000, 7500, 10300};
    std::vector<cBonusCtrl*> dials;
    for (int milliseconds : gone) {
        cBonusCtrl* dial = Create<cBonusCtrl>(eGameCtrl::Bonus, "bonus" + std::to_string(dials.size()));
        dial->SetRect(4.0f + 63.0f * static_cast<float>(dials.size()), 68.0f, 64.0f, 64.0f);
        dial->Start("target", 10.0f);
        const int steps[] = {std::min(milliseconds, 500), std::min(milliseconds, 10000) - 500, milliseconds - 10000};
        for (int step : steps)
            if (step > 0)
                dial->OnCtrlMessage(qim::WMSG_TICK, step, 0);
        dials.push_back(dial);
    }
    EXPECT_EQ(dials[0]->GetState(), BONUS_DIAL_FADING_IN);
    EXPECT_EQ(dials[3]->GetState(), BONUS_DIAL_RUNNING);
    EXPECT_EQ(dials[4]->GetState(), BONUS_DIAL_FADING_OUT);
    std::vector<uint8_t> got;
    ASSERT_TRUE(Frame(
        [&]() {
            for (cBonusCtrl* dial : dials)
                dial->Render();
        },
        got));
    ExpectScreensGolden("bonus_dials", got);
}

} // namespace
