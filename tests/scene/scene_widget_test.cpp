/*
 * Drives a scene of layered objects through its mode switches, object bookkeeping, queries and
 * clearing, and compares what happens with recorded text. Probes and recording scenes append lines
 * such as "draw a" to a shared journal, while mode switches are read from the scene's list of
 * inputs. Objects are made with new and handed to the scene, which deletes them on a clear or when
 * it is destroyed; integer counters passed to the probes show how often that happened. Enter
 * empties both records after a switch, so a test reads only what its own later calls caused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/texture_info.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/texture.h"
#include "scene/comics.h"
#include "scene/highlight.h"
#include "scene/level_widget.h"
#include "scene/node.h"
#include "scene/road.h"
#include "tests/support/scene_fixture.h"

namespace {

using qim_test::cProbe;
using qim_test::cRecordingScene;
using Journal = qim_test::SceneJournal;
using qim_test::sInput;

class SceneWidget : public qim_test::cSceneFixture<cRecordingScene> {
protected:
    // The layer is stored before AddObject because AddObject has no layer argument and files the
    // probe by the one it holds. The scene owns the probe afterwards, so a counter passed in must
    // live until the scene has deleted it.
    cProbe* AddProbe(const std::string& name, int layer, int* deletions = nullptr) {
        cProbe* probe = new cProbe(&Scene(), name, &m_Journal, deletions);
        probe->StoreLayer(layer);
        Scene().AddObject(probe, 0);
        return probe;
    }
    // In the mode without a journal entry of the switch.
    void Enter(int mode) {
        // The switch comes before the two clears because it records leave and enter inputs itself.
        // In the opposite order they would stay in the list and break counts such as the single
        // input expected in the veto test.
        Scene().SetMode(mode);
        m_Journal.clear();
        Scene().m_vInputs.clear();
    }

    Journal m_Journal;
};

// Keeps the order of the list, and repeats too, so comparing the result checks drawing order as
// well as membership.
std::vector<std::string> Names(const ObjectList& list) {
    std::vector<std::string> names;
    for (cObject* object : list)
        names.push_back(object->GetName());
    return names;
}

TEST_F(SceneWidget, EachModeRendersTicksAndTakesInputThroughItsOwnOperations) {
    struct Row {
        int mode;
        std::vector<std::string> render, tick, input;
    };
    const Row rows[] = {
        {WIDGET_MODE_NONE, {}, {}, {}},
        {WIDGET_MODE_LOADING, {"render loading"}, {"tick loading"}, {"loading 1"}},
        {WIDGET_MODE_PLAY, {"draw probe", "overlay probe"}, {"update probe"}, {"play 1"}},
        {WIDGET_MODE_EDITOR, {"render editor"}, {"tick editor"}, {"editor 1"}},
    };
    // A scene of its own that is given the journal as well, so that its lines, such as "render
    // loading", land in the same list as the probe's.
    cRecordingScene scene("modes", &m_Journal);
    cProbe* probe = new cProbe(&scene, "probe", &m_Journal);
    scene.AddObject(probe, 0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        scene.SetMode(row.mode);
        // Emptied after the switch and again between the calls, so that each comparison sees the
        // lines of one call only.
        m_Journal.clear();
        scene.Render();
        EXPECT_EQ(m_Journal, row.render);
        m_Journal.clear();
        scene.Tick();
        EXPECT_EQ(m_Journal, row.tick);
        m_Journal.clear();
        EXPECT_EQ(scene.OnInput(qim::WIDGET_EVENT_KEY_DOWN, 65), 0);
        EXPECT_EQ(m_Journal, row.input);
    }
}

TEST_F(SceneWidget, SetModeSendsLeaveToTheOldModeAndEnterToTheNew) {
    EXPECT_EQ(Scene().SetMode(WIDGET_MODE_LOADING), 0);
    EXPECT_EQ(Scene().SetMode(WIDGET_MODE_PLAY), 0);
    EXPECT_EQ(Scene().SetMode(WIDGET_MODE_PLAY), 0); // the same mode: nothing
    const std::vector<sInput>& in = Scene().m_vInputs;
    ASSERT_EQ(in.size(), 3u); // 0 -> 1 left mode 0, which has no handler
    EXPECT_EQ(in[0].m_sHandler, "loading");
    EXPECT_EQ(in[0].m_iCode, SCENE_EVENT_ENTER_MODE);
    EXPECT_EQ(in[0].m_iOld, 0);
    EXPECT_EQ(in[0].m_iNew, 1);
    // Going from 1 to 2 sends the leave first, to the handler of the mode being left, then the
    // enter to the handler of the new one. Both inputs carry the same pair of old and new mode.
    EXPECT_EQ(in[1].m_sHandler, "loading");
    EXPECT_EQ(in[1].m_iCode, SCENE_EVENT_LEAVE_MODE);
    EXPECT_EQ(in[1].m_iOld, 1);
    EXPECT_EQ(in[1].m_iNew, 2);
    EXPECT_EQ(in[2].m_sHandler, "play");
    EXPECT_EQ(in[2].m_iCode, SCENE_EVENT_ENTER_MODE);
    EXPECT_EQ(in[2].m_iOld, 1);
    EXPECT_EQ(in[2].m_iNew, 2);
    EXPECT_EQ(Scene().GetMode(), WIDGET_MODE_PLAY);

    // A hover lock does not outlive the level: clearing releases it, so the next level starts
    // unlocked.
    Scene().LockHover(true);
    Scene().ClearLevel();
    EXPECT_FALSE(Scene().IsHoverLocked());
}

TEST_F(SceneWidget, AVetoOfLeavingKeepsTheModeAndSendsNoEnter) {
    Enter(WIDGET_MODE_PLAY);
    // The recording scene answers the leave input with this value. Any caller of SetMode can tell
    // a veto by it, since the 7 comes back unchanged where a completed switch returns 0.
    Scene().m_iLeaveAnswer = 7;
    EXPECT_EQ(Scene().SetMode(WIDGET_MODE_EDITOR), 7);
    EXPECT_EQ(Scene().GetMode(), WIDGET_MODE_PLAY);
    ASSERT_EQ(Scene().m_vInputs.size(), 1u);
    EXPECT_EQ(Scene().m_vInputs[0].m_iCode, SCENE_EVENT_LEAVE_MODE);
}

TEST_F(SceneWidget, FocusStartsLoadingAndLosingItClearsTheSceneAndHidesTheAchievementPopup) {
    m_Core.Gui().CreateWindow("level_achieve", nullptr);
    // The window has to be shown first, or the last check would pass even if losing the focus did
    // nothing to it.
    m_Core.Gui().ShowWindow("level_achieve");
    int deletions = 0;
    AddProbe("a", 5, &deletions);
    Scene().OnFocus();
    EXPECT_EQ(Scene().GetMode(), WIDGET_MODE_LOADING);
    Scene().OnLostFocus();
    EXPECT_EQ(Scene().GetMode(), WIDGET_MODE_NONE);
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(Scene().GetObjectCount(), 0u);
    EXPECT_FALSE(m_Core.Gui().IsWindowShown("level_achieve"));
}

TEST_F(SceneWidget, TheFactoryMakesTheBaseClassesInTheirLayers) {
    // Pairs of a type number and the layer CreateObject must file it in, so type 4 goes to layer
    // 2. The eight rows are also the eight objects and the last id of 8 expected further down.
    const struct { int type, layer; } known[] = {{1, 9}, {2, 9}, {3, 7}, {4, 2}, {5, 9}, {6, 9}, {15, 9}, {16, 9}};
    for (const auto& row : known) {
        SCOPED_TRACE(row.type);
        cObject* object = Scene().CreateObject(row.type, 0);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetType(), row.type);
        EXPECT_TRUE(object->IsKindOf(row.type));
        EXPECT_TRUE(object->IsKindOf(OBJECT_TYPE_OBJECT));
        EXPECT_EQ(object->GetLayer(), row.layer);
        // Six of the types share layer 9, so this also shows that a new object is appended behind
        // those already there.
        EXPECT_EQ(Scene().GetLayer(row.layer).back(), object);
    }
    // Indexing with [0] is valid only because one of the rows above made a comics frame.
    EXPECT_EQ(Scene().FindObjectsByType(OBJECT_TYPE_COMICS_FRAME, -1)[0]->GetFadeTime(), 0.5f);
    EXPECT_EQ(Scene().GetObjectCount(), 8u);

    // Highlights and roads belong to level scenes; the rest to nobody here.
    for (int type : {0, 7, 10, 13, 18, 101, 135}) {
        EXPECT_EQ(Scene().CreateObject(type, 0), nullptr) << type;
    }
    EXPECT_EQ(Scene().GetObjectCount(), 8u);
    // A refused type uses up no id: after seven refusals the counter still stands at 8.
    EXPECT_EQ(Scene().GetLastObjectId(), 8);
}

TEST_F(SceneWidget, ALevelSceneAlsoMakesAndRemembersItsHighlightAndRoad) {
    qim_test::cPlainLevel level;
    cObject* highlight = level.CreateObject(OBJECT_TYPE_HIGHLIGHT, 0);
    cObject* road = level.CreateObject(OBJECT_TYPE_ROAD, 0);
    ASSERT_NE(highlight, nullptr);
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(highlight->GetLayer(), 3);
    EXPECT_EQ(road->GetLayer(), 4);
    EXPECT_EQ(static_cast<cObject*>(level.GetHighlight()), highlight);
    EXPECT_EQ(static_cast<cObject*>(level.GetRoad()), road);
    // The scene remembers one road, and the latest one made replaces the earlier.
    cObject* second = level.CreateObject(OBJECT_TYPE_ROAD, 0);
    EXPECT_EQ(static_cast<cObject*>(level.GetRoad()), second);
    EXPECT_NE(level.CreateObject(OBJECT_TYPE_DECOR, 0), nullptr);
    level.ClearLevel();
    // Clearing deletes the objects, so the remembered pointers must become null or they would
    // dangle.
    EXPECT_EQ(level.GetHighlight(), nullptr);
    EXPECT_EQ(level.GetRoad(), nullptr);
}

TEST_F(SceneWidget, AddObjectHandsOutTheNextIdOnlyForIdZero) {
    // A null object is ignored and takes no id, so the first probe still gets 1.
    Scene().AddObject(nullptr, 0);
    EXPECT_EQ(Scene().GetLastObjectId(), 0);
    EXPECT_EQ(AddProbe("a", 1)->GetId(), 1);
    EXPECT_EQ(AddProbe("b", 1)->GetId(), 2);
    cProbe* given = new cProbe(&Scene(), "c");
    // An id given by the caller is kept and leaves the counter alone: it stays at 2 although 17 is
    // now in use.
    Scene().AddObject(given, 17);
    EXPECT_EQ(given->GetId(), 17);
    EXPECT_EQ(Scene().GetLastObjectId(), 2);
    // The counter holds the last id handed out, not the next one, so 40 leads to 41.
    Scene().SetLastObjectId(40);
    EXPECT_EQ(AddProbe("d", 1)->GetId(), 41);
    EXPECT_EQ(Names(Scene().GetLayer(1)), (std::vector<std::string>{"a", "b", "d"}));
}

TEST_F(SceneWidget, ARemovedObjectLeavesAtTheEndOfTheTickAndIsDeletedOnceByTheNextClear) {
    Enter(WIDGET_MODE_PLAY);
    int deletions = 0;
    cProbe* gone = AddProbe("gone", 5, &deletions);
    AddProbe("stays", 5);
    Scene().RemoveObject(gone);
    // Overlays are a second pass over the objects: both draw lines come before the first overlay
    // line.
    Scene().Render();
    Scene().Tick();
    // Drawn and updated in the tick it was queued in.
    EXPECT_EQ(m_Journal,
              (Journal{"draw gone", "draw stays", "overlay gone", "overlay stays", "update gone", "update stays"}));
    EXPECT_EQ(Names(Scene().GetLayer(5)), (std::vector<std::string>{"stays"}));
    // Layer -1 and state -2 mark an object that has left its layer but is still allocated. The
    // pointer stays valid until the clear, which is why the test may go on using it.
    EXPECT_EQ(gone->GetLayer(), -1);
    EXPECT_EQ(gone->GetState(), -2);
    // Queueing an object that is already on the removal list adds no second entry.
    Scene().RemoveObject(gone);
    EXPECT_EQ(Scene().GetRemovalList().size(), 1u);
    m_Journal.clear();
    Scene().Tick();
    EXPECT_EQ(m_Journal, (Journal{"update stays"}));
    EXPECT_EQ(deletions, 0);
    Scene().ClearLevel();
    EXPECT_EQ(deletions, 1);
    EXPECT_TRUE(Scene().GetRemovalList().empty());
}

TEST_F(SceneWidget, AnObjectInALayerAndOnTheRemovalListIsDeletedOnce) {
    int cleared = 0, destroyed = 0;
    cProbe* a = AddProbe("a", 2, &cleared);
    // No tick runs before the clear, so the object is still in its layer while it is also on the
    // removal list. Deleting from both lists without a check would free it twice.
    Scene().RemoveObject(a);
    Scene().ClearLevel();
    EXPECT_EQ(cleared, 1);

    std::unique_ptr<cRecordingScene> scene(new cRecordingScene("other"));
    cProbe* b = new cProbe(scene.get(), "b", nullptr, &destroyed);
    scene->AddObject(b, 0);
    scene->RemoveObject(b);
    // The same overlap, this time resolved by the scene's destructor instead of ClearLevel.
    scene.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(SceneWidget, SetObjectLayerClampsAndAppendsToTheNewLayer) {
    // Layers run from 0 to 9: 12 is clamped to 9 and -3 to 0, and the clamped number is what
    // SetObjectLayer returns.
    const struct { int asked, layer; } rows[] = {{12, 9}, {-3, 0}, {4, 4}, {9, 9}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.asked);
        // Already sits in the target layer, so the order checked below shows that the moved probe
        // goes behind it.
        cProbe* first = AddProbe("first", row.layer);
        cProbe* moved = AddProbe("moved", 6);
        EXPECT_EQ(Scene().SetObjectLayer(moved, row.asked), row.layer);
        EXPECT_EQ(moved->GetLayer(), row.layer);
        EXPECT_TRUE(Scene().GetLayer(6).empty());
        EXPECT_EQ(Scene().GetLayer(row.layer), (ObjectList{first, moved}));
        // Without this the last row would find the first row's two probes still in layer 9 and its
        // list would not match.
        Scene().ClearLevel();
    }
}

TEST_F(SceneWidget, FrontBackAndSortKeepTheDrawingOrder) {
    cProbe* a = AddProbe("a", 6);
    cProbe* b = AddProbe("b", 6);
    cProbe* c = AddProbe("c", 6);
    // The front is the end of the list, because later objects are drawn over earlier ones.
    Scene().BringToFront(a);
    EXPECT_EQ(Names(Scene().GetLayer(6)), (std::vector<std::string>{"b", "c", "a"}));
    Scene().SendToBack(c);
    EXPECT_EQ(Names(Scene().GetLayer(6)), (std::vector<std::string>{"c", "b", "a"}));

    // Larger y first; equal y keep their order.
    a->m_SortPoint = {0.0f, 100.0f};
    b->m_SortPoint = {0.0f, 300.0f};
    c->m_SortPoint = {0.0f, 100.0f};
    // The list comes in as c, b, a. b moves to the start with 300, and c stays before a at 100
    // although a was added first, so ties follow the current order and not the ids. An unstable
    // sort could swap them.
    Scene().SortLayer(6);
    EXPECT_EQ(Names(Scene().GetLayer(6)), (std::vector<std::string>{"b", "c", "a"}));
}

TEST_F(SceneWidget, QueriesWalkTheLayersInOrder) {
    cObject* node1 = Scene().CreateObject(OBJECT_TYPE_NODE, 0);
    cObject* decor = Scene().CreateObject(OBJECT_TYPE_DECOR, 0);
    cObject* node2 = Scene().CreateObject(OBJECT_TYPE_NODE, 0);
    // Moves the node made last to a low layer, so that layer order (1, then 7) and order of
    // creation give different results.
    Scene().SetObjectLayer(node2, 1);
    node1->SetName("exit");
    // Differs from the node's name only in case, so the search for "exit" below shows that names
    // are compared case-sensitively.
    decor->SetName("Exit");
    decor->SetKind("simple=x");
    node2->SetKind("simple=x");

    // The type list ends at the 0, which must not be left out. Each entry is matched separately,
    // so a type listed twice returns its objects twice.
    const int32_t twice[] = {OBJECT_TYPE_NODE, OBJECT_TYPE_NODE, 0};
    EXPECT_EQ(Scene().FindObjectsByTypes(twice, -1), (ObjectList{node2, node2, node1, node1}));
    const int32_t mixed[] = {OBJECT_TYPE_DECOR, OBJECT_TYPE_NODE, 0};
    EXPECT_EQ(Scene().FindObjectsByTypes(mixed, 7), (ObjectList{node1}));
    // A negative layer such as -5 searches all layers, just as -1 does, while 10 lies past the
    // last layer and finds nothing.
    EXPECT_EQ(Scene().FindObjectsByType(OBJECT_TYPE_NODE, -5), (ObjectList{node2, node1}));
    EXPECT_EQ(Scene().FindObjectsByType(OBJECT_TYPE_NODE, 10), ObjectList());
    EXPECT_EQ(Scene().FindObjectsKindOf(OBJECT_TYPE_OBJECT, -1), (ObjectList{node2, node1, decor}));
    EXPECT_EQ(Scene().FindObjectsKindOf(OBJECT_TYPE_DECOR, -1), (ObjectList{decor}));
    EXPECT_EQ(Scene().FindObjectsByName("exit", -1), (ObjectList{node1}));
    // node2 has the same kind but lies in layer 1, so restricting the search to layer 9 leaves
    // only the decor.
    EXPECT_EQ(Scene().FindObjectsByKind("simple=x", 9), (ObjectList{decor}));
    EXPECT_EQ(Scene().FindObjectById(decor->GetId(), -1), decor);
    EXPECT_EQ(Scene().FindObjectById(decor->GetId(), 7), nullptr);
    EXPECT_EQ(Scene().FindObjectById(99, -1), nullptr);
}

TEST_F(SceneWidget, ClearLevelResetsTheSceneAndTheEditorsSelectionDragAndBand) {
    Enter(WIDGET_MODE_PLAY);
    cProbe* hovered = AddProbe("hovered", 5);
    hovered->m_iHit = 1;
    Scene().BeginCutscene();
    for (int i = 0; i < 15; ++i)
        Scene().Tick();
    Scene().SetPlayFlags(0); // hover on again, the bars stay
    Scene().Tick();
    // These assertions prove that there is something to reset; otherwise the checks after the
    // clear could pass on values that had never changed.
    ASSERT_EQ(Scene().GetHoveredObject(), hovered);
    ASSERT_EQ(Scene().GetBarHeight(), 96.0f);
    Scene().SetColor(0x80FF0000u);
    Scene().GetSelection().push_back(hovered);
    // The extra 8 is there to survive: the clear must take away only the drag and band bits and
    // leave the other flags as they were.
    Scene().SetEditorFlags(EDITOR_FLAG_DEFAULT | EDITOR_FLAG_DRAG | EDITOR_FLAG_BAND | 8);
    Scene().SetEditorBand(qim::sRectF{1.0f, 2.0f, 3.0f, 4.0f});
    // Posted after the last tick, so the event is still waiting in the queue when the level is
    // cleared.
    Scene().PostEvent(SCENE_EVENT_LEVEL_END, 0);
    ParticleInfo rain;
    rain.m_fEmitRate = 10.0f;
    m_Services.GetParticleInfos().Set("screen_rain", rain);
    m_Weather.AddRain(qim::vec2{100.0f, 100.0f}, 10.0f);
    m_Weather.Update(0.5f);
    ASSERT_TRUE(m_Weather.GetRain().HasLiveParticles());

    Scene().ClearLevel();
    EXPECT_EQ(Scene().GetObjectCount(), 0u);
    EXPECT_TRUE(Scene().GetEventQueue().empty());
    EXPECT_EQ(Scene().GetHoveredObject(), nullptr);
    EXPECT_EQ(Scene().GetBarHeight(), 0.0f);
    EXPECT_EQ(Scene().GetBarSpeed(), 0.0f);
    // Numbering starts again with each level, so the next object added would get id 1.
    EXPECT_EQ(Scene().GetLastObjectId(), 0);
    EXPECT_EQ(Scene().GetColor(), 0xFFFFFFFFu);
    EXPECT_FALSE(m_Weather.GetRain().HasLiveParticles());
    EXPECT_TRUE(m_Weather.GetRain().GetEmitters().empty());
    EXPECT_TRUE(Scene().GetSelection().empty());
    EXPECT_EQ(Scene().GetEditorFlags(), EDITOR_FLAG_DEFAULT | 8);
    EXPECT_EQ(Scene().GetEditorBand().width, 0.0f);
    EXPECT_EQ(Scene().GetMode(), WIDGET_MODE_PLAY);
}

TEST_F(SceneWidget, ClearLevelUnwantsFileTexturesButLoadingAndMemoryOnes) {
    qim::cImageData image(qim::IMAGE_FORMAT_R8G8B8A8, 2, 2, 1);
    qim::cTexturePtr memory = qim::CreateTextureFromImage("memory", &image);
    qim::cTexturePtr file = qim::CreateTextureFromFile("atlas", "{StaticPath}/texture/atlas.png");
    qim::cTexturePtr loading = qim::CreateTextureFromFile("loading", "{StaticPath}/texture/loading.png");
    // All three start out wanted, so a false afterwards can only come from the clear.
    for (const qim::cTexturePtr& t : {memory, file, loading})
        t->SetLoadWanted(true);
    Scene().ClearLevel();
    EXPECT_TRUE(memory->IsLoadWanted());
    EXPECT_FALSE(file->IsLoadWanted());
    EXPECT_TRUE(loading->IsLoadWanted());
    // The registry is shared between tests, and the next one registers "atlas" again.
    qim::ClearTextureRegistry();
}

TEST_F(SceneWidget, SpritesAreRequiredAndTimedThroughTheirRecords) {
    qim::cTexturePtr file = qim::CreateTextureFromFile("atlas", "{StaticPath}/texture/atlas.png");
    cTextureInfoExPtr walk = CreateTextureInfoEx("walk");
    walk->SetTexture(file);
    std::vector<sFrameNode> frames(6);
    walk->SetFrames(12.0f, frames.data(), 6);
    cTextureInfoExPtr still = CreateTextureInfoEx("still");
    still->SetTexture(file);
    still->SetFrames(0.0f, frames.data(), 1);

    // Six frames at a rate of 12 last 6 / 12 = 0.5 seconds. A rate of 0 gives 0 instead of a
    // division by zero, and so does a name without a record.
    EXPECT_FLOAT_EQ(Scene().GetAnimationDuration("walk"), 0.5f);
    EXPECT_EQ(Scene().GetAnimationDuration("still"), 0.0f);
    EXPECT_EQ(Scene().GetAnimationDuration("nobody"), 0.0f);
    // Asking for a duration does not request the texture; RequireTexture does, going from the
    // sprite's name through its record to the file texture.
    EXPECT_FALSE(file->IsLoadWanted());
    Scene().RequireTexture("walk");
    EXPECT_TRUE(file->IsLoadWanted());
    ClearTextureInfoRegistry();
    qim::ClearTextureRegistry();
}

TEST_F(SceneWidget, FrameUpdatesReachTheObjectsOnlyInPlayAndEditorModes) {
    cProbe* probe = AddProbe("p", 0);
    for (int mode : {WIDGET_MODE_NONE, WIDGET_MODE_LOADING, WIDGET_MODE_PLAY, WIDGET_MODE_EDITOR}) {
        Enter(mode);
        const int before = probe->m_iFrames;
        Scene().Update(0.02f);
        // The probe's counter is never reset, hence the difference. The comparison relies on play
        // and editor having the highest mode numbers, so a new mode numbered above them would be
        // expected to update objects too.
        EXPECT_EQ(probe->m_iFrames - before, mode >= WIDGET_MODE_PLAY ? 1 : 0) << mode;
    }
    EXPECT_EQ(probe->m_fLastDt, 0.02f);
}

TEST_F(SceneWidget, LevelsAbove649AreExtraLevels) {
    // 649 and 650 sit on either side of the limit, and "menu" shows that a name that is no number
    // counts as an ordinary level.
    const struct {
        const char* name;
        bool extra;
    } rows[] = {{"600", false}, {"649", false}, {"650", true}, {"669", true}, {"menu", false}};
    for (const auto& row : rows) {
        // The same scene is initialised again for each row, so "menu" after "669" also shows that
        // the extra flag is worked out afresh and not left set.
        Scene().InitLevel(row.name);
        EXPECT_EQ(Scene().GetLevelName(), row.name);
        EXPECT_EQ(Scene().IsExtraLevel(), row.extra) << row.name;
    }
}

} // namespace
