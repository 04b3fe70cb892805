/*
 * Drives the game as a scripted player would, through pointer moves, clicks, keys and text handed
 * to a cPlayerHands, with game frames run in between so that the input can take effect. Waiting is
 * done by polling the game's state after each frame up to a limit, so a stuck screen ends in a
 * failed check and not a hang. A run goes from naming the player to the map, into a level, through
 * its finish and back to the map. OpenLevel stores the level in m_pLevel, which the steps inside a
 * level use without a null check, so it has to succeed first. A failed ASSERT leaves only the step
 * it stands in; the caller carries on unless it checks for the failure.
 */
#include "tests/screens/play_through.h"

#include "engine/ctrl.h"
#include "engine/ctrl_label.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/widget.h"
#include "engine/window.h"
#include "platform/host/messages.h"
#include "rules/magic_widget.h"
#include "scene/map_objects.h"
#include "screens/comics_widget.h"
#include "screens/finish_wf.h"
#include "screens/map_widget.h"

namespace play_test {

namespace {

const int kEnter = 13;
const int kScreenWidth = 1366;
const int kScreenHeight = 768;
// Frames the pointer may rest on a level object until the level sees it.
const int kHoverFrames = 13;

// Gives null when the game, its GUI, the window or the control is absent, so callers can ask at
// any stage of the start.
qim::cCtrl* FindCtrl(const std::string& window, const std::string& control) {
    qim::cGUI* gui = qim::g_pGame ? qim::g_pGame->m_pGUI : nullptr;
    qim::cWindow* found = gui ? gui->FindWindow(window) : nullptr;
    return found ? found->FindControl(control) : nullptr;
}

// The hands as the pointer of the scripted player: the left button, on
// the full screen.
qim_test::sPointer HandsPointer(cPlayerHands& hands) {
    qim_test::sPointer pointer;
    // The lambdas keep a reference to the hands, so the pointer must not outlive them.
    pointer.m_fnMove = [&hands](int x, int y) { hands.MovePointer(x, y); };
    pointer.m_fnButton = [&hands](bool down, int, int x, int y) { hands.Button(down, x, y); };
    pointer.m_fnWidth = [] { return kScreenWidth; };
    pointer.m_fnHeight = [] { return kScreenHeight; };
    return pointer;
}

} // namespace

// Press and release are both queued before the one frame runs.
void cFakeHands::Key(int vk) {
    m_Host.PushKeyDown(vk);
    m_Host.PushKeyUp(vk);
    Frame();
}

void cFakeHands::Type(const std::string& utf8) {
    m_Host.PushText(utf8);
    Frame();
}

void cPlayThrough::Frames(int count) {
    for (int i = 0; i < count; ++i)
        m_Hands.Frame();
}

// The condition is tested before each frame and once more after the last: a limit of 13 gives up
// to 13 frames and 14 tests, and a condition that already holds costs no frame.
bool cPlayThrough::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition())
            return true;
        m_Hands.Frame();
    }
    return condition();
}

bool cPlayThrough::RunUntilFocused(const std::string& screen, int maxFrames) {
    return RunUntil([&] { return FocusedName() == screen; }, maxFrames);
}

// Window coordinates have y going up and the pointer has it going down, so a y of 600 becomes
// pixel row 768 - 600 = 168. The pixel is handed back in x and y so that a press can follow at the
// very same spot.
void cPlayThrough::PointAt(const qim::vec2& at, int& x, int& y) {
    x = static_cast<int>(at.x);
    y = kScreenHeight - static_cast<int>(at.y);
    m_Hands.MovePointer(x, y);
    Frames(3);
}

void cPlayThrough::ClickAt(float x, float y) {
    int px = 0, py = 0;
    PointAt(qim::vec2{x, y}, px, py);
    m_Hands.Button(true, px, py);
    m_Hands.Button(false, px, py);
    // The click is posted to the window and delivered at the next tick.
    Frames(2);
}

// True means only that the control was found and its centre clicked; whether it was visible or
// reacted is for the caller to check.
bool cPlayThrough::ClickControl(const std::string& window, const std::string& control) {
    qim::cCtrl* ctrl = FindCtrl(window, control);
    if (!ctrl)
        return false;
    const qim::sRectF r = ctrl->GetRect();
    ClickAt(r.x + r.width / 2.0f, r.y + r.height / 2.0f);
    return true;
}

void cPlayThrough::NameFirstPlayer(const std::string& name) {
    ASSERT_TRUE(RunUntil([] { return Shown("profile_new"); }, 300));
    Frames(20);
    // The first key replaces the default name the entry shows.
    m_Hands.Type(name);
    m_Hands.Key(kEnter);
    Frames(30);
    ASSERT_TRUE(Shown("menu"));
}

void cPlayThrough::WaitForMap() {
    ASSERT_TRUE(RunUntilFocused("map", 20));
    ASSERT_TRUE(RunUntil([] { return g_pMapWidget->GetMode() == WIDGET_MODE_PLAY; }, 600));
    Frames(20);
    ASSERT_TRUE(Shown("map"));
}

void cPlayThrough::EnterMapFromMenu() {
    ASSERT_TRUE(ClickControl("menu", "btStartPlay"));
    // A mode's first play tells the story's opening on the way: skipped.
    Frames(3);
    // With the opening already seen the focus is not on the comics, and the wait for the map
    // follows directly.
    if (FocusedName() == "comics") {
        cComicsWidget* comics = nullptr;
        for (qim::cWidget* widget : qim::g_pGame->GetWidgets())
            if (!comics)
                comics = dynamic_cast<cComicsWidget*>(widget);
        ASSERT_NE(comics, nullptr);
        ASSERT_TRUE(RunUntil([comics] { return comics->GetMode() == WIDGET_MODE_PLAY; }, 600));
        // The loading window's fade out first: it takes the keys while shown.
        Frames(20);
        m_Hands.Key(plat::VK_ESCAPE);
    }
    WaitForMap();
}

void cPlayThrough::OpenLevel(const std::string& name) {
    ASSERT_NE(Point(name), nullptr) << name;
    // As quick as a player's double click: well within the host's time.
    int px = 0, py = 0;
    // The point's place on the map is turned into the window coordinates PointAt expects, so the
    // map's view is taken into account.
    PointAt(g_pMapWidget->WorldToVirtual(Point(name)->GetPosition()), px, py);
    // Each press and release gets a single frame, which keeps the two clicks close together;
    // ClickAt would add its pointing and waiting frames between them.
    for (int i = 0; i < 2; ++i) {
        m_Hands.Button(true, px, py);
        m_Hands.Button(false, px, py);
        m_Hands.Frame();
    }
    ASSERT_TRUE(RunUntilFocused("level", 20));
    m_pLevel = GetMagicWidget();
    ASSERT_NE(m_pLevel, nullptr);
    ASSERT_TRUE(RunUntil([&] { return m_pLevel->GetMode() == WIDGET_MODE_PLAY; }, 600));
    ASSERT_EQ(m_pLevel->GetLevelName(), name);
}

bool cPlayThrough::RestOnObject(cObject* object) {
    int x = 0, y = 0;
    const qim_test::sPointer pointer = HandsPointer(m_Hands);
    qim_test::LevelClientPixel(*m_pLevel, pointer, object->GetPosition(), x, y);
    pointer.m_fnMove(x, y);
    // Reports whether the level came to see this very object under the pointer; another object
    // lying over it gives false once the frames run out.
    return RunUntil([&] { return m_pLevel->GetHoveredObject() == object; }, kHoverFrames);
}

void cPlayThrough::ClickObject(cObject* object) {
    ASSERT_TRUE(qim_test::PointAndClick(*m_pLevel, object, object->GetPosition(), 0, HandsPointer(m_Hands),
                                        kHoverFrames, [this] { m_Hands.Frame(); }));
}

void cPlayThrough::WinFirstLevel() {
    const ObjectList trees = m_pLevel->FindObjectsByName("tree1", -1);
    ASSERT_EQ(trees.size(), 1u);
    ClickObject(trees[0]);
    ASSERT_FALSE(m_pLevel->IsWaitingForFirstOrder()) << "the order was taken";
    // The finish delay rising above zero is the sign that the level is won; only then does the
    // click on the open screen lead on to the finish window.
    ASSERT_TRUE(RunUntil([&] { return m_pLevel->GetFinishDelay() > 0.0f; }, 3000)) << "the way is free";
    ClickAt(683.0f, 600.0f);
    ASSERT_TRUE(RunUntil([] { return Shown("finish"); }, 300));
}

// Settled means nothing is flying, the score stage is reached, the counted score has arrived at
// its target and the thump has died down. Running out of frames is not reported, so the caller has
// to check the state it needs.
void cPlayThrough::WaitForFinishShow(int maxFrames) {
    const FinishSequence& show = GetFinishSequence();
    RunUntil(
        [&] {
            return !show.m_bFlying && show.m_iStage == FinishSequence::STAGE_SCORE &&
                   show.m_Score.m_Value == show.m_Score.m_To && show.m_fThump == 0.0f;
        },
        maxFrames);
}

void cPlayThrough::LeaveFinish() {
    // One click may not be enough to leave, so a second follows only while the level still has the
    // focus. If that fails too, WaitForMap reports it.
    for (int click = 0; click < 2 && FocusedName() == "level"; ++click) {
        ASSERT_TRUE(ClickControl("finish", "close"));
        Frames(3);
    }
    WaitForMap();
}

std::string cPlayThrough::FocusedName() {
    qim::cWidget* focused = qim::g_pGame ? qim::g_pGame->GetFocused() : nullptr;
    return focused ? focused->GetName() : std::string();
}

bool cPlayThrough::Shown(const std::string& window) {
    return qim::g_pGame && qim::g_pGame->m_pGUI && qim::g_pGame->m_pGUI->IsWindowShown(window);
}

std::string cPlayThrough::Text(const std::string& window, const std::string& control) {
    const auto* label = dynamic_cast<const qim::cLabelCtrl*>(FindCtrl(window, control));
    return label ? label->GetShownText() : std::string("<none>");
}

bool cPlayThrough::Visible(const std::string& window, const std::string& control) {
    qim::cCtrl* ctrl = FindCtrl(window, control);
    return ctrl && ctrl->TestFlags(qim::CTRL_VISIBLE);
}

cMapPoint* cPlayThrough::Point(const std::string& name) {
    // The cast is unchecked, so it relies on FindPoint handing out nothing but map points.
    return g_pMapWidget ? static_cast<cMapPoint*>(g_pMapWidget->FindPoint(name)) : nullptr;
}

} // namespace play_test
