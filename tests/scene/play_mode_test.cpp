/*
 * Drives a recording scene in play mode through fixed ticks, cursor moves, input and rendering,
 * and checks its event queue, hover state, clicks, play flags, bars and draw order. Probe objects
 * and the scene write to one journal, so the tests can compare the order of updates, event
 * deliveries and draws across objects. A tick updates the objects and delivers the queued events;
 * it also picks the hovered object, and mouse input then acts on that object. Hover tests
 * therefore need a tick after a probe's hit value changes, before the result is read or a click is
 * sent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/texture_info.h"
#include "engine/game.h"
#include "engine/render_batch.h"
#include "engine/texture.h"
#include "tests/support/scene_fixture.h"

namespace {

using qim::vec2;
using qim_test::cProbe;
using qim_test::cRecordingScene;
using Journal = qim_test::SceneJournal;

// Puts a fresh recording scene into play mode for each test, with the journal outside the scene so
// that entries remain readable after the level is cleared.
class PlayMode : public qim_test::cSceneFixture<cRecordingScene> {
protected:
    // The journal and the recorded inputs are emptied last, after the scene is built and switched
    // to play, so a test sees only what it causes itself.
    void SetUp() override {
        m_pScene.reset(new cRecordingScene("play", &m_Journal));
        Scene().SetMode(WIDGET_MODE_PLAY);
        m_Journal.clear();
        Scene().m_vInputs.clear();
    }

    // The scene owns the probe once it is added and deletes it when the level is cleared, so the
    // returned pointer is good only until then. The layer is stored before the object is added. A
    // hit of 0 means the cursor misses the probe; other values come back as the scene's hover
    // code.
    cProbe* AddProbe(const std::string& name, int layer, int hit = 0) {
        cProbe* probe = new cProbe(&Scene(), name, &m_Journal);
        probe->StoreLayer(layer);
        probe->m_iHit = hit;
        Scene().AddObject(probe, 0);
        return probe;
    }

    // The cursor at a virtual point of the 1366 by 768 window (y up), then
    // the input as the engine gives it.
    void Mouse(int code, int button, float x, float y) {
        // Window y runs down, so the virtual point (100, 100) becomes the window point (100, 668).
        const int px = static_cast<int>(x);
        const int py = 768 - static_cast<int>(y);
        SetCursor(px, py);
        // A move carries the packed cursor position in the argument that holds the button for a
        // press or release, so the button passed for a move is ignored.
        Scene().OnInput(code, code == qim::WIDGET_EVENT_MOUSE_MOVE ? qim::PackPosition(px, py) : button);
    }

    Journal m_Journal;
};

TEST_F(PlayMode, EventsAreDeliveredAfterEveryObjectsUpdateAndOnlyWhenPostedInPlay) {
    AddProbe("a", 2);
    AddProbe("b", 8);
    // Outside play, an event is refused when it is posted, not held back until play begins: the
    // queue is already empty before any tick.
    for (int mode : {WIDGET_MODE_LOADING, WIDGET_MODE_EDITOR}) {
        Scene().SetMode(mode);
        Scene().PostEvent(SCENE_EVENT_RECOUNT_TASKS, mode);
        EXPECT_TRUE(Scene().GetEventQueue().empty()) << mode;
    }
    Scene().SetMode(WIDGET_MODE_PLAY);
    Scene().PostEvent(SCENE_EVENT_RECOUNT_TASKS, 0);
    Scene().PostEvent(SCENE_EVENT_BUILD_DONE, 0);
    m_Journal.clear();
    Scene().Tick();
    // Both updates come before the first event, and the events keep the order in which they were
    // posted.
    EXPECT_EQ(m_Journal, (Journal{"update a", "update b", "play 5504", "play 7003"}));
    EXPECT_TRUE(Scene().GetEventQueue().empty());
}

TEST_F(PlayMode, EventsPostedDuringDeliveryAreDeliveredInTheSamePassInOrder) {
    // The new event joins the end of the queue, behind the one already waiting: 5504 posts 5507,
    // yet 5505 is delivered first.
    Scene().m_fnOnPlayEvent = [this](int code, intptr_t) {
        if (code == SCENE_EVENT_RECOUNT_TASKS)
            Scene().PostEvent(SCENE_EVENT_LEVEL_END, 0);
    };
    Scene().PostEvent(SCENE_EVENT_RECOUNT_TASKS, 0);
    Scene().PostEvent(SCENE_EVENT_TASK_DONE, 3);
    Scene().Tick();
    EXPECT_EQ(Scene().SceneCodes(), (std::vector<int>{5504, 5505, 5507}));
    EXPECT_TRUE(Scene().GetEventQueue().empty());
}

TEST_F(PlayMode, AHandlerThatClearsTheSceneEndsTheDeliveryCleanly) {
    int deletions = 0;
    // The counter shows that the clear inside the handler deletes the probe exactly once; this
    // probe writes to no journal.
    cProbe* probe = new cProbe(&Scene(), "p", nullptr, &deletions);
    Scene().AddObject(probe, 0);
    Scene().m_fnOnPlayEvent = [this](int code, intptr_t) {
        if (code == SCENE_EVENT_RECOUNT_TASKS) {
            Scene().ClearLevel();
            Scene().PostEvent(SCENE_EVENT_TASK_UNDONE, 1);
        }
    };
    Scene().PostEvent(SCENE_EVENT_RECOUNT_TASKS, 0);
    // This event carries a pointer to the probe, which the first event's handler deletes.
    // Delivering it after the clear would hand out a dangling pointer, so the clear has to empty
    // the queue as well.
    Scene().PostEvent(SCENE_EVENT_LEFT_ROAD, reinterpret_cast<intptr_t>(probe)); // dropped with the scene
    Scene().Tick();
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(Scene().SceneCodes(), (std::vector<int>{5504}));
    // What the handler posted after the clear belongs to the new scene.
    ASSERT_EQ(Scene().GetEventQueue().size(), 1u);
    Scene().Tick();
    EXPECT_EQ(Scene().SceneCodes(), (std::vector<int>{5504, 5506}));
}

// Both probes would be hit and an event is waiting, so a tick that went on after the clear would
// show up as a second update, a hovered object or a delivered code.
TEST_F(PlayMode, AnObjectThatClearsTheSceneInItsUpdateEndsTheTick) {
    cProbe* first = AddProbe("first", 1, 1);
    AddProbe("second", 2, 1);
    first->m_fnOnUpdate = [this]() { Scene().ClearLevel(); };
    Scene().PostEvent(SCENE_EVENT_LEVEL_END, 0);
    Scene().Tick();
    EXPECT_EQ(m_Journal, (Journal{"update first"}));
    EXPECT_EQ(Scene().GetHoveredObject(), nullptr);
    EXPECT_TRUE(Scene().SceneCodes().empty());
}

TEST_F(PlayMode, HandlersThatPostForeverLeaveTheRestForTheNextTick) {
    // Each delivery posts one more event, so the queue never runs dry by itself. Only the limit of
    // 4096 ends the pass, and the event posted by the last delivery is the one left over.
    Scene().m_fnOnPlayEvent = [this](int code, intptr_t) { Scene().PostEvent(code, 0); };
    Scene().PostEvent(SCENE_EVENT_RECOUNT_TASKS, 0);
    Scene().Tick();
    EXPECT_EQ(Scene().SceneCodes().size(), 4096u);
    EXPECT_EQ(Scene().GetEventQueue().size(), 1u);
    EXPECT_TRUE(Logged("cBaseWidget: 4096 scene events delivered in one tick, the rest waits"));
}

TEST_F(PlayMode, TheLastHitObjectIsHoveredAndTold) {
    cProbe* low = AddProbe("low", 5, 1);
    cProbe* high = AddProbe("high", 6, 2);
    // Window y 200 is 568 in level units, 768 - 200, which is the height the hit test must
    // receive.
    SetCursor(300, 200);
    Scene().Tick();
    EXPECT_EQ(Scene().GetHoveredObject(), high);
    EXPECT_EQ(Scene().GetHoverCode(), 2);
    EXPECT_EQ(high->m_vMessages, (std::vector<int>{OBJECT_MSG_HOVER_BEGIN, OBJECT_MSG_HOVER_CHANGED}));
    EXPECT_TRUE(low->m_vMessages.empty());
    // The test point is the cursor in level units (the camera is centred).
    EXPECT_EQ(high->m_LastHitPoint.x, 300.0f);
    EXPECT_EQ(high->m_LastHitPoint.y, 568.0f);

    high->m_iHit = 3; // another part of the same object
    Scene().Tick();
    EXPECT_EQ(high->m_vMessages.back(), OBJECT_MSG_HOVER_CHANGED);
    EXPECT_EQ(Scene().GetHoverCode(), 3);
    Scene().Tick(); // nothing changed
    EXPECT_EQ(high->m_vMessages.size(), 3u);

    // With the upper probe no longer hit, the hover falls to the lower one in the same tick: one
    // is told of the end and the other of the beginning.
    high->m_iHit = 0;
    Scene().Tick();
    EXPECT_EQ(high->m_vMessages.back(), OBJECT_MSG_HOVER_END);
    EXPECT_EQ(Scene().GetHoveredObject(), low);
    EXPECT_EQ(low->m_vMessages, (std::vector<int>{OBJECT_MSG_HOVER_BEGIN, OBJECT_MSG_HOVER_CHANGED}));
}

TEST_F(PlayMode, ALockedHoverEndsOnceAndBeginsAgainOnlyAfterTheLock) {
    cProbe* probe = AddProbe("p", 5, 1);
    Scene().Tick();
    Scene().LockHover(true);
    // Repeated ticks under the lock must not repeat the end message, although the probe would
    // still be hit.
    for (int i = 0; i < 3; ++i)
        Scene().Tick();
    EXPECT_EQ(probe->Count(OBJECT_MSG_HOVER_END), 1);
    EXPECT_EQ(probe->Count(OBJECT_MSG_HOVER_BEGIN), 1);
    EXPECT_EQ(Scene().GetHoveredObject(), nullptr);
    Scene().LockHover(false);
    Scene().Tick();
    EXPECT_EQ(probe->Count(OBJECT_MSG_HOVER_BEGIN), 2);
}

TEST_F(PlayMode, AShortLeftClickOnTheHoveredObjectIsAClick) {
    enum { DOWN = qim::WIDGET_EVENT_MOUSE_DOWN, UP = qim::WIDGET_EVENT_MOUSE_UP, MOVE = qim::WIDGET_EVENT_MOUSE_MOVE };
    struct Step {
        int code, button;
        float x, y;
    };
    // The first row ends where it began and still gives no click, so the way travelled counts and
    // not just the distance between press and release. A release of another button neither clicks
    // nor cancels the press, as the last two right-release rows show.
    const struct {
        const char* what;
        bool hovered;
        std::vector<Step> steps;
        size_t clicks;
    } rows[] = {
        {"20 away and back",
         true,
         {{DOWN, 0, 100, 100},
          {MOVE, 0, 110, 100},
          {MOVE, 0, 120, 100},
          {MOVE, 0, 110, 100},
          {MOVE, 0, 100, 100},
          {UP, 0, 100, 100}},
         0},
        {"14 away", true, {{DOWN, 0, 100, 100}, {MOVE, 0, 114, 100}, {UP, 0, 114, 100}}, 1},
        {"still", true, {{DOWN, 0, 100, 100}, {UP, 0, 100, 100}}, 1},
        {"right press", true, {{DOWN, 2, 100, 100}, {UP, 0, 100, 100}}, 0},
        {"right release", true, {{DOWN, 0, 100, 100}, {UP, 2, 100, 100}}, 0},
        {"right release, then left", true, {{DOWN, 0, 100, 100}, {UP, 2, 100, 100}, {UP, 0, 100, 100}}, 1},
        {"nothing hovered", false, {{DOWN, 0, 100, 100}, {UP, 0, 100, 100}}, 0},
    };
    cProbe* probe = AddProbe("target", 5, 1);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        probe->m_iHit = row.hovered ? 1 : 0;
        // The hover must be settled before the press, since a click goes to the hovered object; no
        // tick runs during the steps, so it stays the same for the whole row.
        Scene().Tick();
        Scene().m_vClicks.clear();
        for (const Step& step : row.steps)
            Mouse(step.code, step.button, step.x, step.y);
        EXPECT_EQ(Scene().m_vClicks.size(), row.clicks);
        for (cObject* clicked : Scene().m_vClicks)
            EXPECT_EQ(clicked, probe);
        // After a right release the left button still counts as held, which leaves the flag's
        // value of 4. The names are compared as text, not as pointers.
        EXPECT_EQ(Scene().GetPlayFlags() & PLAY_FLAG_LEFT_HELD, row.what == std::string("right release") ? 4 : 0);
        // Lets go of the left button where a row left it held, so the next row starts without the
        // flag.
        Mouse(UP, 0, 0, 0);
    }
}

TEST_F(PlayMode, TheCutsceneBarsSlideInOverFifteenTicksAndOutAgain) {
    Scene().BeginCutscene();
    EXPECT_EQ(Scene().GetPlayFlags(), PLAY_FLAG_CLICKS_BLOCKED | PLAY_FLAG_HOVER_OFF);
    for (int i = 0; i < 14; ++i)
        Scene().Tick();
    // One tick short of the end the bars must still be moving; the fifteenth brings them to
    // exactly 96 and stops them.
    EXPECT_LT(Scene().GetBarHeight(), 96.0f);
    Scene().Tick();
    EXPECT_EQ(Scene().GetBarHeight(), 96.0f);
    EXPECT_EQ(Scene().GetBarSpeed(), 0.0f);

    Scene().EndCutscene();
    // Clicks and hover are given back at once, while the bars still need fifteen ticks to slide
    // out.
    EXPECT_EQ(Scene().GetPlayFlags(), 0);
    for (int i = 0; i < 15; ++i)
        Scene().Tick();
    EXPECT_EQ(Scene().GetBarHeight(), 0.0f);
    EXPECT_EQ(Scene().GetBarSpeed(), 0.0f);
}

TEST_F(PlayMode, TabOpensTheEditorOnlyInDeveloperMode) {
    Scene().OnInput(qim::WIDGET_EVENT_KEY_DOWN, 9);
    EXPECT_EQ(Scene().GetMode(), WIDGET_MODE_PLAY);
    m_Services.m_iDeveloper = 1;
    // Another key in developer mode changes nothing, so it takes both the setting and key 9, Tab,
    // to open the editor.
    Scene().OnInput(qim::WIDGET_EVENT_KEY_DOWN, 65);
    EXPECT_EQ(Scene().GetMode(), WIDGET_MODE_PLAY);
    Scene().OnInput(qim::WIDGET_EVENT_KEY_DOWN, 9);
    EXPECT_EQ(Scene().GetMode(), WIDGET_MODE_EDITOR);
}

TEST_F(PlayMode, EnteringPlayClearsTheFlagsAndTheHover) {
    AddProbe("p", 5, 1);
    Scene().Tick();
    Scene().SetPlayFlags(PLAY_FLAG_OVERLAYS_HIDDEN | PLAY_FLAG_CLICKS_BLOCKED);
    Scene().SetMode(WIDGET_MODE_EDITOR);
    Scene().SetMode(WIDGET_MODE_PLAY);
    // No tick runs between the mode changes and these checks, so the clearing is done by the
    // switch itself.
    EXPECT_EQ(Scene().GetPlayFlags(), 0);
    EXPECT_EQ(Scene().GetHoveredObject(), nullptr);
}

TEST_F(PlayMode, RenderDrawsTheLayersInOrderThenTheOverlaysThenTheBars) {
    // Added out of layer order, so the sorted drawing below can only come from the layers 0, 4 and
    // 9.
    AddProbe("top", 9);
    AddProbe("bottom", 0);
    AddProbe("middle", 4);
    Scene().Render();
    EXPECT_EQ(m_Journal,
              (Journal{"draw bottom", "draw middle", "draw top", "overlay bottom", "overlay middle", "overlay top"}));

    // Hidden overlays: by the play flag or the engine's hide-GUI flag.
    for (int way = 0; way < 2; ++way) {
        // Each pass sets one of the two switches and resets the other, so either must hide the
        // overlays alone.
        Scene().SetPlayFlags(way == 0 ? PLAY_FLAG_OVERLAYS_HIDDEN : 0);
        qim::g_pGame->m_bHideGui = way == 1;
        m_Journal.clear();
        Scene().Render();
        EXPECT_EQ(m_Journal, (Journal{"draw bottom", "draw middle", "draw top"})) << way;
    }
    qim::g_pGame->m_bHideGui = false;

    Scene().BeginCutscene();
    for (int i = 0; i < 15; ++i)
        Scene().Tick();
    qim::cRenderBatch batch;
    Scene().RenderPlay(&batch);
    ASSERT_EQ(batch.GetVertexCount(), 12); // two quads, nothing else left in the batch
    // Finds the inner edges of the bars: vertices up to the middle, 384, raise the lower bar's
    // edge from 0 to 96, and those above it pull the upper bar's edge from 768 down to 672.
    float top = 0.0f, bottom = 768.0f;
    for (int i = 0; i < 12; ++i) {
        const qim::cVertex& v = batch.GetVertices()[i];
        EXPECT_EQ(v.color, 0xFF000000u);
        EXPECT_TRUE(v.x == 0.0f || v.x == 1366.0f) << v.x;
        if (v.y > 384.0f)
            bottom = std::min(bottom, v.y);
        else
            top = std::max(top, v.y);
    }
    EXPECT_EQ(top, 96.0f);             // the bottom bar's upper edge
    EXPECT_EQ(bottom, 768.0f - 96.0f); // the top bar's lower edge
}

TEST_F(PlayMode, ThePathPreviewShowsFreeBlockedAndEndMarkers) {
    qim::cImageData image(qim::IMAGE_FORMAT_R8G8B8A8, 2, 2, 1);
    const char* names[] = {"path_free", "path_blocked", "path_end"};
    qim::cTexturePtr textures[3];
    for (int k = 0; k < 3; ++k) {
        textures[k] = qim::CreateTextureFromImage(names[k], &image);
        cTextureInfoExPtr record = CreateTextureInfoEx(names[k]);
        record->SetTexture(textures[k]);
        const sFrameNode node{4, 4, 0, 0, 1, 1, 8, 8};
        record->SetFrames(1.0f, &node, 1);
        m_Services.m_Preview.m_aMarkers[k] = GetSpriteInfoEx(names[k], true);
    }
    // With one free point of four, the first gets the free marker, the two between get the blocked
    // one and the last gets the end marker. At six vertices a quad, that gives runs of 6, 12 and
    // 6.
    m_Services.m_Preview.m_vPoints = {{10, 10}, {20, 10}, {30, 10}, {40, 10}};
    m_Services.m_Preview.m_iFreeCount = 1;
    Scene().SetPlayFlags(PLAY_FLAG_OVERLAYS_HIDDEN); // the batch keeps the preview
    qim::cRenderBatch batch;
    Scene().RenderPlay(&batch);
    ASSERT_EQ(batch.GetRunCount(), 3);
    EXPECT_EQ(batch.GetRun(0).m_pTexture, textures[0]);
    EXPECT_EQ(batch.GetRun(0).m_iCount, 6);
    EXPECT_EQ(batch.GetRun(1).m_pTexture, textures[1]);
    EXPECT_EQ(batch.GetRun(1).m_iCount, 12);
    EXPECT_EQ(batch.GetRun(2).m_pTexture, textures[2]);
    EXPECT_EQ(batch.GetRun(2).m_iCount, 6);
    // Both registries outlive the test, so they are emptied to keep these names from reaching
    // later tests.
    ClearTextureInfoRegistry();
    qim::ClearTextureRegistry();
}

TEST_F(PlayMode, TheTopCentreIsHalfTheCurrentFrameAboveThePosition) {
    qim::cImageData image(qim::IMAGE_FORMAT_R8G8B8A8, 2, 2, 1);
    cTextureInfoExPtr record = CreateTextureInfoEx("box");
    record->SetTexture(qim::CreateTextureFromImage("box", &image));
    // The frame is 60 high, so once the animation runs the top centre lies 30 above the position:
    // 50 + 30 = 80.
    const sFrameNode node{20, 0, 0, 0, 1, 1, 40, 60};
    record->SetFrames(1.0f, &node, 1);
    cObject* object = Scene().CreateObject(OBJECT_TYPE_OBJECT, 0);
    object->SetPosition(100.0f, 50.0f);
    EXPECT_EQ(Scene().GetObjectTopCentre(object).y, 50.0f); // no frame yet
    ASSERT_TRUE(object->AddAnimation("main", "box"));
    object->StartAnimation("main", 0);
    const vec2 top = Scene().GetObjectTopCentre(object);
    EXPECT_EQ(top.x, 100.0f);
    EXPECT_EQ(top.y, 80.0f);
    // A null object is allowed and gives the origin.
    const vec2 none = Scene().GetObjectTopCentre(nullptr);
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.y, 0.0f);
    ClearTextureInfoRegistry();
    qim::ClearTextureRegistry();
}

} // namespace
