// The scene editor: picking, the band, dragging, the keys, copy and paste,
// scrolling and panning, the mode changes and the toolbars' commands, on a
// scene of 100 by 100 boxes.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "scene/node.h"
#include "tests/scene/editor_fixture.h"

namespace {

using editor_test::cEditorFixture;
using qim::vec2;

// A bare scene for these tests. It leaves the editor's behaviour to the base class and only notes
// the name of each command that reaches it.
class cEditScene : public cBaseWidget {
public:
    cEditScene() : cBaseWidget("scene") {}
    // The name is noted before the base acts, and the base's result is passed on unchanged. A test
    // can therefore look at m_vCommands.back() for the last command, whether a key, a mode change
    // or a post sent it.
    int OnEditorCommand(int32_t type, const std::string& name, int32_t index) override {
        m_vCommands.push_back(name);
        return cBaseWidget::OnEditorCommand(type, name, index);
    }
    std::vector<std::string> m_vCommands;
};

class SceneEditor : public cEditorFixture<cEditScene> {
protected:
    // The editor is entered before the boxes exist. Each box reaches 50 to each side of its
    // position, so a covers x 150 to 250 and b 210 to 310, both at y 250 to 350. Many tests depend
    // on these numbers and on the four being the only objects.
    void SetUp() override {
        EnterEditor();
        // a and b overlap around (230, 300); c stands apart; d lies in a
        // layer that tests freeze or hide.
        a = AddBox(200.0f, 300.0f, 5, "a");
        b = AddBox(260.0f, 300.0f, 3, "b");
        c = AddBox(600.0f, 300.0f, 5, "c");
        d = AddBox(900.0f, 300.0f, 7, "d");
    }
    // Returns the scene's own list, so a test can also assign to it and set up a selection without
    // any picking.
    ObjectList& Selection() { return Scene().GetSelection(); }

    // The scene holds the objects; these are plain pointers and must not be used once a test has
    // deleted a box or cleared the level.
    cObject* a = nullptr;
    cObject* b = nullptr;
    cObject* c = nullptr;
    cObject* d = nullptr;
};

TEST_F(SceneEditor, EnteringTheEditorResetsItsStateAndFillsTheToolbars) {
    // Extra flags and an armed item are put in first, so that the checks below show the mode
    // change resetting them.
    Scene().SetEditorFlags(EDITOR_FLAG_BAND | 8);
    Scene().OnEditorCommand(OBJECT_TYPE_DECOR, "simple=box", 0);
    Scene().SetMode(WIDGET_MODE_PLAY);
    // The toolbar refuses a cell without a picture. The sprites must therefore be there before the
    // editor is entered again, since none existed when SetUp entered it.
    Sprites({"editor_info", "editor_freeze", "editor_save", "editor_sort"});
    Scene().SetMode(WIDGET_MODE_EDITOR);

    EXPECT_EQ(Scene().GetEditorFlags(), EDITOR_FLAG_INFO);
    EXPECT_EQ(Scene().GetArmedType(), 0);
    EXPECT_TRUE(m_Core.Gui().IsWindowShown("editor"));
    EXPECT_EQ(m_pFirst->Names(), (std::vector<std::string>{"_info", "_freeze", "_save", "_sort"}));
    EXPECT_EQ(m_pFirst->Selected(), std::vector<int>{0});
    // Entering the editor ends with the command that fills the second toolbar.
    EXPECT_EQ(Scene().m_vCommands.back(), "second");

    // Back to play: the editor's windows close.
    Key(plat::VK_TAB);
    EXPECT_EQ(Scene().GetMode(), WIDGET_MODE_PLAY);
}

TEST_F(SceneEditor, ClicksSelectTheLowestObjectAndHoverNamesTheTopOne) {
    Cursor(230.0f, 300.0f);
    Scene().TickEditor();
    EXPECT_EQ(Scene().GetHoveredObject(), a); // layer 5 is drawn over layer 3

    // The point lies in both a and b. The hover took a from layer 5, while the click takes b from
    // layer 3.
    Click(230.0f, 300.0f);
    EXPECT_EQ(Selection(), ObjectList{b});

    // Ctrl toggles without dragging.
    Hold(plat::VK_LCONTROL);
    Press(600.0f, 300.0f);
    EXPECT_EQ(Scene().GetEditorFlags() & EDITOR_FLAG_DRAG, 0);
    Release();
    // At x = 260 the point is past a's right edge at 250. The selection was b and c, so toggling b
    // off leaves c.
    Click(260.0f, 340.0f); // only b is there
    Hold(plat::VK_LCONTROL, false);
    EXPECT_EQ(Selection(), ObjectList{c});

    // Empty ground starts a band; released unmoved it selects nothing.
    Press(400.0f, 600.0f);
    EXPECT_EQ(Scene().GetEditorFlags() & (EDITOR_FLAG_BAND | EDITOR_FLAG_DRAG), EDITOR_FLAG_BAND);
    Release();
    EXPECT_TRUE(Selection().empty());
    EXPECT_EQ(Scene().GetEditorFlags() & (EDITOR_FLAG_BAND | EDITOR_FLAG_DRAG), 0);
}

TEST_F(SceneEditor, BandSelectsTheOverlappingObjectsOfPickableLayersDrawnAnyWay) {
    Scene().SetLayerFrozen(7, true);
    // From the upper right to the lower left: the band is normalised.
    Drag(1000.0f, 400.0f, 500.0f, 200.0f);
    EXPECT_EQ(Selection(), ObjectList{c});
    Scene().SetLayerFrozen(7, false);
    // A band only 10 high encloses none of the boxes, so touching one is enough. The result runs
    // from the lower layer to the higher: b from 3, a and c from 5, d from 7.
    Drag(150.0f, 260.0f, 1000.0f, 270.0f);
    EXPECT_EQ(Selection(), (ObjectList{b, a, c, d}));
    EXPECT_EQ(Scene().GetEditorBand().width, 0.0f);
}

TEST_F(SceneEditor, DragMovesEverySelectedObjectByTheCursorStep) {
    // The band ends at x = 700, short of d, which begins at 850. This selects a, b and c.
    Drag(150.0f, 260.0f, 700.0f, 270.0f);
    ASSERT_EQ(Selection().size(), 3u);
    // The cursor step is (30, -20), so a goes from (200, 300) to (230, 280) even though the press
    // was on c.
    Drag(600.0f, 300.0f, 630.0f, 280.0f);
    EXPECT_EQ(Selection().size(), 3u); // pressed on a selected object: the selection stays
    EXPECT_EQ(a->GetPosition().x, 230.0f);
    EXPECT_EQ(a->GetPosition().y, 280.0f);
    EXPECT_EQ(c->GetPosition().x, 630.0f);
    EXPECT_EQ(d->GetPosition().x, 900.0f);
}

TEST_F(SceneEditor, KeysMoveTurnScaleAndMirrorTheSelection) {
    struct sCase {
        int m_iModifier;
        int m_iKey;
        vec2 m_Position;
        float m_fAngle;
        vec2 m_Scale;
    };
    // Each row holds the modifier, the key and the state expected afterwards. An arrow moves by 1,
    // or by 10 with the left Ctrl. With the left Shift it changes the scale by 0.2. Comma and
    // period turn by 15 degrees, or by 90 with Ctrl, in radians.
    const sCase cases[] = {
        {0, plat::VK_LEFT, {199.0f, 300.0f}, 0.0f, {1.0f, 1.0f}},
        {plat::VK_LCONTROL, plat::VK_RIGHT, {210.0f, 300.0f}, 0.0f, {1.0f, 1.0f}},
        {0, plat::VK_UP, {200.0f, 301.0f}, 0.0f, {1.0f, 1.0f}},
        {plat::VK_LCONTROL, plat::VK_DOWN, {200.0f, 290.0f}, 0.0f, {1.0f, 1.0f}},
        {plat::VK_LSHIFT, plat::VK_LEFT, {200.0f, 300.0f}, 0.0f, {0.8f, 1.0f}},
        {plat::VK_LSHIFT, plat::VK_UP, {200.0f, 300.0f}, 0.0f, {1.0f, 1.2f}},
        {0, plat::VK_OEM_COMMA, {200.0f, 300.0f}, -0.2617994f, {1.0f, 1.0f}},
        {plat::VK_LCONTROL, plat::VK_OEM_PERIOD, {200.0f, 300.0f}, 1.5707964f, {1.0f, 1.0f}},
        // The right-hand keys do not count.
        {plat::VK_RCONTROL, plat::VK_RIGHT, {201.0f, 300.0f}, 0.0f, {1.0f, 1.0f}},
    };
    for (const sCase& k : cases) {
        // Every case starts from the same state, so the expected values do not add up from row to
        // row.
        a->SetPosition(200.0f, 300.0f);
        a->SetAngle(0.0f);
        a->SetScale(1.0f, 1.0f);
        Selection() = ObjectList{a};
        if (k.m_iModifier)
            KeyWith(k.m_iModifier, k.m_iKey);
        else
            Key(k.m_iKey);
        SCOPED_TRACE(k.m_iKey);
        EXPECT_FLOAT_EQ(a->GetPosition().x, k.m_Position.x);
        EXPECT_FLOAT_EQ(a->GetPosition().y, k.m_Position.y);
        EXPECT_FLOAT_EQ(a->GetAngle(), k.m_fAngle);
        EXPECT_FLOAT_EQ(a->GetScale().x, k.m_Scale.x);
        EXPECT_FLOAT_EQ(a->GetScale().y, k.m_Scale.y);
    }

    // M cycles left-right, both ways, top-bottom and back.
    a->SetScale(1.0f, 1.0f);
    // One axis changes sign at each press, so four presses lead back to the start. The box a is
    // still selected from the last case above.
    const vec2 cycle[] = {{-1.0f, 1.0f}, {-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}};
    for (const vec2& expected : cycle) {
        Key('M');
        EXPECT_EQ(a->GetScale().x, expected.x);
        EXPECT_EQ(a->GetScale().y, expected.y);
    }

    // Nothing selected: nothing changes.
    a->SetPosition(200.0f, 300.0f);
    Selection().clear();
    Key(plat::VK_LEFT);
    EXPECT_EQ(a->GetPosition().x, 200.0f);
}

TEST_F(SceneEditor, LayerKeysMoveTheSelectionLastFirstAndDeleteRemovesIt) {
    Selection() = ObjectList{a, c};
    // The last selected goes first, so c enters layer 2 ahead of a.
    Key('2');
    EXPECT_EQ(Scene().GetLayer(2), (ObjectList{c, a}));
    EXPECT_EQ(a->GetLayer(), 2);

    // '+' brings the last selected to the front first, '-' the first to the back first.
    AddBox(50.0f, 50.0f, 2, "e");
    cObject* e = Scene().GetLayer(2).back();
    // From {c, a, e}, c goes to the end and then a, giving {e, c, a}. The minus key then puts a at
    // the start and c before it, giving {c, a, e}. Either way c and a keep their order.
    Key(plat::VK_OEM_PLUS);
    EXPECT_EQ(Scene().GetLayer(2), (ObjectList{e, c, a}));
    Key(plat::VK_OEM_MINUS);
    EXPECT_EQ(Scene().GetLayer(2), (ObjectList{c, a, e}));

    Key(plat::VK_BACK);
    EXPECT_TRUE(Selection().empty());
    // The selection is empty right after the key. The layer is checked only after a tick, so the
    // test does not ask for the removal to happen within the key press.
    Scene().Tick();
    EXPECT_EQ(Scene().GetLayer(2), ObjectList{e});
}

TEST_F(SceneEditor, CopiesPasteTenFurtherEachTimeWithNewIds) {
    Selection() = ObjectList{a, c};
    KeyWith(plat::VK_LCONTROL, 'C');
    // The clipboard: last selected first, each its type and its record.
    qim::cByteStream expected;
    expected.WriteInt(OBJECT_TYPE_DECOR);
    c->Save(expected);
    expected.WriteInt(OBJECT_TYPE_DECOR);
    a->Save(expected);
    EXPECT_EQ(Scene().GetClipboard().GetData(), expected.GetData());

    KeyWith(plat::VK_LCONTROL, 'V');
    ASSERT_EQ(Selection().size(), 2u);
    // The pasted objects come in clipboard order, so index 0 is the copy of c and index 1 the copy
    // of a.
    EXPECT_EQ(Selection()[0]->GetPosition().x, 610.0f);
    EXPECT_EQ(Selection()[1]->GetPosition().x, 210.0f);
    EXPECT_EQ(Selection()[1]->GetPosition().y, 310.0f);
    EXPECT_EQ(Selection()[1]->GetName(), "a");
    EXPECT_EQ(Selection()[1]->GetLayer(), 5);
    EXPECT_GT(Selection()[1]->GetId(), d->GetId());

    // The offset grows with each paste of the same clipboard: a's second copy stands at 200 + 20.
    KeyWith(plat::VK_LCONTROL, 'V');
    EXPECT_EQ(Selection()[1]->GetPosition().x, 220.0f);

    // A new copy starts again at ten.
    Selection() = ObjectList{b};
    KeyWith(plat::VK_LCONTROL, 'C');
    KeyWith(plat::VK_LCONTROL, 'V');
    ASSERT_EQ(Selection().size(), 1u);
    EXPECT_EQ(Selection()[0]->GetPosition().x, 270.0f);
    // Four boxes from SetUp, two copies from each of the first two pastes and one from the last.
    EXPECT_EQ(Scene().GetObjectCount(), 9u);
}

TEST_F(SceneEditor, PasteStopsAtATypeTheSceneCannotMake) {
    // The records are written by hand in the layout that Ctrl+C produces: the type, then the
    // object's record.
    qim::cByteStream& clipboard = Scene().GetClipboard();
    clipboard.Clear();
    clipboard.WriteInt(OBJECT_TYPE_DECOR);
    a->Save(clipboard);
    clipboard.WriteInt(777);
    a->Save(clipboard);
    clipboard.WriteInt(OBJECT_TYPE_DECOR);
    a->Save(clipboard);
    KeyWith(plat::VK_LCONTROL, 'V');
    EXPECT_EQ(Selection().size(), 1u);
    // Four boxes and the first record's copy. The third record is a good one, yet it is not pasted
    // because it follows the unknown type.
    EXPECT_EQ(Scene().GetObjectCount(), 5u);
}

TEST_F(SceneEditor, AttachKeyJoinsTheSelectedNodesToTheFirstOtherObject) {
    cNode* n1 = static_cast<cNode*>(Scene().CreateObject(OBJECT_TYPE_NODE, 0));
    cNode* n2 = static_cast<cNode*>(Scene().CreateObject(OBJECT_TYPE_NODE, 0));
    // The parent is the first object that is not a node, here c, although n1 stands before it.
    // Nodes on both sides of c are joined to it, and a gets none.
    Selection() = ObjectList{n1, c, n2, a};
    Key('N');
    EXPECT_EQ(c->GetChildren(), (std::vector<cNode*>{n1, n2}));
    EXPECT_EQ(n2->GetData(), c->GetId());
    EXPECT_TRUE(a->GetChildren().empty());

    // One object selected, even a node: its children go.
    Selection() = ObjectList{c};
    Key('N');
    EXPECT_TRUE(c->GetChildren().empty());
    Selection() = ObjectList{n1, n2};
    Key('N'); // no parent among them
    EXPECT_TRUE(c->GetChildren().empty());
}

TEST_F(SceneEditor, SelectAllLeavesFrozenAndHiddenLayersOut) {
    Scene().SetLayerHidden(3, true);
    Scene().SetLayerFrozen(7, true);
    Key('A'); // without Ctrl nothing
    EXPECT_TRUE(Selection().empty());
    KeyWith(plat::VK_LCONTROL, 'A');
    EXPECT_EQ(Selection(), (ObjectList{a, c}));
    // Hidden objects are still updated and hovered, but not picked.
    Cursor(290.0f, 300.0f);
    Scene().TickEditor();
    EXPECT_EQ(Scene().GetHoveredObject(), b);
    Click(290.0f, 300.0f);
    EXPECT_TRUE(Selection().empty());
}

TEST_F(SceneEditor, EdgeScrollAndPanning) {
    // Cursor() turns the world's y into the client's, 768 - 767 = 1, which is close enough to the
    // top edge to scroll.
    Cursor(0.0f, 767.0f); // the top-left corner
    Scene().TickEditor();
    EXPECT_EQ(Scene().GetScrollVelocity().x, -1000.0f);
    EXPECT_EQ(Scene().GetScrollVelocity().y, 1000.0f);
    // Pressing the middle button stops the edge scroll. It starts again with the first editor tick
    // after the release.
    Press(0.0f, 767.0f, 1);
    EXPECT_EQ(Scene().GetScrollVelocity().x, 0.0f);
    Release(1);
    Scene().TickEditor();
    EXPECT_EQ(Scene().GetScrollVelocity().x, -1000.0f);

    // The right button pans: velocity = (press - cursor) x 50.
    Press(700.0f, 400.0f, 2);
    // The move event carries no button, so the host has to report the right one as held.
    Hold(plat::VK_RBUTTON);
    // The step from the press is (-10, 4), which gives a velocity of (500, -200) and a distance of
    // the root of 100 + 16.
    MoveTo(690.0f, 404.0f);
    EXPECT_NEAR(Scene().GetScrollVelocity().x, 500.0f, 0.01f);
    EXPECT_NEAR(Scene().GetScrollVelocity().y, -200.0f, 0.01f);
    EXPECT_NEAR(Scene().GetDragDistance(), std::sqrt(116.0f), 0.001f);
    Hold(plat::VK_RBUTTON, false);
}

TEST_F(SceneEditor, ArmedItemsArePlacedUntilTheRightButtonDisarms) {
    Sprites({"editor_back", "box_cell"});
    Scene().AddPaletteItem("editor_back", 0, "second", 0);
    Scene().AddPaletteItem("box_cell", OBJECT_TYPE_DECOR, "simple=box", 0);
    // The index is that of the item's cell, so the command both arms the box and selects cell 1.
    Scene().PostEditorCommand(OBJECT_TYPE_DECOR, "simple=box", 1);
    EXPECT_EQ(m_pSecond->Selected(), std::vector<int>{1});
    EXPECT_TRUE(m_pFirst->Selected().empty()); // the command toolbar is not touched

    const size_t before = Scene().GetObjectCount();
    // The press places a box at (500, 500), and the same drag then carries it by (20, 10).
    Drag(500.0f, 500.0f, 520.0f, 510.0f);
    ASSERT_EQ(Selection().size(), 1u);
    cObject* placed = Selection()[0];
    EXPECT_EQ(placed->GetKind(), "simple=box");
    EXPECT_EQ(placed->GetPosition().x, 520.0f); // placed, then dragged
    EXPECT_EQ(placed->GetPosition().y, 510.0f);
    Click(50.0f, 50.0f);
    EXPECT_EQ(Scene().GetObjectCount(), before + 2);

    // The back cell shows the categories; the item stays armed.
    Scene().PostEditorCommand(0, "second", 0);
    EXPECT_EQ(Scene().GetArmedType(), OBJECT_TYPE_DECOR);

    Click(50.0f, 50.0f, 2);
    EXPECT_EQ(Scene().GetArmedType(), 0);
    EXPECT_TRUE(Selection().empty());
    EXPECT_TRUE(m_pSecond->Selected().empty());
    // With nothing armed, a click on empty ground adds no object and the count stays.
    Click(900.0f, 600.0f);
    EXPECT_EQ(Scene().GetObjectCount(), before + 2);
}

TEST_F(SceneEditor, CommandsOfTheBase) {
    Sprites({"editor_info", "editor_freeze", "editor_save", "editor_sort"});
    // SetUp entered the editor before these sprites existed, so the command toolbar has to be
    // filled again.
    Scene().FillEditorToolbar();
    // "_info" twice: off and on again, cell 0 following it.
    Key('D');
    EXPECT_EQ(Scene().GetEditorFlags() & EDITOR_FLAG_INFO, 0);
    EXPECT_TRUE(m_pFirst->Selected().empty());
    Scene().PostEditorCommand(0, "_info", 0);
    EXPECT_EQ(Scene().GetEditorFlags() & EDITOR_FLAG_INFO, EDITOR_FLAG_INFO);
    EXPECT_EQ(m_pFirst->Selected(), std::vector<int>{0});

    // "_freeze" drops the selection and shows the window.
    Selection() = ObjectList{a};
    Key('F');
    EXPECT_TRUE(Selection().empty());
    EXPECT_TRUE(m_Core.Gui().IsWindowShown("freeze"));

    // "_sort": every layer by depth, the higher first.
    AddBox(700.0f, 100.0f, 5, "low");
    AddBox(700.0f, 700.0f, 5, "high");
    // "low" was added first, so "high" can only come to the front through the sort.
    Scene().PostEditorCommand(0, "_sort", 3);
    EXPECT_EQ(Scene().GetLayer(5).front()->GetName(), "high");

    // H closes and shows the editor's window; Ctrl+S is the scene's save.
    Key('H');
    EXPECT_FALSE(m_Core.Gui().IsWindowShown("editor"));
    Key('H');
    EXPECT_TRUE(m_Core.Gui().IsWindowShown("editor"));
    KeyWith(plat::VK_LCONTROL, 'S');
    EXPECT_EQ(Scene().m_vCommands.back(), "_save");
}

TEST_F(SceneEditor, NumberedPaletteItemsAndMissingPictures) {
    Sprites({"editor_back", "item1", "item3"});
    Sprite("item2", 32.0f, 32.0f, 4);
    // A sprite of one frame becomes a "simple" item and the one of four frames an "anim" item. The
    // cell leading back to the categories comes first.
    Scene().AddNumberedPaletteItems("item%i", 0, 4, true);
    EXPECT_EQ(m_pSecond->Names(), (std::vector<std::string>{"second", "simple=item1", "anim=item2", "simple=item3"}));
    // A second fill replaces the cells of the first one. No picture is found this time, so only
    // the back cell remains.
    Scene().AddNumberedPaletteItems("item%i", 3, 1, true);
    EXPECT_EQ(m_pSecond->Names(), std::vector<std::string>{"second"});
    Scene().AddPaletteItem("nothing", OBJECT_TYPE_DECOR, "simple=nothing", 0);
    EXPECT_EQ(m_pSecond->m_vCells.size(), 1u);
}

TEST_F(SceneEditor, WithoutTheEditorWindowTheToolbarsAreLoggedAndLeftAlone) {
    // The name "editor" now leads to this window. The fixture's toolbar pointers belong to the
    // former one, so the test checks only the log and the armed type.
    m_Core.Gui().CreateWindow("editor", nullptr); // a new window without toolbars
    Scene().ClearPalette();
    EXPECT_TRUE(Logged("control 'second' not found in window 'editor'"));
    Scene().PostEditorCommand(OBJECT_TYPE_DECOR, "simple=box", 0);
    // Arming does not depend on a cell being there to select.
    EXPECT_EQ(Scene().GetArmedType(), OBJECT_TYPE_DECOR);
}

TEST_F(SceneEditor, ModeChangesKeepTheSelectionAndClearingTheSceneDropsIt) {
    Selection() = ObjectList{a, c};
    Key(plat::VK_TAB);
    Scene().SetMode(WIDGET_MODE_EDITOR);
    EXPECT_EQ(Selection(), (ObjectList{a, c}));
    // The button is left down on a selected box, so the level is cleared in the middle of a drag.
    // The flags below show that the drag ends with it.
    Press(600.0f, 300.0f);
    Scene().ClearLevel();
    EXPECT_TRUE(Selection().empty());
    EXPECT_EQ(Scene().GetEditorFlags(), EDITOR_FLAG_INFO);
    // Keys after the reload touch nothing that is gone.
    Key(plat::VK_LEFT);
    // Copying an empty selection leaves the clipboard empty.
    KeyWith(plat::VK_LCONTROL, 'C');
    EXPECT_TRUE(Scene().GetClipboard().IsEmpty());
}

} // namespace
