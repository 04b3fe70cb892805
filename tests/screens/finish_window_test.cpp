// The finish window after a won level and the game-over window after a lost
// one, from the data set's scripts on the engine's GUI: the stars flying in
// one after another, the numbers counting up stage by stage with their
// ticking, the relax mode without the time, the click that skips the show
// and the one that leaves for the map, the menu or the credits; game over's
// keys while it opens.

#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/flying_sprite.h"
#include "app/garden.h"
#include "app/gui_lookup.h"
#include "app/player.h"
#include "app/script_game_functions.h"
#include "engine/ctrl.h"
#include "engine/ctrl_label.h"
#include "engine/gui.h"
#include "engine/text_dictionary.h"
#include "engine/window.h"
#include "objects/effects/level_effects.h"
#include "screens/finish_wf.h"
#include "screens/game_over_wf.h"
#include "tests/screens/map_fixture.h"
#include "tests/support/gui_fixture.h"

namespace {

const int kEnter = 13;
const int kEscape = 27;

// Screen switches and shown windows recorded; the level index settable.
class cFinishMiddle : public cGarden {
public:
    // Prepares only folders and level buffers and does not call the base's Init; the windows under
    // test are loaded by the fixture.
    int Init() override {
        CreateFolders();
        CreateLevelBuffers();
        return 0;
    }
    void SwitchWidget(const std::string& name, const std::string& current) override {
        // Records "from>to", such as "level>map", and does not pass the call on, so the window
        // under test stays in place after it asks to leave.
        m_vSwitches.push_back(current + ">" + name);
    }
    int32_t ShowWindow(const std::string& name, int32_t mode) override {
        // Recorded and then passed on, so the window really opens. Showing the finish window
        // leaves its own name here too, and a test has to clear the list before it checks what
        // came after.
        m_vShown.push_back(name);
        return cGarden::ShowWindow(name, mode);
    }
    int GetCurLevelIndex() override { return m_iLevel; }

    std::vector<std::string> m_vSwitches;
    std::vector<std::string> m_vShown;
    int m_iLevel = 0;
};

// The level's result as the test sets it.
class cStubFinishWF : public cFinishWF {
public:
    // Takes the place of the reading from a played level, so the window counts up whatever the
    // test stored.
    sLevelResult ReadLevelResult() const override { return m_Result; }
    sLevelResult m_Result;
};

class FinishWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The GUI comes first, since the middle loads its windows into it; TearDown lets go of
        // them in the opposite order.
        m_pCore.reset(new qim_test::cGuiCore(false, 1366, 768));
        m_pMiddle.reset(new cFinishMiddle());
        m_pMiddle->Init();
        m_pMiddle->LogonPlayer("");
        ASSERT_TRUE(RegisterGameScriptFunctions());
        qim::SetLocaleString("finishTime", "Time");
        qim::SetLocaleString("finishResources", "Res");
        qim::SetLocaleString("finishBuilds", "Built");
        qim::SetLocaleString("finishScore", "Score");
        // Handed to LoadWindow and not deleted here; the fixture keeps the pointer to set the
        // result through it.
        m_pFunction = new cStubFinishWF();
        ASSERT_NE(m_pMiddle->LoadWindow("finish", map_test::DataFile("gui/finish.lua"), m_pFunction), nullptr);
        m_pGameOver = new cGameOverWF();
        ASSERT_NE(m_pMiddle->LoadWindow("game_over", map_test::DataFile("gui/game_over.lua"), m_pGameOver), nullptr);
        GetLevelEffects()->Clear();
        // Throws away what loading wrote, so a later TakeLog returns the lines of the test alone.
        m_pCore->TakeLog();
    }
    void TearDown() override {
        GetLevelEffects()->Clear();
        m_pMiddle.reset();
        m_pCore.reset();
    }

    void Show(const sLevelResult& result, int starGain) {
        // The result and the star gain must be set before the window is shown, since the show
        // starts from them. They are separate values: a level won again can have stars but no
        // gain.
        m_pFunction->m_Result = result;
        m_pMiddle->m_iStarGain = starGain;
        m_pMiddle->ShowWindow("finish", 2);
    }
    // One frame: the level steps its flights, the GUI its windows.
    void Tick() {
        // The flights move before the windows, so a star that arrives in this frame is already
        // there when the window looks at it.
        GetLevelEffects()->UpdateFlights(1.0f / 30.0f);
        m_pCore->Gui().Update(1.0f / 30.0f);
    }
    qim::cCtrl* Ctrl(const std::string& window, const std::string& name) {
        qim::cWindow* found = m_pCore->Gui().FindWindow(window);
        return found ? found->FindControl(name) : nullptr;
    }
    // The control is used without a null check, so the name must be one that finish.lua creates.
    bool Visible(const std::string& name) { return Ctrl("finish", name)->TestFlags(qim::CTRL_VISIBLE); }
    // What a label or text box shows now.
    std::string Text(const std::string& name) {
        const auto* label = dynamic_cast<const qim::cLabelCtrl*>(Ctrl("finish", name));
        return label ? label->GetShownText() : std::string("<none>");
    }
    // How often the sound was asked for since the last call (the tests have
    // no sounds loaded).
    std::map<std::string, int> SoundsAsked() {
        std::map<std::string, int> asked;
        for (const std::string& name : m_pCore->TakeMissingSounds())
            ++asked[name];
        return asked;
    }
    FlyingSprite& StarFlight() { return GetLevelEffects()->m_aFlights[cLevelEffects::FLIGHT_STAR]; }
    FlyingSprite& CoinFlight() { return GetLevelEffects()->m_aFlights[cLevelEffects::FLIGHT_COIN]; }
    // A reference into the player's live data: what a test writes here is what the window reads,
    // and the other way round.
    Json::Value& Data() { return m_pMiddle->GetPlayer()->GetData(); }

    std::unique_ptr<qim_test::cGuiCore> m_pCore;
    std::unique_ptr<cFinishMiddle> m_pMiddle;
    cStubFinishWF* m_pFunction = nullptr;
    cGameOverWF* m_pGameOver = nullptr;
};

sLevelResult Result(float elapsed, int stars, int score, int gold, int resources, int built) {
    sLevelResult r;
    r.m_fElapsed = elapsed;
    r.m_iStars = stars;
    r.m_iScore = score;
    r.m_iGold = gold;
    r.m_iResources = resources;
    r.m_iBuilt = built;
    return r;
}

TEST_F(FinishWindow, StarsLandInTurnWhileTheNumbersCountUpStageByStage) {
    // A score from before, to tell adding from replacing: 500 + 2500 = 3000, booked as soon as the
    // window is shown and before the first frame.
    Data()["score"] = 500;
    Show(Result(75.4f, 3, 2500, 300, 40, 2), 3);
    EXPECT_EQ(Text("vars"), "Time\nRes\nBuilt");
    EXPECT_EQ(SoundsAsked()["level_done3"], 1);
    for (const char* star : {"star0", "star1", "star2"})
        EXPECT_FALSE(Visible(star)) << star;
    EXPECT_EQ(Data()["score"].asInt(), 3000) << "the level's score added to the player's";
    // The star enters beyond the top left corner.
    EXPECT_LT(StarFlight().m_Start.x, 0.0f);
    EXPECT_GT(StarFlight().m_Start.y, 768.0f);

    // Frame of each star's landing and of each stage's end.
    int landed[3] = {-1, -1, -1};
    std::vector<int> stageEnds;
    int stage = GetFinishSequence().m_iStage;
    float peakThump = 0.0f;
    int counters = 0;
    for (int frame = 1; frame <= 200; ++frame) {
        Tick();
        // Keeps the first frame in which a star is visible; later frames leave it alone.
        for (int i = 0; i < 3; ++i)
            if (landed[i] < 0 && Visible("star" + std::to_string(i)))
                landed[i] = frame;
        if (GetFinishSequence().m_iStage != stage) {
            stage = GetFinishSequence().m_iStage;
            stageEnds.push_back(frame);
        }
        peakThump = std::max(peakThump, GetFinishSequence().m_fThump);
        // Asked for once in every frame and summed, because the call empties the record.
        counters += SoundsAsked()["counter"];
        // Frame 45 lies between the first stage's end at about 31 and the second's at about 62:
        // the time is complete, and resources and buildings still stand at 0.
        if (frame == 45) {
            EXPECT_EQ(Text("vals"), "01:15\n0\n0") << "the time counted, the gold counting";
        }
    }
    // 2 s for the first star, 1 s for each hop.
    EXPECT_NEAR(landed[0], 60, 2);
    // Two seconds are 60 frames and each further second 30, so the stars land at 60, 90 and 120,
    // give or take two frames.
    EXPECT_NEAR(landed[1], 90, 2);
    EXPECT_NEAR(landed[2], 120, 2);
    EXPECT_GT(peakThump, 1.0f);
    // The shake must end at exactly 0 and not merely fade close to it.
    EXPECT_EQ(GetFinishSequence().m_fThump, 0.0f);
    // Time, gold, resources 1 s each, the two buildings at 5 a second.
    ASSERT_EQ(stageEnds.size(), 4u);
    // A stage of one second takes 30 frames and about one more to pass on to the next: 31, 62, 93.
    // Two buildings at 5 a second take 0.4 s, 12 frames, so the last ends near 106.
    EXPECT_NEAR(stageEnds[0], 31, 2);
    EXPECT_NEAR(stageEnds[1], 62, 2);
    EXPECT_NEAR(stageEnds[2], 93, 2);
    EXPECT_NEAR(stageEnds[3], 106, 2);
    EXPECT_GT(counters, 30) << "a tick for every changed number";

    // The gold has a stage of its own but no line here; it stands in the coin's text below.
    EXPECT_EQ(Text("vals"), "01:15\n40\n2");
    EXPECT_EQ(Text("score"), "Score 2500");
    EXPECT_EQ(Text("researchcoinsvalue"), "x300");
    EXPECT_FALSE(GetFinishSequence().m_bFlying);
    EXPECT_EQ(GetFinishSequence().m_pFlyTail, nullptr);
    // The last star flew off to the top right; the coin pulsed in place.
    EXPECT_GT(StarFlight().m_End.x, 1366.0f);
    // Equal start and end mean that the coin does not travel.
    EXPECT_EQ(CoinFlight().m_Start.x, CoinFlight().m_End.x);
    EXPECT_EQ(CoinFlight().m_fDuration, 1.0f);
    EXPECT_TRUE(m_pMiddle->m_vSwitches.empty()) << "the window waits for close";
}

TEST_F(FinishWindow, RelaxModeDropsTheTimeAndOneStarWithoutGainFliesStraightOff) {
    // Set before Show, because the lines of the window are chosen when it opens.
    Data()["game_mode"] = "relax";
    Show(Result(30.0f, 1, 1300, 0, 12, 0), 0);
    // The result is dropped on purpose: this empties the record of the sounds asked for on
    // opening.
    SoundsAsked();
    EXPECT_EQ(Text("vars"), "Res\nBuilt");
    int landed = -1;
    int sparks = 0;
    for (int frame = 1; frame <= 150; ++frame) {
        Tick();
        if (landed < 0 && Visible("star0"))
            landed = frame;
        sparks += GetFinishSequence().m_iSparkLine > sparks ? 1 : 0;
    }
    EXPECT_NEAR(landed, 60, 2);
    EXPECT_FALSE(Visible("star1"));
    EXPECT_FALSE(Visible("star2"));
    EXPECT_EQ(Text("vals"), "12\n0");
    // SetUp cleared the flights, so a duration of 0 means the coin's was never started.
    EXPECT_EQ(CoinFlight().m_fDuration, 0.0f) << "no new stars, no coin";
    EXPECT_EQ(SoundsAsked().count("man_joy0"), 0u);
    EXPECT_GT(StarFlight().m_End.x, 1366.0f);
}

TEST_F(FinishWindow, TheFirstCloseSkipsTheShowAndTheSecondLeaves) {
    struct sCase {
        const char* m_pName;
        int m_iLevel;
        bool m_bEndOfExtra;
        const char* m_pSwitch;
        const char* m_pShown;
    } cases[] = {{"a main level", 3, false, "level>map", nullptr},
                 {"the last main level", 49, false, "level>menu", nullptr},
                 {"the last extra level", 19, true, nullptr, "credits"}};
    // Level 49 is the last of the 50 main levels, counted from 0, and leads to the menu, not the
    // map. The last extra level opens the credits as a window, so no switch is expected there.
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.m_pName);
        m_pMiddle->m_iLevel = c.m_iLevel;
        m_pMiddle->m_bEndOfExtraGame = c.m_bEndOfExtra;
        // The window of the case before must be closed, and the frames after this let it fade out
        // before it is shown anew.
        m_pMiddle->CloseAllWindows();
        for (int i = 0; i < 20; ++i)
            Tick();
        Show(Result(100.0f, 2, 2000, 200, 30, 1), 2);
        // Ten frames are a third of a second. The first star needs two seconds, so the show is
        // still running when it is skipped.
        for (int i = 0; i < 10; ++i)
            Tick();
        // Cleared after Show, which has just recorded the finish window itself.
        m_pMiddle->m_vSwitches.clear();
        m_pMiddle->m_vShown.clear();

        // Enter clicks close: the show jumps to its end.
        m_pCore->Gui().SendMessage("finish", qim::WMSG_KEY_DOWN, kEnter, 0);
        Tick();
        Tick();
        EXPECT_TRUE(Visible("star0"));
        EXPECT_TRUE(Visible("star1"));
        // The result has two stars; skipping must not light a third.
        EXPECT_FALSE(Visible("star2"));
        EXPECT_FALSE(GetFinishSequence().m_bFlying);
        EXPECT_TRUE(StarFlight().IsIdle());
        EXPECT_EQ(Text("score"), "Score 2000");
        EXPECT_EQ(Text("researchcoinsvalue"), "x200");
        for (int i = 0; i < 5; ++i)
            Tick();
        // The skipped show ends on the same figures as a full one: 100 seconds are 01:40.
        EXPECT_EQ(Text("vals"), "01:40\n30\n1");
        // The first close was used up by the skipping and has not left the window.
        EXPECT_TRUE(m_pMiddle->m_vSwitches.empty());

        PostWindowClick("finish", "close");
        Tick();
        // A null pointer in the case stands for an empty list: nothing of that kind may have
        // happened.
        EXPECT_EQ(m_pMiddle->m_vSwitches,
                  c.m_pSwitch ? std::vector<std::string>{c.m_pSwitch} : std::vector<std::string>{});
        EXPECT_EQ(m_pMiddle->m_vShown, c.m_pShown ? std::vector<std::string>{c.m_pShown} : std::vector<std::string>{});
        if (c.m_bEndOfExtra) {
            // The credits open with no change of screen, so the coin's flight must have been
            // stopped by then.
            EXPECT_EQ(CoinFlight().m_fDuration, 0.0f);
        }
    }
}

TEST_F(FinishWindow, AWindowWithoutItsControlsOnlyOpensAndEscapeClosesIt) {
    qim_test::cTempFolders folders;
    // The script creates one of the window's labels and leaves out the rest.
    folders.WriteFile("bare.lua", "function FillWindow(w) createLabelCtrl(w, 'vars') end\n");
    cStubFinishWF* bare = new cStubFinishWF();
    // Loaded under the name the fixture's window already has; showing it and sending it keys go by
    // that name.
    ASSERT_NE(m_pMiddle->LoadWindow("finish", folders.Root() + "/bare.lua", bare), nullptr);
    bool reported = false;
    for (const std::string& line : m_pCore->TakeLog())
        reported = reported || line.find("[finish] Some controls not found") != std::string::npos;
    // The window reports the missing controls while it loads, before it is ever shown.
    EXPECT_TRUE(reported);
    EXPECT_TRUE(bare->IsBroken());
    m_pMiddle->ShowWindow("finish", 2);
    for (int i = 0; i < 20; ++i)
        Tick();
    EXPECT_EQ(StarFlight().m_fDuration, 0.0f) << "no show";
    m_pCore->Gui().SendMessage("finish", qim::WMSG_KEY_DOWN, kEscape, 0);
    // Time for the window to fade out; it counts as shown until that is done.
    for (int i = 0; i < 30; ++i)
        Tick();
    EXPECT_FALSE(m_pCore->Gui().IsWindowShown("finish"));
    // A broken window just closes and must not take the player to another screen.
    EXPECT_TRUE(m_pMiddle->m_vSwitches.empty());
}

TEST_F(FinishWindow, GameOverAnswersItsKeysEvenWhileItOpens) {
    m_pMiddle->ShowWindow("game_over", 2);
    Tick();
    // Makes sure that the key really arrives during the opening; a window already open would prove
    // nothing.
    ASSERT_LT(m_pGameOver->GetCurrent(), 1.0f) << "still fading in";
    m_pCore->Gui().SendMessage("game_over", qim::WMSG_KEY_DOWN, kEscape, 0);
    Tick();
    EXPECT_EQ(m_pMiddle->m_vSwitches, std::vector<std::string>{"level>map"});

    m_pMiddle->CloseAllWindows();
    for (int i = 0; i < 20; ++i)
        Tick();
    m_pMiddle->ShowWindow("game_over", 2);
    // Again a single frame, so Enter also meets the window while it fades in.
    Tick();
    m_pMiddle->m_vSwitches.clear();
    m_pCore->Gui().SendMessage("game_over", qim::WMSG_KEY_DOWN, kEnter, 0);
    Tick();
    // Restart closes the window (the level screen starts the level again).
    EXPECT_EQ(m_pGameOver->GetTarget(), 0.0f);
    // Restarting stays on the level's screen, so no switch is asked for.
    EXPECT_TRUE(m_pMiddle->m_vSwitches.empty());
    for (int i = 0; i < 20; ++i)
        Tick();
    EXPECT_FALSE(m_pCore->Gui().IsWindowShown("game_over"));
}

} // namespace
