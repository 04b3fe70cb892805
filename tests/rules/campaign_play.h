#pragma once

// Campaign levels played as a player plays them, through the program's own
// main loop on the fake host with the built data set: the level opened by a
// double click on its point of the level map, played by the scripted
// player, its finish window closed back to the map, which then shows the
// level's stars and opens the next one; a level that can be lost lost by
// its losing clicks, its game-over window read and its restart played to a
// win. Each designer's levels come as a list of their own (for instance
// playthrough_scripts_611_619.h); this fixture plays any such list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/scripted_player.h"
#include "tests/support/startup_fixture.h"

namespace qim_test {

struct sCampaignLevel {
    std::string m_sName;
    // Won with m_iStars by these clicks.
    tClickScript m_vWin = {};
    int m_iStars = 3;
    // Lost by these clicks; empty when the level cannot be lost.
    tClickScript m_vLose = {};
    // The text key of why it was lost ("GameOver_PeopleFreezed").
    std::string m_sFailText = {};
    // Achievements the level's own rules unlock on the way to the win:
    // they show that the rules that name the level ran.
    std::vector<std::string> m_vAchievements = {};
};

// An achievement that a level's winning play earns on the way.
struct sLevelAchievement {
    std::string m_sLevel;
    std::string m_sId;
};

// A play of its own for achievements that the winning play does not show:
// the level won from the map by these clicks with these stars, and the
// achievements earned and not earned in the player's data afterwards.
struct sAchievementPlay {
    std::string m_sLevel;
    tClickScript m_vClicks;
    int m_iStars;
    std::vector<std::string> m_vIds;
    std::vector<std::string> m_vNotEarned = {};
};

// Whether the source tree has the level's description (data/levels), for
// the main levels and the extra ones alike ("650" is level050.txt).
bool LevelDescriptionExists(const std::string& name);
// A file of the source tree by its path from the tree's root; empty when it
// is missing.
std::string ReadSource(const std::string& relative);
// The indexes whose level description exists in the source tree: the main
// campaign's (0 to 49) and the extra game's (50 to 69).
std::vector<int> SourceLevelIndices();

class cCampaignPlay : public cStartupFixture {
protected:
    // The menu, a game in the normal mode, and the map open up to the first
    // level of the list (the player's progress says the levels before it
    // are done).
    void StartAt(const std::string& firstLevel);
    // The same on the extra map: the main game done in the player's data,
    // the extra map's progress up to the first level of the list, and the
    // map chosen by the main menu's Extra levels button.
    void StartExtraAt(const std::string& firstLevel);

    // The main map or, for the extra levels, the extra map opened up to
    // the level.
    void StartOnMapOf(const std::string& firstLevel);

    // The levels from..to of the list won in turn from their map, which is
    // opened up to the first of them: each level's achievements not yet
    // earned before its play, earned after it, with those of the table
    // that name the level.
    void WinInTurn(const std::vector<sCampaignLevel>& list, const std::string& from, const std::string& to,
                   const std::vector<sLevelAchievement>& table = {});
    // Every level of the list that can be lost, lost by its clicks and
    // restarted to a win; the map opened up to the last of them, the ones
    // before it played again.
    void LoseAndRestartEach(const std::vector<sCampaignLevel>& list);

    // Each play won from the map, which is opened up to the last of them:
    // its stars recorded, its achievements earned (none of them before)
    // and the others not.
    void PlayForAchievements(const std::vector<sAchievementPlay>& plays);

    // The level in play gives a person half as much time again as the
    // scripted player's win took before its three stars go.
    void ExpectStarTimeFitsAPerson(const std::string& name, float scriptedSeconds);
    // Double clicks the level's point on the map; the level in play.
    void OpenOnMap(const std::string& name);
    // The level on the screen played by the clicks to its end.
    sPlayResult Play(const tClickScript& clicks);
    // The finish window up, its show waited out (and, when asked, the
    // window read for that many frames more) and closed: the map again, in
    // play with its window.
    void LeaveFinish(int readFrames = 0);
    // The game-over window's restart: the level from its start, in play.
    void RestartFromGameOver();
    // The game-over window up, read for that many frames, and its Map
    // button: the map again, in play.
    void LeaveGameOverToMap(int readFrames);

    // Told of every frame the fixture runs while a level has the focus:
    // the scripted plays, the parade after a win, the finish and game-over
    // windows; null: nobody.
    void SetFrameObserver(cFrameObserver* observer) { m_pFrameObserver = observer; }
    // One frame of the program, then the observer, while a level has the
    // focus.
    void LevelFrame();

    // The level won from the map and back on the map: stars, the level's
    // point finished with them and the next point open.
    void WinFromMap(const sCampaignLevel& level);
    // The level lost from the map with its fail text, restarted from the
    // game-over window and won; back on the map.
    void LoseAndRestart(const sCampaignLevel& level);

    void WaitForMap();
    // The log lines that say something was not found, since the line of
    // that index.
    std::vector<std::string> NotFoundSince(uint64_t first) const;
    // Seconds of play the list's plays took, for the report of the test.
    float m_fPlayedSeconds = 0.0f;
    cFrameObserver* m_pFrameObserver = nullptr;
    // The client area the plays draw on: a quarter of the pixels of the
    // full screen, the level the same.
    int m_iScreenWidth = 683;
    int m_iScreenHeight = 384;
};

} // namespace qim_test
