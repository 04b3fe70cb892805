// Clicks on the built data set, played through the program's main loop:
// every click on something orderable orders it or says why not. A click
// beside the small stick of dynamite orders it, and its rock then tells
// what comes; a tutorial box that has just come up lets an order through,
// and one that has been up for a while refuses it with a line that says the
// tip comes first; a locked button of the build menu says why it is. A talk
// that starts while a tooltip shows takes the tooltip away; the powered
// lighthouse lights what stands by it; a line shown by an object keeps
// clear of the display's panels.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ctrl.h"
#include "engine/draw2d.h"
#include "engine/gui.h"
#include "engine/text_dictionary.h"
#include "engine/window.h"
#include "objects/buildings/barrier.h"
#include "objects/buildings/generator.h"
#include "rules/magic_widget.h"
#include "scene/game_object.h"
#include "scene/hint_popup.h"
#include "scene/training.h"
#include "tests/rules/campaign_play.h"
#include "tests/support/scripted_player.h"

namespace {

const int kFrameMs = 34;
const int kSpaceKey = 32;

class ClickAnswers : public qim_test::cCampaignPlay {
protected:
    // The level in play, its opening talk over.
    cMagicWidget* Enter(const std::string& name) {
        StartOnMapOf(name);
        OpenOnMap(name);
        cMagicWidget* level = GetMagicWidget();
        if (!level || level->GetLevelName() != name)
            return nullptr;
        for (int i = 0; i < 60 && !level->IsTalkRunning(); ++i)
            Frame(kFrameMs);
        // A key moves the talk on, as a click on it would.
        for (int i = 0; i < 20 && level->IsTalkRunning(); ++i) {
            m_Host.PushKeyDown(kSpaceKey);
            m_Host.PushKeyUp(kSpaceKey);
            Frames(3, kFrameMs);
        }
        return level->IsTalkRunning() ? nullptr : level;
    }
    cGameObject* Named(cMagicWidget& level, const char* name) {
        const ObjectList found = level.FindObjectsByName(name, -1);
        return found.empty() ? nullptr : dynamic_cast<cGameObject*>(found.front());
    }
    // A click at the point of the level, the object under it first seen by
    // the level; false when the level never saw it there.
    bool ClickAt(cMagicWidget& level, cGameObject* object, const qim::vec2& world) {
        const qim_test::sPointer pointer = qim_test::FakeHostPointer(m_Host);
        return qim_test::PointAndClick(level, object, world, 0, pointer, 30, [this] { Frame(kFrameMs); });
    }
    bool Click(cMagicWidget& level, cGameObject* object) { return ClickAt(level, object, object->GetPosition()); }
    static int JobsOn(cMagicWidget& level, const cGameObject* object) {
        int jobs = 0;
        for (const auto& job : level.GetJobs())
            jobs += job->m_pObject == object ? 1 : 0;
        return jobs;
    }
    static std::string ShownHint(const cMagicWidget& level, const cGameObject* object) {
        const HintPopup* popup = level.FindHintPopup(object->GetHintPopup());
        std::string text;
        if (popup)
            for (const std::string& line : popup->m_vLines)
                text += (text.empty() ? "" : " ") + line;
        return text;
    }
    // Frames until the test holds; false when it never did.
    bool FramesUntil(const std::function<bool()>& test, int frames) {
        for (int i = 0; i < frames && !test(); ++i)
            Frame(kFrameMs);
        return test();
    }
    static std::string Text(const char* key) { return qim::GetLocalizedText(key); }
    // Every object's line, the short refusals the player met and a long
    // one, lies clear of the display's panels and inside the screen.
    void ExpectLinesClearOfPanels(const std::string& name);
};

TEST_F(ClickAnswers, AClickBesideTheStickOfDynamiteOrdersItAndTheRockSaysWhatComes) {
    cMagicWidget* level = Enter("663");
    ASSERT_NE(level, nullptr);
    cGameObject* stone = Named(*level, "stone1");
    cGameObject* stick = Named(*level, "dynamite1");
    cBarrier* boulder = dynamic_cast<cBarrier*>(Named(*level, "boulder1"));
    ASSERT_TRUE(stone && stick && boulder);
    EXPECT_EQ(boulder->GetHintText(), Text("FindDynamite"));
    // The big stone blocks the way to the stick.
    ASSERT_TRUE(Click(*level, stone));
    ASSERT_TRUE(FramesUntil([&] { return stick->GetActionStatus() == ACTION_POSSIBLE; }, 900));

    // Where the player sees the pointer on the stick, its highlight round
    // it, but off its few pixels.
    const qim::sRectF picture = stick->GetRect(-1);
    const qim::vec2 beside{picture.x + picture.width + 14.0f, stick->GetPosition().y - 10.0f};
    ASSERT_EQ(static_cast<cGameObject*>(stick)->cGameObject::HitTest(beside), 0) << "the point is off the picture";
    ASSERT_TRUE(ClickAt(*level, stick, beside)) << "the level does not see the stick under the pointer";
    Frames(2, kFrameMs);
    EXPECT_EQ(JobsOn(*level, stick), 1) << "the click beside the stick gave no order";

    // The rock no longer asks for dynamite: it is being brought, then lit,
    // at every frame until it goes off.
    EXPECT_EQ(boulder->GetHintText(), Text("DynamiteOnTheWay"));
    int stale = 0;
    bool lit = false;
    for (int i = 0; i < 1800 && boulder->GetState() != BARRIER_OPENED; ++i) {
        lit = lit || boulder->IsDynamiteLit();
        if (boulder->GetHintText() == Text("FindDynamite") && ++stale == 1)
            ADD_FAILURE() << "the rock asks for dynamite again at frame " << i << (lit ? ", lit before" : "");
        Frame(kFrameMs);
    }
    EXPECT_TRUE(lit);
    EXPECT_EQ(boulder->GetState(), BARRIER_OPENED);
    EXPECT_NE(boulder->GetHintText(), Text("FindDynamite"));
}

// On 618 the first patient lies on the road to the second. Clicked while
// a medic is on his way to the first, the second is refused for the
// rescuers' work, not for a blocked way.
TEST_F(ClickAnswers, ASecondPatientBehindOneBeingHelpedIsRefusedForTheRescuersWork) {
    StartOnMapOf("618");
    OpenOnMap("618");
    cMagicWidget* level = GetMagicWidget();
    ASSERT_NE(level, nullptr);
    // The hospital, the road and the first patient, as the winning play.
    qim_test::cScriptedPlayer player(m_Host, [this] { Frame(kFrameMs); });
    const qim_test::sPlayResult played = player.Play(
        {qim_test::sScriptedClick{0.5f, "hospital1", 0, 90.0f}, qim_test::sScriptedClick{1.0f, "tree1", 0, 90.0f},
         qim_test::sScriptedClick{1.5f, "stone1", 0, 90.0f}, qim_test::sScriptedClick{2.0f, "#17", 0, 90.0f}},
        360);
    auto object = [&](const char* name) {
        return dynamic_cast<cGameObject*>(qim_test::FindScriptedObject(*level, name));
    };
    cGameObject* first = object("#17");
    cGameObject* second = object("#18");
    cBarrier* tree = dynamic_cast<cBarrier*>(object("tree1"));
    cBarrier* stone = dynamic_cast<cBarrier*>(object("stone1"));
    ASSERT_TRUE(first && second && tree && stone);
    ASSERT_TRUE(played.m_vMissed.empty()) << played.m_vMissed.front();
    ASSERT_FALSE(played.m_bEnded);
    ASSERT_TRUE(
        FramesUntil([&] { return tree->GetState() == BARRIER_OPENED && stone->GetState() == BARRIER_OPENED; }, 1500));
    // The first lies on the road to the second: a medic to him.
    ASSERT_TRUE(FramesUntil(
        [&] {
            if (first->GetOnTheWay() + first->GetArrived() == 0)
                Click(*level, first);
            return first->GetOnTheWay() + first->GetArrived() > 0;
        },
        600));
    ASSERT_FALSE(qim_test::cScriptedPlayer::HasEnded(*level));
    ASSERT_TRUE(Click(*level, second));
    Frames(2, kFrameMs);
    EXPECT_EQ(JobsOn(*level, second), 0);
    EXPECT_EQ(ShownHint(*level, second), Text("PathOpensWhenHelped"));
}

// On 617 the first tip comes up a second into play, pointing at the
// campfire. An order aimed at the stone as it comes up still goes; one
// given once the tip has been up a while is refused, and says so.
TEST_F(ClickAnswers, ATutorialBoxLetsAnOrderThroughAsItComesUpAndThenRefusesItAloud) {
    cMagicWidget* level = Enter("617");
    ASSERT_NE(level, nullptr);
    cGameObject* stone = Named(*level, "stone1");
    cGameObject* tree = Named(*level, "tree1");
    ASSERT_TRUE(stone && tree);
    auto shown = [&] {
        const TrainingStep* step = level->GetTraining().GetCurrent();
        return step && step->m_iState == TrainingStep::SHOWN ? step : nullptr;
    };
    ASSERT_TRUE(FramesUntil([&] { return shown() != nullptr; }, 90));
    ASSERT_NE(shown()->m_pTargetObject, stone);
    ASSERT_TRUE(Click(*level, stone));
    Frames(2, kFrameMs);
    EXPECT_EQ(JobsOn(*level, stone), 1) << "the tutorial box swallowed the order as it came up";

    Frames(60, kFrameMs);
    ASSERT_NE(shown(), nullptr) << "the tip waits for its click";
    ASSERT_TRUE(Click(*level, tree));
    Frames(2, kFrameMs);
    EXPECT_EQ(JobsOn(*level, tree), 0);
    EXPECT_EQ(ShownHint(*level, tree), Text("TutorialReadFirst")) << "the refusal says nothing";
}

// 617's campfire, fed on one order, takes a wood a second while the worker
// feeds it and not a stick more; a second click on it calls him off, and
// then it takes nothing.
TEST_F(ClickAnswers, TheCampfireTakesAWoodASecondUntilItIsClickedAgain) {
    cMagicWidget* level = Enter("617");
    ASSERT_NE(level, nullptr);
    cGameObject* fire = Named(*level, "campfire");
    ASSERT_NE(fire, nullptr);
    ASSERT_TRUE(Click(*level, fire));
    ASSERT_TRUE(FramesUntil([&] { return fire->IsWorking(); }, 300)) << "no worker came to feed it";
    const int fed = level->GetResources().Get(RESOURCE_WOOD);
    const float start = level->GetElapsedTime();
    Frames(150, kFrameMs);
    const int burnt = fed - level->GetResources().Get(RESOURCE_WOOD);
    const float seconds = level->GetElapsedTime() - start;
    EXPECT_GE(burnt, static_cast<int>(seconds) - 1) << seconds << " s fed";
    EXPECT_LE(burnt, static_cast<int>(seconds) + 1) << seconds << " s fed";

    ASSERT_TRUE(Click(*level, fire));
    ASSERT_TRUE(FramesUntil([&] { return !fire->IsWorking(); }, 30)) << "the second click did not call him off";
    const int left = level->GetResources().Get(RESOURCE_WOOD);
    Frames(150, kFrameMs);
    EXPECT_EQ(level->GetResources().Get(RESOURCE_WOOD), left) << "wood still goes once it was called off";
}

// 627 grants only the money house: the build menu on its plot shows the
// other kinds locked. A press on a locked one says why.
TEST_F(ClickAnswers, APressOnALockedButtonOfTheBuildMenuSaysWhy) {
    cMagicWidget* level = Enter("627");
    ASSERT_NE(level, nullptr);
    cGameObject* plot = Named(*level, "plot1");
    ASSERT_NE(plot, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return plot->GetActionStatus() == ACTION_POSSIBLE; }, 900));
    ASSERT_TRUE(Click(*level, plot));
    ASSERT_TRUE(FramesUntil([&] { return Shown("build"); }, 30));
    Frames(15, kFrameMs);
    qim::cCtrl* lock = Gui().FindWindow("build")->FindControl("lock_sawmill");
    ASSERT_TRUE(lock && lock->TestFlags(qim::CTRL_VISIBLE)) << "the sawmill is locked";
    ASSERT_TRUE(ClickControl("build", "bt_sawmill"));
    Frames(3, kFrameMs);
    EXPECT_EQ(ShownHint(*level, plot), Text("BuildNotGranted"));
    EXPECT_TRUE(Shown("build")) << "the menu stays for another choice";
}

TEST_F(ClickAnswers, ATalkStartingOverATooltipTakesItAway) {
    cMagicWidget* level = Enter("667");
    ASSERT_NE(level, nullptr);
    cGameObject* sailor = Named(*level, "sailor");
    ASSERT_NE(sailor, nullptr);
    const qim_test::sPointer pointer = qim_test::FakeHostPointer(m_Host);
    int x = 0, y = 0;
    qim_test::LevelClientPixel(*level, pointer, sailor->GetPosition(), x, y);
    pointer.m_fnMove(x, y);
    ASSERT_TRUE(FramesUntil([&] { return !ShownHint(*level, sailor).empty(); }, 60));

    // The level ends with the pointer still on the sailor: its closing talk.
    level->PostEvent(SCENE_EVENT_LEVEL_END, 0);
    ASSERT_TRUE(FramesUntil([&] { return level->IsTalkRunning(); }, 30));
    Frames(15, kFrameMs);
    EXPECT_EQ(ShownHint(*level, sailor), "");
    for (const HintPopup& popup : level->GetHintPopups())
        ADD_FAILURE() << "a popup stays over the talk: " << (popup.m_vLines.empty() ? "" : popup.m_vLines[0]);
}

TEST_F(ClickAnswers, ThePoweredLighthouseLightsTheStoneBesideIt) {
    cMagicWidget* level = Enter("636");
    ASSERT_NE(level, nullptr);
    cGameObject* stone = Named(*level, "stone1");
    const ObjectList lighthouses = level->FindObjectsByType(OBJECT_TYPE_LIGHTHOUSE, -1);
    ASSERT_TRUE(stone && lighthouses.size() == 1);
    level->SetNight(true);
    Frames(3, kFrameMs);
    ASSERT_FALSE(level->IsObjectLit(stone)) << "no bonfire burns yet";
    // As its transformer switches it on.
    lighthouses.front()->SetState(POWER_ON);
    EXPECT_TRUE(level->IsObjectLit(stone));
    EXPECT_NE(stone->GetActionStatus(), ACTION_REFUSED_IN_DARK);
    // Its light reaches only so far: the big rock by the first bonfire
    // stays dark.
    cGameObject* rock = Named(*level, "rock1");
    ASSERT_NE(rock, nullptr);
    EXPECT_FALSE(level->IsObjectLit(rock));
}

// On a screen as wide as the display.
void ClickAnswers::ExpectLinesClearOfPanels(const std::string& levelName) {
    cMagicWidget* level = Enter(levelName);
    ASSERT_NE(level, nullptr);
    qim::cWindow* hud = Gui().FindWindow("level");
    ASSERT_NE(hud, nullptr);
    std::vector<std::pair<std::string, qim::sRectF>> panels;
    for (const char* name : {"resources_back", "clock_back", "tasks_back", "menu", "name_back"})
        if (qim::cCtrl* control = hud->FindControl(name))
            if (control->TestFlags(qim::CTRL_VISIBLE))
                panels.emplace_back(name, control->GetRect());
    ASSERT_GE(panels.size(), 4u);
    int left = 0, right = 0;
    qim::GetVisibleEdges(left, right);
    const std::string lines[] = {Text("NeedMoreRescueDogs"), Text("PathIsBlocked"),
                                 Text("NeedMoreRescueDogs") + "\n" + Text("PathOpensWhenCleared")};
    int shown = 0;
    for (const std::string& line : lines)
        for (int l = 0; l < 10; ++l)
            for (cObject* object : level->GetLayer(l)) {
                cGameObject* game =
                    object->IsKindOf(OBJECT_TYPE_GAME_OBJECT) ? static_cast<cGameObject*>(object) : nullptr;
                if (!game || !game->IsAvailable())
                    continue;
                level->ShowObjectHint(game, line, 4.0f);
                const HintPopup* popup = level->FindHintPopup(game->GetHintPopup());
                if (!popup)
                    continue;
                ++shown;
                const qim::sRectF r = level->GetHintPopupRect(*popup);
                const std::string what = "the line of " + game->GetName() + " #" + std::to_string(game->GetId());
                for (const auto& panel : panels) {
                    const qim::sRectF& p = panel.second;
                    EXPECT_FALSE(r.x < p.x + p.width && p.x < r.x + r.width && r.y < p.y + p.height &&
                                 p.y < r.y + r.height)
                        << what << " lies under " << panel.first;
                }
                EXPECT_GE(r.x, static_cast<float>(left)) << what;
                EXPECT_LE(r.x + r.width, static_cast<float>(right)) << what;
                level->HideHintPopup(game->GetHintPopup());
                game->SetHintPopup(kNoHintPopup);
            }
    EXPECT_GT(shown, 10);
}

TEST_F(ClickAnswers, AnObjectsLineKeepsClearOfTheDisplaysPanelsOn666) { ExpectLinesClearOfPanels("666"); }
// The sailor's refusal on 667 was cut by the Tasks panel.
TEST_F(ClickAnswers, AnObjectsLineKeepsClearOfTheDisplaysPanelsOn667) { ExpectLinesClearOfPanels("667"); }

} // namespace
