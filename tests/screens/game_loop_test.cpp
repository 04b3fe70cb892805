// The whole game as a player meets it, through the real main loop on the
// fake host with the built data set, from a clean {AppPath}: a new player
// named, the level map from the main menu, level 600 opened by a double
// click and won by clicking its fallen tree, the finish window counting the
// result up, the map again with level 601 open and the stars on level 600,
// the program quit from the menu and started again to the same map. And a
// lost level: the game-over window with its text, and a restart that plays
// the level from its start to a win.

#include <gtest/gtest.h>

#include <json/json.h>

#include <set>
#include <string>

#include "app/player.h"
#include "engine/game.h"
#include "engine/platform_layer.h"
#include "engine/widget.h"
#include "objects/units/man.h"
#include "rules/magic_widget.h"
#include "scene/map_objects.h"
#include "tests/screens/play_through.h"
#include "tests/support/startup_fixture.h"

namespace {

const int kEnter = 13;

using play_test::cPlayThrough;

class GameLoop : public qim_test::cStartupFixture {
protected:
    Json::Value& Data() { return Garden().GetPlayer()->GetData(); }

    // The map as the won first level leaves it.
    void ExpectFirstLevelWon(int stars) {
        EXPECT_EQ(cPlayThrough::Point("600")->GetState(), cMapPoint::MAP_POINT_FINISHED);
        EXPECT_EQ(cPlayThrough::Point("600")->GetStars(), stars);
        EXPECT_NE(cPlayThrough::Point("601")->GetState(), cMapPoint::MAP_POINT_LOCKED);
        EXPECT_TRUE(cPlayThrough::Point("601")->IsSelected());
        EXPECT_EQ(cPlayThrough::Point("602")->GetState(), cMapPoint::MAP_POINT_LOCKED);
        EXPECT_EQ(Data()["max_level"].asString(), "601");
        EXPECT_EQ(Data()["levels"]["600"]["stars"].asInt(), stars);
    }

    play_test::cFakeHands m_Hands{m_Host, [this] { Frame(); }};
    cPlayThrough m_Play{m_Hands};
};

TEST_F(GameLoop, AFirstLevelWonFromTheMenuOpensTheNextOneAndTheNextStartFindsItSo) {
    StartToMenu();
    ASSERT_NO_FATAL_FAILURE(m_Play.NameFirstPlayer("Ann"));
    ASSERT_NO_FATAL_FAILURE(m_Play.EnterMapFromMenu());
    EXPECT_EQ(cPlayThrough::Point("600")->GetState(), cMapPoint::MAP_POINT_FINISHED) << "the first level is open";
    EXPECT_EQ(cPlayThrough::Point("601")->GetState(), cMapPoint::MAP_POINT_LOCKED);

    ASSERT_NO_FATAL_FAILURE(m_Play.OpenLevel("600"));
    ASSERT_NO_FATAL_FAILURE(m_Play.WinFirstLevel());
    cMagicWidget* level = m_Play.Level();
    const int stars = level->GetStars();
    const int score = level->GetScore();
    EXPECT_EQ(stars, 3) << "a quick win";

    // The count-up: the numbers grow over the frames to the level's result.
    std::set<std::string> values;
    ASSERT_TRUE(m_Play.RunUntil(
        [&] {
            values.insert(cPlayThrough::Text("finish", "vals"));
            return cPlayThrough::Text("finish", "score") == "Score " + std::to_string(score);
        },
        300));
    EXPECT_GT(values.size(), 5u) << "the values counted up";
    EXPECT_EQ(Data()["score"].asInt(), score);
    // The first click skips what is left of the show: the stars earned stand
    // in their places.
    ASSERT_TRUE(m_Play.ClickControl("finish", "close"));
    m_Play.Frames(3);
    if (FocusedName() == "level") {
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(cPlayThrough::Visible("finish", "star" + std::to_string(i)), i < stars) << i;
    }
    ASSERT_NO_FATAL_FAILURE(m_Play.LeaveFinish());
    ExpectFirstLevelWon(stars);

    // Quit from the menu, confirmed.
    ASSERT_TRUE(m_Play.ClickControl("map", "back"));
    ASSERT_TRUE(m_Play.RunUntilFocused("menu", 20));
    Frames(40);
    ASSERT_TRUE(m_Play.ClickControl("menu", "btExit"));
    Frames(20);
    ASSERT_TRUE(Shown("messagebox"));
    m_Host.PushKeyDown(kEnter);
    m_Host.PushKeyUp(kEnter);
    bool running = true;
    for (int i = 0; i < 300 && running; ++i) {
        m_Host.AdvanceMs(33);
        running = qim::MainLoopPass();
    }
    ASSERT_FALSE(running) << "the program ended";
    ASSERT_EQ(qim::PlatformShutdown(), 0);
    m_bStarted = false;

    // The next start: the same player, the same map.
    Start();
    ASSERT_TRUE(RunUntilFocused("menu"));
    Frames(40);
    ASSERT_TRUE(Shown("menu"));
    EXPECT_EQ(Garden().GetPlayer()->GetName(), "Ann");
    ASSERT_NO_FATAL_FAILURE(m_Play.EnterMapFromMenu());
    ExpectFirstLevelWon(stars);
    EXPECT_EQ(Data()["score"].asInt(), score);
}

TEST_F(GameLoop, ALostLevelShowsWhyAndItsRestartPlaysItAgainToAWin) {
    StartToMenu();
    ASSERT_NO_FATAL_FAILURE(m_Play.NameFirstPlayer("Bo"));
    ASSERT_NO_FATAL_FAILURE(m_Play.EnterMapFromMenu());
    ASSERT_NO_FATAL_FAILURE(m_Play.OpenLevel("600"));
    cMagicWidget* level = m_Play.Level();
    const ObjectList trees = level->FindObjectsByName("tree1", -1);
    ASSERT_EQ(trees.size(), 1u);
    ASSERT_NO_FATAL_FAILURE(m_Play.ClickObject(trees[0]));
    Frames(30);

    // No rule of the first level loses it: the loss comes as the fire's
    // rule sends it when a person is caught.
    level->SetFailText("GameOver_PeopleInFire");
    ASSERT_TRUE(m_Play.RunUntil([] { return cPlayThrough::Shown("game_over"); }, 30));
    EXPECT_EQ(cPlayThrough::Text("game_over", "text"), "A person was caught by the fire.");
    Frames(20);
    EXPECT_TRUE(Data()["levels"]["600"]["stars"].isNull()) << "nothing recorded as won";

    ASSERT_TRUE(m_Play.ClickControl("game_over", "restart"));
    ASSERT_TRUE(m_Play.RunUntil([] { return !cPlayThrough::Shown("game_over"); }, 30));
    EXPECT_EQ(FocusedName(), "level");
    ASSERT_TRUE(m_Play.RunUntil([&] { return level->GetMode() == WIDGET_MODE_PLAY; }, 600));
    // From its start: the tree back on the road, the task counted anew, the
    // hill's worker up there again with the lift sent for him, the clock
    // waiting for the first order.
    EXPECT_FALSE(level->IsFailed());
    EXPECT_TRUE(level->IsWaitingForFirstOrder());
    ASSERT_EQ(level->GetTaskCount(), 1);
    EXPECT_EQ(level->GetTasks()[0].m_iProgress, 0);
    for (cObject* worker : level->FindObjectsByType(OBJECT_TYPE_WORKER, -1))
        EXPECT_EQ(worker->GetState(), worker->GetTag() == "lift" ? UNIT_AWAIT_LIFT : UNIT_AT_HOME) << worker->GetName();
    ASSERT_EQ(level->GetJobs().size(), 1u);
    EXPECT_EQ(level->GetJobs().front()->m_iUnitType, OBJECT_TYPE_LIFT);

    ASSERT_NO_FATAL_FAILURE(m_Play.WinFirstLevel());
    EXPECT_FALSE(Shown("game_over"));
    EXPECT_GT(Data()["levels"]["600"]["stars"].asInt(), 0);
}

} // namespace
