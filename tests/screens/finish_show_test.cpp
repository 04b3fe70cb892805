// The finish window's show over the won first level, in the started
// program with the data set's fonts: while the numbers count, neither the
// bursts of star sparks nor the flying star lie over them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/flying_sprite.h"
#include "engine/ctrl_label.h"
#include "engine/ctrl_textbox.h"
#include "engine/gui.h"
#include "engine/window.h"
#include "objects/effects/level_effects.h"
#include "scene/weather_particles.h"
#include "screens/ctrl_art.h"
#include "screens/finish_wf.h"
#include "tests/screens/play_through.h"
#include "tests/screens/window_layout.h"
#include "tests/support/startup_fixture.h"

namespace {

class FinishShow : public qim_test::cStartupFixture {};

TEST_F(FinishShow, SparksAndTheFlyingStarStayClearOfTheCountingNumbers) {
    StartToMenu();
    play_test::cFakeHands hands(m_Host, [this] { Frame(); });
    play_test::cPlayThrough play(hands);
    ASSERT_NO_FATAL_FAILURE(play.NameFirstPlayer("Ann"));
    ASSERT_NO_FATAL_FAILURE(play.EnterMapFromMenu());
    ASSERT_NO_FATAL_FAILURE(play.OpenLevel("600"));
    ASSERT_NO_FATAL_FAILURE(play.WinFirstLevel());

    qim::cWindow* finish = Gui().FindWindow("finish");
    auto* vals = dynamic_cast<qim::cTextBoxSysCtrl*>(finish->FindControl("vals"));
    auto* score = dynamic_cast<qim::cLabelCtrl*>(finish->FindControl("score"));
    ASSERT_TRUE(vals && score);
    // What the numbers take: the value lines and the score.
    auto numbers = [&] {
        std::vector<qim::sRectF> rects{score->GetTextRect()};
        for (size_t i = 0; i < vals->GetLines().size(); ++i)
            rects.push_back(vals->GetLineRect(static_cast<int>(i)));
        return rects;
    };
    const FlyingSprite& star = GetLevelEffects()->m_aFlights[cLevelEffects::FLIGHT_STAR];
    cParticleSystem& stars = GetWeatherParticles()->GetStars();
    int bursts = 0;
    int line = GetFinishSequence().m_iSparkLine;
    for (int frame = 0; frame < 200; ++frame) {
        play.Frames(1);
        if (!star.IsIdle() && star.m_bHasSprite) {
            // The star as drawn, turning: the circle about its square.
            const qim::vec2 size = GetSpriteFrameSize(star.m_Sprite, 0);
            const float half = std::max(size.x, size.y) * star.GetScale() * 0.7072f;
            const qim::vec2 at = star.GetPosition();
            const qim::sRectF drawn{at.x - half, at.y - half, 2.0f * half, 2.0f * half};
            for (const qim::sRectF& number : numbers())
                EXPECT_FALSE(layout_test::Overlap(drawn, number))
                    << "frame " << frame << ": the star " << layout_test::Describe(drawn) << " over "
                    << layout_test::Describe(number);
        }
        if (GetFinishSequence().m_iSparkLine != line) {
            // The burst of the number just counted goes off beside it.
            const qim::sRectF counted = vals->GetLineRect(line);
            line = GetFinishSequence().m_iSparkLine;
            if (counted.width <= 0.0f)
                continue;
            ASSERT_FALSE(stars.GetEmitters().empty());
            const qim::vec3 spark = stars.GetEmitters().back()->m_Position;
            EXPECT_GT(spark.x, counted.x + counted.width + 20.0f);
            EXPECT_NEAR(spark.y, counted.y + counted.height / 2.0f, 1.0f);
            ++bursts;
        }
    }
    EXPECT_EQ(bursts, static_cast<int>(vals->GetLines().size()));
}

} // namespace
