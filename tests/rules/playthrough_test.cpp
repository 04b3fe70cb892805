// The levels of the data set played to their end by the scripted player,
// through the program's own main loop on the fake host: from the map into
// each level, the clicks of its script, the win; afterwards the player's
// data file on disk holds each level's result, stars and gold. Two plays of
// one script give the same level, frame for frame.

#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "app/player.h"
#include "engine/game.h"
#include "rules/magic_widget.h"
#include "scene/map_objects.h"
#include "screens/main_wf.h"
#include "screens/map_widget.h"
#include "tests/rules/playthrough_scripts.h"
#include "tests/support/scripted_player.h"
#include "tests/support/startup_fixture.h"

namespace {

using qim_test::sPlayResult;
using qim_test::tClickScript;

// One frame of 34 ms: exactly one fixed tick each, whatever the remainder.
const int kFrameMs = 34;
const uint32_t kSeed = 20261216;

class Playthrough : public qim_test::cStartupFixture {
protected:
    void SetUp() override {
        cStartupFixture::SetUp();
        // A quarter of the pixels to draw: the level is the same.
        m_Host.SetScreen(683, 384);
        m_Host.SetCursorClientPos(341, 350);
        StartToMenu();
        StartGameInMode(0);
        EnterMap();
    }

    void EnterMap() {
        ASSERT_TRUE(RunUntilFocused("map", 10));
        for (int i = 0; i < 600 && g_pMapWidget->GetMode() != WIDGET_MODE_PLAY; ++i)
            Frame();
        ASSERT_EQ(g_pMapWidget->GetMode(), WIDGET_MODE_PLAY);
    }

    // The level chosen on the map and played by the script; then back to
    // the map once its end window is up.
    sPlayResult PlayLevel(int index, const tClickScript& script) {
        // The pointer starts aside, the random draws from one seed.
        m_Host.SetCursorClientPos(341, 370);
        m_Host.PushMouseMove(341, 370);
        Frame(kFrameMs);
        Garden().SetCurLevel(index);
        Garden().SetSeed(kSeed);
        Garden().SwitchWidget("level", "map");
        qim_test::cScriptedPlayer player(m_Host, [this] { Frame(kFrameMs); });
        const sPlayResult result = player.Play(script, kMaxPlayFrames);
        if (!result.m_bEnded)
            ADD_FAILURE() << "level " << Garden().GetLevelName(index) << " not ended: " << Describe();
        const std::string window = result.m_bFailed ? "game_over" : "finish";
        for (int i = 0; i < 400 && !Shown(window); ++i)
            Frame(kFrameMs);
        EXPECT_TRUE(Shown(window)) << Garden().GetLevelName(index);
        Garden().SwitchWidget("map", "level");
        EnterMap();
        return result;
    }

    // The level played by its script: won, every click taken, with the
    // script's stars. False when it did not end.
    bool PlayToWin(const qim_test::sLevelScript& level) {
        const sPlayResult result = PlayLevel(level.m_iIndex, level.m_vClicks);
        EXPECT_FALSE(result.m_bFailed);
        EXPECT_TRUE(result.m_vMissed.empty()) << "first missed: " << result.m_vMissed.front();
        EXPECT_EQ(result.m_iStars, level.m_iStars) << "after " << result.m_fElapsed << " s";
        // The rules that name the level ran in its play.
        for (const std::string& id : level.m_vAchievements)
            EXPECT_NE(GetProfileValue("achieves", id).AsUInt(), 0u) << id;
        return result.m_bEnded;
    }

    // What a level that did not end was left with: the tasks' counts, the
    // stock, the jobs.
    static std::string Describe() {
        cMagicWidget* level = GetMagicWidget();
        std::string text;
        for (const LevelTask& task : level->GetTasks())
            text += task.m_sName + " " + std::to_string(task.m_iProgress) + "/" + std::to_string(task.m_iTarget) + "; ";
        text += "stock";
        for (int kind = RESOURCE_FOOD; kind <= RESOURCE_BONE; ++kind)
            text += " " + std::to_string(level->GetResources().Get(kind));
        text += "; jobs " + std::to_string(level->GetJobs().size());
        for (cObject* object : level->FindObjectsKindOf(OBJECT_TYPE_GAME_OBJECT, -1))
            text += "; " + object->GetName() + "#" + std::to_string(object->GetId()) + " type " +
                    std::to_string(object->GetType()) + " state " + std::to_string(object->GetState());
        return text;
    }

    // Longer than any level's limit.
    static const int kMaxPlayFrames = 30 * 400;
};

TEST_F(Playthrough, TheFirstLevelsAreWonByTheirScriptsAndTheResultsAreOnDisk) {
    const std::string id = Garden().GetPlayer()->GetId();
    int gold = 0;
    for (const qim_test::sLevelScript& level : qim_test::FirstLevelScripts()) {
        SCOPED_TRACE(level.m_sName);
        ASSERT_TRUE(PlayToWin(level));
        gold += 100 * level.m_iStars;
    }

    // What the file holds, read by a player object of its own.
    cPlayer reread(id);
    ASSERT_EQ(reread.Load(0), 0);
    const Json::Value& data = reread.GetData();
    int stars = 0;
    for (const qim_test::sLevelScript& level : qim_test::FirstLevelScripts()) {
        SCOPED_TRACE(level.m_sName);
        const Json::Value& stored = data["levels"][level.m_sName];
        EXPECT_EQ(stored["stars"].asInt(), level.m_iStars);
        EXPECT_EQ(stored["passes"].asInt(), 1);
        EXPECT_GT(stored["best_score"].asInt(), 0);
        EXPECT_GT(stored["last_time"].asDouble(), 0.0);
        stars += level.m_iStars;
    }
    EXPECT_EQ(data["gold"].asInt(), gold);
    EXPECT_EQ(data["total_stars"].asInt(), stars);
    // The map, back after the last win, took its result in and saved it:
    // the next level is open in the file, and the result is read no more.
    const std::string last = qim_test::FirstLevelScripts().back().m_sName;
    EXPECT_EQ(data["max_level"].asString(), std::to_string(std::stoi(last) + 1));
    EXPECT_TRUE(data["finish"].isNull()) << data["finish"];
}

// The later levels of the data set, each won in turn by its script within
// its three-star time.
TEST_F(Playthrough, TheLaterLevelsAreWonByTheirScriptsInTurn) {
    for (const qim_test::sLevelScript& level : qim_test::LaterLevelScripts()) {
        SCOPED_TRACE(level.m_sName);
        ASSERT_TRUE(PlayToWin(level));
        // The map opens the next level.
        const std::string next = std::to_string(std::stoi(level.m_sName) + 1);
        const cMapPoint* point = static_cast<cMapPoint*>(g_pMapWidget->FindPoint(next));
        ASSERT_NE(point, nullptr) << next;
        EXPECT_NE(point->GetState(), cMapPoint::MAP_POINT_LOCKED) << next;
    }
}

TEST_F(Playthrough, TheSameClicksGiveTheSameLevelFrameForFrame) {
    const qim_test::sLevelScript& level = qim_test::FirstLevelScripts().front();
    const sPlayResult first = PlayLevel(level.m_iIndex, level.m_vClicks);
    const sPlayResult second = PlayLevel(level.m_iIndex, level.m_vClicks);
    ASSERT_TRUE(first.m_bEnded);
    ASSERT_EQ(first.m_iFrames, second.m_iFrames);
    ASSERT_EQ(first.m_vFrameHashes.size(), second.m_vFrameHashes.size());
    for (size_t i = 0; i < first.m_vFrameHashes.size(); ++i)
        ASSERT_EQ(first.m_vFrameHashes[i], second.m_vFrameHashes[i]) << "frame " << i;
}

} // namespace
