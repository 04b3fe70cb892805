/*
 * Drives whole campaign levels through the program's own frames and checks what the map and the
 * player's data say afterwards. A start method writes the progress and enters the map; each play
 * then opens a level there, runs its clicks, closes the end window and is back on the map, ready
 * for the next play. The random seed is set again whenever a level starts, because the click
 * scripts count on the same draws. A fatal assertion returns only from the method it stands in, so
 * nested calls are wrapped in ASSERT_NO_FATAL_FAILURE to stop their callers too.
 */
#include "tests/rules/campaign_play.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/middle.h"
#include "app/player.h"
#include "engine/console.h"
#include "engine/ctrl.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/text_dictionary.h"
#include "rules/magic_widget.h"
#include "scene/map_objects.h"
#include "screens/main_wf.h"
#include "screens/map_widget.h"
#include "tests/support/golden.h"

namespace qim_test {

namespace {

// One frame of 34 ms: exactly one fixed tick each, whatever the remainder.
const int kFrameMs = 34;
// Shared by OpenOnMap and RestartFromGameOver, so a restarted level is played on the same seed as
// one opened from the map.
const uint32_t kSeed = 20261216;
// Longer than any level's limit.
const int kMaxPlayFrames = 30 * 400;

// What a level that did not end as meant was left with: the tasks' counts
// and the stock.
std::string Describe() {
    // Used in failure messages, which may be written when no level exists, hence the null check.
    cMagicWidget* level = GetMagicWidget();
    if (!level)
        return "no level";
    std::string text = "at " + std::to_string(level->GetElapsedTime()) + " s: ";
    for (const LevelTask& task : level->GetTasks())
        text += task.m_sName + " " + std::to_string(task.m_iProgress) + "/" + std::to_string(task.m_iTarget) + "; ";
    text += "stock";
    // The amounts are printed without names, in the order of the resource enumeration, both ends
    // included.
    for (int kind = RESOURCE_FOOD; kind <= RESOURCE_BONE; ++kind)
        text += " " + std::to_string(level->GetResources().Get(kind));
    text += "; fail text \"" + level->GetFailText() + "\"";
    return text;
}

} // namespace

// The name must be a number, since stoi throws on other text. "607" becomes index 7 and then
// "007", so level007.txt is looked for. The min keeps the count of zeros from wrapping round when
// the index has more than three characters.
bool LevelDescriptionExists(const std::string& name) {
    const std::string index = std::to_string(std::stoi(name) - 600);
    const std::string padded = std::string(3 - std::min<size_t>(3, index.size()), '0') + index;
    return std::ifstream(FixturesDir() + "/../../data/levels/level" + padded + ".txt").good();
}

// Binary mode keeps the line ends as they are in the file. When the file cannot be opened nothing
// is copied and the result is empty, so callers cannot tell a missing file from an empty one.
std::string ReadSource(const std::string& relative) {
    std::ifstream in(FixturesDir() + "/../../" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<int> SourceLevelIndices() {
    std::vector<int> indices;
    for (int index = 0; index < 70; ++index) {
        const std::string number = std::to_string(index);
        // Indexes here have one or two digits, so the padding is never negative: 7 gives "007" and
        // 42 gives "042". An empty description counts as missing.
        if (!ReadSource("data/levels/level" + std::string(3 - number.size(), '0') + number + ".txt").empty())
            indices.push_back(index);
    }
    return indices;
}

// Callers pass the console's line total taken before the level was opened, so that complaints from
// earlier plays are not blamed on this one.
std::vector<std::string> cCampaignPlay::NotFoundSince(uint64_t first) const {
    std::vector<std::string> found;
    const std::vector<std::string> lines = qim::g_pLog->GetConsole()->LinesSince(first);
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find("not found") != std::string::npos)
            found.push_back(lines[i]);
    return found;
}

// Three things are waited for in order: the focus, the play mode (at most 600 frames, about 20 s),
// and the map's window after 20 frames more. The map widget is read only once the map has the
// focus.
void cCampaignPlay::WaitForMap() {
    ASSERT_TRUE(RunUntilFocused("map", 100));
    for (int i = 0; i < 600 && g_pMapWidget->GetMode() != WIDGET_MODE_PLAY; ++i)
        Frame(kFrameMs);
    ASSERT_EQ(g_pMapWidget->GetMode(), WIDGET_MODE_PLAY);
    Frames(20, kFrameMs);
    ASSERT_TRUE(Shown("map"));
}

void cCampaignPlay::StartAt(const std::string& firstLevel) {
    m_Host.SetScreen(m_iScreenWidth, m_iScreenHeight);
    // The height is multiplied before the division, because 370 / 384 alone is 0 in whole numbers;
    // with a height of 384 the pointer rests at 341, 370.
    m_Host.SetCursorClientPos(m_iScreenWidth / 2, m_iScreenHeight * 370 / 384);
    StartToMenu();
    StartGameInMode(0);
    // The levels before the first one are done.
    GetProfileValue("max_level").SetString(firstLevel);
    GetProfileValue("cur_level").SetString(firstLevel);
    ASSERT_NO_FATAL_FAILURE(WaitForMap());
    // The map read the progress when it was entered: enter it again.
    Garden().SwitchWidget("menu", "map");
    ASSERT_TRUE(RunUntilFocused("menu", 100));
    Garden().SwitchWidget("map", "menu");
    ASSERT_NO_FATAL_FAILURE(WaitForMap());
    const cMapPoint* point = static_cast<cMapPoint*>(g_pMapWidget->FindPoint(firstLevel));
    ASSERT_NE(point, nullptr);
    // Shows that the map took the progress written above; a locked point could not be opened by
    // the plays that follow.
    ASSERT_NE(point->GetState(), cMapPoint::MAP_POINT_LOCKED) << firstLevel;
}

void cCampaignPlay::StartExtraAt(const std::string& firstLevel) {
    m_Host.SetScreen(m_iScreenWidth, m_iScreenHeight);
    m_Host.SetCursorClientPos(m_iScreenWidth / 2, m_iScreenHeight * 370 / 384);
    StartToMenu();
    StartGameInMode(0);
    ASSERT_NO_FATAL_FAILURE(WaitForMap());
    // The main game won to its last level, which opens the extra game; the
    // extra map's own progress is up to the first level of the list.
    GetProfileValue("max_level").SetString("649");
    // These values are written after the first entry to the map, so the game has to be left and
    // started again for the extra map to be built from them.
    GetProfileValue("cur_level").SetString("649");
    GetProfileValue("extra_unlocked").SetInt(1);
    GetProfileValue("extra_max_level").SetString(firstLevel);
    GetProfileValue("extra_cur_level").SetString(firstLevel);
    // The game reads the player's data from disk when it starts.
    ASSERT_TRUE(g_pMiddle->GetPlayer()->Save());
    ASSERT_TRUE(ClickControl("map", "back"));
    ASSERT_TRUE(RunUntilFocused("menu", 100));
    Frames(40, kFrameMs);
    // What the menu's Extra levels button does (the fixture's player has no
    // name, so the menu itself stands behind the new-profile window).
    g_pMiddle->m_bExtraLevels = true;
    // The flag is set before this call, and checked again after it, because the start of the game
    // is what brings up the chosen map.
    StartGameInMode(0);
    ASSERT_NO_FATAL_FAILURE(WaitForMap());
    ASSERT_TRUE(g_pMiddle->m_bExtraLevels) << "the Extra levels button chose the extra map";
    const cMapPoint* point = static_cast<cMapPoint*>(g_pMapWidget->FindPoint(firstLevel));
    ASSERT_NE(point, nullptr) << firstLevel << " on the extra map";
    ASSERT_NE(point->GetState(), cMapPoint::MAP_POINT_LOCKED) << firstLevel;
}

void cCampaignPlay::StartOnMapOf(const std::string& firstLevel) {
    // 649 is the last level of the main map and 650 the first of the extra one.
    if (std::stoi(firstLevel) >= 650)
        StartExtraAt(firstLevel);
    else
        StartAt(firstLevel);
}

// The map is chosen and opened once, from the first level picked, and each win opens the next
// level. The list must therefore be in ascending order and the range must stay on one map.
void cCampaignPlay::WinInTurn(const std::vector<sCampaignLevel>& list, const std::string& from, const std::string& to,
                              const std::vector<sLevelAchievement>& table) {
    std::vector<sCampaignLevel> levels;
    for (const sCampaignLevel& level : list)
        if (level.m_sName >= from && level.m_sName <= to)
            levels.push_back(level);
    ASSERT_FALSE(levels.empty()) << from << " to " << to;
    ASSERT_NO_FATAL_FAILURE(StartOnMapOf(levels.front().m_sName));
    for (const sCampaignLevel& level : levels) {
        SCOPED_TRACE(level.m_sName);
        for (const std::string& id : level.m_vAchievements)
            EXPECT_EQ(GetProfileValue("achieves", id).AsInt(), 0) << id << " before the play";
        ASSERT_NO_FATAL_FAILURE(WinFromMap(level));
        // Several rows of the table may name the same level; each of them is checked after its
        // play.
        for (const sLevelAchievement& achievement : table) {
            if (achievement.m_sLevel != level.m_sName)
                continue;
            EXPECT_EQ(GetProfileValue("achieves", achievement.m_sId).AsInt(), 1) << achievement.m_sId;
        }
    }
    // Only frames run by Play are counted, not the map or the end windows, and the fraction is
    // dropped: 95.7 s is reported as 95.
    RecordProperty("played_seconds", static_cast<int>(m_fPlayedSeconds));
}

void cCampaignPlay::LoseAndRestartEach(const std::vector<sCampaignLevel>& list) {
    std::vector<sCampaignLevel> losable;
    for (const sCampaignLevel& level : list)
        if (!level.m_vLose.empty())
            losable.push_back(level);
    ASSERT_FALSE(losable.empty()) << "some level of the list can be lost";
    // Opening the map up to the last level leaves the earlier ones open as well, provided the list
    // is in ascending order.
    ASSERT_NO_FATAL_FAILURE(StartOnMapOf(losable.back().m_sName));
    for (const sCampaignLevel& level : losable) {
        SCOPED_TRACE(level.m_sName);
        ASSERT_NO_FATAL_FAILURE(LoseAndRestart(level));
    }
}

void cCampaignPlay::PlayForAchievements(const std::vector<sAchievementPlay>& plays) {
    ASSERT_FALSE(plays.empty());
    ASSERT_NO_FATAL_FAILURE(StartOnMapOf(plays.back().m_sLevel));
    for (const sAchievementPlay& play : plays) {
        SCOPED_TRACE(play.m_sLevel);
        ASSERT_NO_FATAL_FAILURE(OpenOnMap(play.m_sLevel));
        // Earlier plays of the same call count here, so two plays must not list the same
        // achievement as earned.
        for (const std::string& id : play.m_vIds)
            ASSERT_EQ(GetProfileValue("achieves", id).AsInt(), 0) << id << " before the play";
        const sPlayResult result = Play(play.m_vClicks);
        ASSERT_TRUE(result.m_bEnded);
        EXPECT_FALSE(result.m_bFailed);
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(result.m_vMissed.empty()) << result.m_vMissed.front();
        EXPECT_EQ(result.m_iStars, play.m_iStars) << "after " << result.m_fElapsed << " s";
        ASSERT_NO_FATAL_FAILURE(LeaveFinish());
        EXPECT_EQ(GetProfileValue("levels", play.m_sLevel, "stars").AsInt(), play.m_iStars);
        for (const std::string& id : play.m_vIds)
            EXPECT_EQ(GetProfileValue("achieves", id).AsInt(), 1) << id;
        // Read from the player's data, so none of these may have been earned by an earlier play of
        // the list either.
        for (const std::string& id : play.m_vNotEarned)
            EXPECT_EQ(GetProfileValue("achieves", id).AsInt(), 0) << id << " after " << result.m_fElapsed << " s";
    }
}

void cCampaignPlay::OpenOnMap(const std::string& name) {
    cObject* point = g_pMapWidget->FindPoint(name);
    ASSERT_NE(point, nullptr) << name;
    // The map scrolled to the point, as a player scrolls it to a level off
    // the screen (the extra map is wider than the window).
    g_pMapWidget->SetCameraPosition(point->GetPosition().x, point->GetPosition().y);
    Frames(5, kFrameMs);
    // The point's place on the screen depends on the camera, so it is worked out only after the
    // map has been scrolled and some frames have run.
    const qim::vec2 at = g_pMapWidget->WorldToVirtual(point->GetPosition());
    int px = 0, py = 0;
    ClientPoint(at.x, at.y, px, py);
    RestPointerAt(at.x, at.y);
    // As quick as a player's double click.
    for (int i = 0; i < 2; ++i) {
        // Press and release fall in one frame and the second click comes in the next, 34 ms later.
        m_Host.PushButton(true, 0, px, py);
        m_Host.PushButton(false, 0, px, py);
        Frame(kFrameMs);
    }
    ASSERT_TRUE(RunUntilFocused("level", 30)) << "the map opened " << name;
    // The random draws from one seed, whatever came before.
    Garden().SetSeed(kSeed);
    ASSERT_NE(GetMagicWidget(), nullptr);
}

void cCampaignPlay::LevelFrame() {
    Frame(kFrameMs);
    // The level is fetched after the frame, since the frame itself may end or replace it.
    cMagicWidget* level = GetMagicWidget();
    if (m_pFrameObserver && level && FocusedName() == "level")
        m_pFrameObserver->OnFrame(*level);
}

sPlayResult cCampaignPlay::Play(const tClickScript& clicks) {
    // The player is handed the observer itself, so its frames run through plain Frame; LevelFrame
    // here would call the observer from a second place.
    cScriptedPlayer player(m_Host, [this] { Frame(kFrameMs); });
    player.SetFrameObserver(m_pFrameObserver);
    // The limit of 12000 frames is 400 s of play. A script that does not bring the level to an end
    // is reported through m_bEnded, which callers check first.
    const sPlayResult result = player.Play(clicks, kMaxPlayFrames);
    // Thirty frames count as one second, so 900 frames add 30 s. Losing plays are added as well.
    m_fPlayedSeconds += static_cast<float>(result.m_iFrames) / 30.0f;
    return result;
}

void cCampaignPlay::LeaveFinish(int readFrames) {
    // At most 400 frames, about 13 s, for what the level shows between its win and the finish
    // window.
    for (int i = 0; i < 400 && !Shown("finish"); ++i)
        LevelFrame();
    ASSERT_TRUE(Shown("finish"));
    for (int i = 0; i < readFrames; ++i)
        LevelFrame();
    // The first click skips what is left of the show, the next one leaves.
    for (int click = 0; click < 3 && FocusedName() == "level"; ++click) {
        for (int i = 0; i < 10; ++i)
            LevelFrame();
        ASSERT_TRUE(ClickControl("finish", "close"));
        for (int i = 0; i < 3; ++i)
            LevelFrame();
    }
    ASSERT_NO_FATAL_FAILURE(WaitForMap());
}

// Unlike the finish window, this one is left by a single click. It has 60 frames, about 2 s, to
// appear.
void cCampaignPlay::LeaveGameOverToMap(int readFrames) {
    for (int i = 0; i < 60 && !Shown("game_over"); ++i)
        LevelFrame();
    ASSERT_TRUE(Shown("game_over"));
    for (int i = 0; i < readFrames; ++i)
        LevelFrame();
    ASSERT_TRUE(ClickControl("game_over", "map"));
    ASSERT_NO_FATAL_FAILURE(WaitForMap());
}

void cCampaignPlay::RestartFromGameOver() {
    for (int i = 0; i < 60 && !Shown("game_over"); ++i)
        LevelFrame();
    ASSERT_TRUE(Shown("game_over"));
    for (int i = 0; i < 20; ++i)
        LevelFrame();
    ASSERT_TRUE(ClickControl("game_over", "restart"));
    // The restart is complete only when the window has gone and the level has the focus again; the
    // seed is set after that, as OpenOnMap does.
    for (int i = 0; i < 60 && Shown("game_over"); ++i)
        LevelFrame();
    ASSERT_FALSE(Shown("game_over"));
    ASSERT_EQ(FocusedName(), "level");
    Garden().SetSeed(kSeed);
}

void cCampaignPlay::ExpectStarTimeFitsAPerson(const std::string& name, float scriptedSeconds) {
    // A person who follows the talks is slower than the scripted player: the
    // level's three-star time ("max_time", two thirds of the limit) leaves
    // at least half as much again as the script took.
    const float starTime = GetMagicWidget()->GetTimeLimit() * 0.6666667f;
    // With a limit of 180 s the star time is about 120 s, which leaves room for a scripted win of
    // up to 80 s.
    EXPECT_GE(starTime, 1.5f * scriptedSeconds)
        << name << ": max_time " << starTime << " s, scripted win " << scriptedSeconds << " s";
    // The level's name is part of the key, so several levels played in one test keep separate
    // records.
    RecordProperty("scripted_win_" + name, std::to_string(scriptedSeconds));
}

void cCampaignPlay::WinFromMap(const sCampaignLevel& level) {
    // Taken before the level is opened, so that lines logged while it loads are searched too.
    const uint64_t firstLine = qim::g_pLog->GetConsole()->GetTotalLines();
    ASSERT_NO_FATAL_FAILURE(OpenOnMap(level.m_sName));
    // Catches a double click that opened a neighbouring point.
    ASSERT_EQ(GetMagicWidget()->GetLevelName(), level.m_sName);
    const sPlayResult result = Play(level.m_vWin);
    ASSERT_TRUE(result.m_bEnded) << "not ended: " << Describe();
    EXPECT_FALSE(result.m_bFailed) << Describe();
    if (!result.m_vMissed.empty())
        ADD_FAILURE() << "first click missed: " << result.m_vMissed.front() << "; " << Describe();
    EXPECT_EQ(result.m_iStars, level.m_iStars) << "after " << result.m_fElapsed << " s";
    // Must come before LeaveFinish, because the time limit is read from the level still on the
    // screen.
    ExpectStarTimeFitsAPerson(level.m_sName, result.m_fElapsed);
    ASSERT_NO_FATAL_FAILURE(LeaveFinish());
    // Everything the level, its end and the finish window asked for exists.
    const std::vector<std::string> missing = NotFoundSince(firstLine);
    EXPECT_TRUE(missing.empty()) << missing.size() << " lines, the first: " << missing.front();

    // The point is looked up after the return, so it shows what the map made of the win. Its stars
    // and those in the player's data are checked separately.
    const cMapPoint* point = static_cast<cMapPoint*>(g_pMapWidget->FindPoint(level.m_sName));
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetState(), cMapPoint::MAP_POINT_FINISHED);
    EXPECT_EQ(point->GetStars(), level.m_iStars);
    EXPECT_EQ(GetProfileValue("levels", level.m_sName, "stars").AsInt(), level.m_iStars);
    for (const std::string& id : level.m_vAchievements)
        EXPECT_NE(GetProfileValue("achieves", id).AsUInt(), 0u) << id;
    // The next level opens, when the data set has it.
    const std::string next = std::to_string(std::stoi(level.m_sName) + 1);
    if (LevelDescriptionExists(next)) {
        const cMapPoint* following = static_cast<cMapPoint*>(g_pMapWidget->FindPoint(next));
        ASSERT_NE(following, nullptr) << next;
        EXPECT_NE(following->GetState(), cMapPoint::MAP_POINT_LOCKED) << next;
    }
}

// The same level is lost and then won without a visit to the map in between, so the second play
// tests what the restart puts back.
void cCampaignPlay::LoseAndRestart(const sCampaignLevel& level) {
    const uint64_t firstLine = qim::g_pLog->GetConsole()->GetTotalLines();
    ASSERT_NO_FATAL_FAILURE(OpenOnMap(level.m_sName));
    const sPlayResult lost = Play(level.m_vLose);
    ASSERT_TRUE(lost.m_bEnded) << "not ended: " << Describe();
    ASSERT_TRUE(lost.m_bFailed) << Describe();
    // The level holds the finished text while the list holds its key, so the key is translated
    // before the two are compared.
    EXPECT_EQ(GetMagicWidget()->GetFailText(), qim::GetLocalizedText(level.m_sFailText));
    ASSERT_NO_FATAL_FAILURE(RestartFromGameOver());
    // The start methods write progress but no stars, so an empty value shows that the loss
    // recorded none. A level must therefore not have been won earlier in the same test.
    EXPECT_TRUE(GetProfileValue("levels", level.m_sName, "stars").IsEmpty()) << "nothing recorded as won";

    // From its start: the clock waits for the first order again.
    cMagicWidget* restarted = GetMagicWidget();
    ASSERT_NE(restarted, nullptr);
    // The winning clicks are the ones used from the map; they fit here because the restart set the
    // same seed.
    const sPlayResult won = Play(level.m_vWin);
    ASSERT_TRUE(won.m_bEnded) << "not ended: " << Describe();
    EXPECT_FALSE(won.m_bFailed) << Describe();
    EXPECT_EQ(won.m_iStars, level.m_iStars) << "after " << won.m_fElapsed << " s";
    ASSERT_NO_FATAL_FAILURE(LeaveFinish());
    EXPECT_EQ(GetProfileValue("levels", level.m_sName, "stars").AsInt(), level.m_iStars);
    // Covers the loss, the game-over window, the restart and the win together.
    const std::vector<std::string> missing = NotFoundSince(firstLine);
    EXPECT_TRUE(missing.empty()) << missing.size() << " lines, the first: " << missing.front();
}

} // namespace qim_test
