// The level screen's events beside the end itself: the gifts a sticker or a
// rescue dog's box show on the level window, the achievement of a crowd of
// ten, the flag that lets the credits roll after the last extra level, the
// parade's first round, and the developer's keys in play.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ctrl_image.h"
#include "engine/window.h"
#include "objects/buildings/barrier.h"
#include "objects/buildings/build.h"
#include "objects/units/crowd.h"
#include "platform/host/messages.h"
#include "scene/level_file.h"
#include "scene/road.h"
#include "tests/rules/rules_fixture.h"

namespace {

using qim::vec2;
using rules_test::cRulesFixture;
using rules_test::cStandInHome;
using rules_test::cStandInUnit;

// Shared base for the level event tests. Events go straight into Level().OnPlayEvent, and results
// are read back from the level, the GUI or the middle layer's records. Those records live as long
// as the fixture, so a test that runs several cases in a loop has to reset what the previous case
// left behind.
class LevelEvents : public cRulesFixture {
protected:
    LevelEvents() {
        m_Middle.CreateFolders();
        m_Middle.LogonPlayer("");
    }
    // The name and the buffer index are independent: "628" and "669" both load under index 30
    // here, so rules that depend on the level see only the name change. The wait for the first
    // order is dropped because the level's clock stands still while it lasts.
    void Play(const std::string& name, int index = 30) {
        LoadEmptyLevel(name, index);
        Level().EnterPlay();
        Level().SetPlayFlags(0);
        Level().SetWaitingForFirstOrder(false);
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            Tick();
    }
    bool Unlocked(const std::string& id) const {
        return std::find(m_Middle.m_vUnlocked.begin(), m_Middle.m_vUnlocked.end(), id) != m_Middle.m_vUnlocked.end();
    }
};

TEST_F(LevelEvents, AStickerOrABoxFoundShowsItsGiftIcon) {
    qim::cWindow* window = m_Core.Gui().CreateWindow("level", new qim::cWindowFunction());
    auto* icon = new qim::cImageCtrl(window, "gift_icon");
    icon->SetRect(600.0f, 700.0f, 40.0f, 40.0f);
    // The event's parameter picks the picture: its number ends the texture name, so a bonus with 3
    // must show gift_icon3 and a rescue dog with 0 must show box_icon0.
    const struct {
        int32_t m_iCode;
        intptr_t m_iParam;
        const char* m_pTexture;
    } cases[] = {
        {SCENE_EVENT_BONUS, 3, "gift_icon3"},
        {SCENE_EVENT_RESCUE_DOG, 0, "box_icon0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_pTexture);
        // The texture has to exist before the event asks for it by name; holding the pointer lets
        // the check below compare identity, not just a name.
        const qim::cTexturePtr texture = MakeTexture(c.m_pTexture);
        Play("630");
        // Hidden again for each case, otherwise the second would pass on the visibility left by
        // the first.
        icon->Show(false);
        // Reading the list also empties it: this call throws away sounds requested while loading,
        // so the later check sees the event's own sound alone.
        MissingSounds();
        Level().OnPlayEvent(c.m_iCode, c.m_iParam);
        EXPECT_TRUE(icon->GetFlags() & qim::CTRL_VISIBLE);
        EXPECT_EQ(icon->GetTexture(), texture);
        EXPECT_EQ(MissingSounds(), std::vector<std::string>{"man_joy0"});
    }
    // A new level hides it again.
    m_Middle.m_iCurrent = 30;
    ASSERT_TRUE(Level().StartLevel());
    EXPECT_FALSE(icon->GetFlags() & qim::CTRL_VISIBLE);
}

TEST_F(LevelEvents, ACrowdOfTenOn628EarnsItsAchievementWithThreeStars) {
    // Each losing row breaks one condition: 9 members is one short, 200 seconds is past the 150
    // mark and costs a star, and 629 is the wrong level even with ten members and a quick finish.
    const struct {
        const char* m_pLevel;
        int m_iLargest;
        float m_fElapsed;
        bool m_bUnlocked;
    } cases[] = {
        {"628", 10, 10.0f, true},
        {"628", 9, 10.0f, false},
        {"628", 12, 200.0f, false}, // two stars
        {"629", 10, 10.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.m_pLevel) + " " + std::to_string(c.m_iLargest));
        Play(c.m_pLevel);
        // Unlocks pile up across the cases; without this, the first row's achievement would still
        // be found in the rows that expect none.
        m_Middle.m_vUnlocked.clear();
        cCrowd* crowd = dynamic_cast<cCrowd*>(Level().CreateObject(OBJECT_TYPE_CROWD, 0));
        ASSERT_NE(crowd, nullptr);
        for (int i = 0; i < c.m_iLargest; ++i)
            crowd->AddMember(MakeWorker(vec2{10.0f * static_cast<float>(i), 0.0f}));
        // Those who boarded left the crowd: the largest count decides.
        for (cMan* member : crowd->GetCrowdMembers())
            crowd->RemoveMember(member);
        Level().SetClock(c.m_fElapsed, 150.0f);
        Tick();
        Level().OnPlayEvent(SCENE_EVENT_LEVEL_END, 0);
        EXPECT_EQ(Unlocked("achieve_628"), c.m_bUnlocked) << "stars " << Level().GetStars();
    }
}

TEST_F(LevelEvents, OnlyTheLastExtraLevelRollsTheCreditsAfterItsFinish) {
    // 669 comes both first and last, so the flag is also checked after levels that must leave it
    // off.
    for (const char* level : {"669", "649", "630", "669"}) {
        SCOPED_TRACE(level);
        const bool last = std::string(level) == "669";
        Play(level);
        // Starts at the opposite of the expected result, so the level must really write the flag
        // both ways: true for 669, false for the others.
        m_Middle.m_bEndOfExtraGame = !last;
        Level().OnPlayEvent(SCENE_EVENT_LEVEL_END, 0);
        EXPECT_EQ(m_Middle.m_bEndOfExtraGame, !last) << "set once the finish window opens";
        // The finish window opens only after a delay, which 160 ticks outlast; until then the flag
        // must keep its preset value.
        Ticks(160);
        ASSERT_FALSE(m_Services.m_vWindows.empty());
        EXPECT_EQ(m_Services.m_vWindows.back(), "finish");
        EXPECT_EQ(m_Middle.m_bEndOfExtraGame, last);
    }
}

TEST_F(LevelEvents, TheParadesFirstRoundAlreadySendsThePeopleOut) {
    Play("630");
    MakeRoad(10);
    Level().AttachToRoad(Make<cStandInHome>(vec2{200.0f, 0.0f}, static_cast<int>(OBJECT_TYPE_BUILD)));
    // Placed on the same spot as the building and marked as at home, so the person counts as
    // someone inside who can be sent out.
    cStandInUnit* person = Make<cStandInUnit>(vec2{200.0f, 0.0f}, static_cast<int>(OBJECT_TYPE_PERSON), 0);
    person->SetState(UNIT_AT_HOME);
    Level().CelebrateLevelDone();
    // Thirty fixed ticks are about one second, enough for the first round only.
    Ticks(30);
    EXPECT_EQ(person->GetState(), UNIT_RUNNING) << "one road link in the first round";
    EXPECT_GE(person->GetPath().KeyCount(), 2);
}

class DeveloperKeys : public LevelEvents {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadDataAtlas("buildings"));
        m_Middle.m_iCurrent = 30;
        LevelFileContents contents;
        contents.m_Header.m_sLevelName = "630";
        // The buffer gets a level with a name and no objects. Everything made below exists only in
        // the running level, which is how the Tab test can tell a restart from the buffer.
        WriteLevelFile(*m_Middle.GetLevelBuffer(30), contents);
        Play("630");
        MakeRoad(10);
        m_pBase = Make<cStandInHome>(vec2{100.0f, 0.0f});
        m_pHouse = Make<cBuild>(vec2{300.0f, 100.0f});
        m_pHouse->SetTag("0");
        m_pHouse->SetKind("house");
        m_pFog = Make<cBarrier>(vec2{500.0f, 300.0f});
        m_pFog->SetKind("fog_light");
        m_pTree = Make<cBarrier>(vec2{600.0f, 300.0f});
        m_pTree->SetKind("tree00");
        // A task never done keeps the level open.
        Level().AddTask(OBJECT_TYPE_COLLECTIBLE, "", 1, "TaskNever", 0);
        m_Services.m_iDeveloper = 1;
    }
    void TearDown() override { m_Core.Host().SetKeyDown(plat::VK_LSHIFT, false); }
    // Shift is held just for this one event and released afterwards, so a shifted press can't leak
    // into the next. Letters and digits are passed as their uppercase character codes, which equal
    // the virtual key codes.
    int Press(int key, bool shift = false) {
        m_Core.Host().SetKeyDown(plat::VK_LSHIFT, shift);
        const int result = Level().OnPlayEvent(qim::WIDGET_EVENT_KEY_DOWN, key);
        m_Core.Host().SetKeyDown(plat::VK_LSHIFT, false);
        return result;
    }
    // Compares addresses without touching the object, so it may be asked about one that has
    // already been removed.
    bool Has(cObject* object) {
        const ObjectList all = Level().FindObjectsKindOf(OBJECT_TYPE_OBJECT, -1);
        return std::find(all.begin(), all.end(), object) != all.end();
    }

    cStandInHome* m_pBase = nullptr;
    cBuild* m_pHouse = nullptr;
    cBarrier* m_pFog = nullptr;
    cBarrier* m_pTree = nullptr;
};

TEST_F(DeveloperKeys, TheArrowsMoveTheWorkerBaseAndTheDigitsAddOrTakeResources) {
    // Key codes 37 to 40 are left, up, right and down. The level's y axis points up, so the up
    // arrow adds 10 to y.
    const struct {
        int m_iKey;
        vec2 m_Move;
    } arrows[] = {{37, {-10.0f, 0.0f}}, {38, {0.0f, 10.0f}}, {39, {10.0f, 0.0f}}, {40, {0.0f, -10.0f}}};
    for (const auto& a : arrows) {
        const vec2 before = m_pBase->GetPosition();
        Press(a.m_iKey);
        EXPECT_EQ(m_pBase->GetPosition().x, before.x + a.m_Move.x) << a.m_iKey;
        EXPECT_EQ(m_pBase->GetPosition().y, before.y + a.m_Move.y) << a.m_iKey;
    }
    // Two plain presses and one with Shift run 10, 20, 10, so the final 10 proves both directions.
    for (int kind = RESOURCE_FOOD; kind <= RESOURCE_GAS; ++kind) {
        Press('1' + kind);
        Press('1' + kind);
        Press('1' + kind, true);
        EXPECT_EQ(Level().GetResources().Get(kind), 10) << kind;
    }
    EXPECT_EQ(Level().GetResources().Get(RESOURCE_BONE), 0);
}

TEST_F(DeveloperKeys, TheWorldKeysSwitchFogFireRoadMarksQuakeAndTheEnd) {
    Press('B');
    ASSERT_EQ(Level().GetStagedSwitches().size(), 1u);
    EXPECT_EQ(Level().GetStagedSwitches().back().m_sName, "fog0");
    EXPECT_TRUE(Level().GetStagedSwitches().back().m_bSwitchOn);
    Press('B', true);
    EXPECT_FALSE(Level().GetStagedSwitches().back().m_bSwitchOn) << "Shift rolls it out";

    Press('G');
    EXPECT_TRUE(m_pHouse->IsBurning());
    Press('D');
    Level().Tick(); // the scene lets go of what was removed
    EXPECT_FALSE(Has(m_pFog)) << "the fog is cleared";
    EXPECT_TRUE(Has(m_pTree));

    cRoad* road = Level().GetRoad();
    ASSERT_NE(road, nullptr);
    // P is a toggle, so the check compares with the state before the press instead of assuming a
    // starting value.
    const bool marks = road->AreMarksShown();
    Press('P');
    EXPECT_NE(road->AreMarksShown(), marks);
    Press('E');
    Press('T');
    // The quake may still be waiting to start or already be shaking; either shows that the key was
    // taken.
    EXPECT_TRUE(Level().IsTremblePending() || Level().IsTrembling());

    // Pressed last because it ends the level; the end is noticed in the following tick, which
    // starts the finish delay.
    Press('F');
    Tick();
    EXPECT_GT(Level().GetFinishDelay(), 0.0f) << "the level ended";
}

TEST_F(DeveloperKeys, TabOpensTheEditorOnTheLevelAsItsBufferHoldsIt) {
    EXPECT_EQ(Press(9), 0);
    EXPECT_EQ(Level().GetMode(), WIDGET_MODE_EDITOR);
    EXPECT_FALSE(Has(m_pHouse)) << "restarted from the buffer, which holds no house";
    EXPECT_EQ(Level().GetLevelName(), "630");
}

TEST_F(DeveloperKeys, WithoutTheDeveloperFlagTheKeysDoNothing) {
    m_Services.m_iDeveloper = 0;
    const vec2 before = m_pBase->GetPosition();
    // Tab is among the keys, so the unchanged play mode at the end covers it. The tick afterwards
    // matters for F, whose effect would only show then.
    for (int key : {9, 37, int('1'), int('B'), int('F'), int('G'), int('T')})
        Press(key);
    Tick();
    EXPECT_EQ(m_pBase->GetPosition().x, before.x);
    EXPECT_EQ(Level().GetResources().Get(RESOURCE_FOOD), 0);
    EXPECT_TRUE(Level().GetStagedSwitches().empty());
    EXPECT_FALSE(m_pHouse->IsBurning());
    EXPECT_EQ(Level().GetFinishDelay(), 0.0f);
    EXPECT_EQ(Level().GetMode(), WIDGET_MODE_PLAY);
}

} // namespace
