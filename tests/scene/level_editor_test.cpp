// Road editing on the level screen: points placed, picked, banded, dragged,
// linked and unlinked, deleted, copied and pasted, with the road's paths
// following every edit at once; and the level screen's placement rules for
// backgrounds and marker nodes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/node.h"
#include "scene/road.h"
#include "tests/scene/editor_fixture.h"

namespace {

using editor_test::cBox;
using editor_test::cEditorFixture;
using editor_test::cPaletteLevel;
using qim::vec2;

class RoadEditing : public cEditorFixture<cPaletteLevel> {
protected:
    void SetUp() override {
        Sprites({"editor_info", "editor_freeze", "editor_save", "editor_sort", "editor_road"});
        Scene().CreateObject(OBJECT_TYPE_ROAD, 0);
        EnterEditor();
    }
    cRoad& Road() { return *Scene().GetRoad(); }
    IndexList& Points() { return Scene().GetRoadPointSelection(); }
    // The road's path between two points; empty when they are not linked.
    PointList Path(int from, int to) {
        PointList path;
        Road().FindPath(path, IndexList{from}, IndexList{to}, 0, nullptr);
        return path;
    }
    void ArmRoad() { Scene().PostEditorCommand(OBJECT_TYPE_ROAD, "", 1); }
};

TEST_F(RoadEditing, ArmedRoadClicksTurnRoadEditingOnAndPlaceLinkedPoints) {
    EXPECT_EQ(m_pFirst->m_vCells.size(), 5u);
    EXPECT_EQ(m_pFirst->m_vCells[4].m_sName, "_road");
    ArmRoad();
    Click(100.0f, 100.0f);
    EXPECT_TRUE(Scene().IsRoadEditing());
    EXPECT_EQ(m_pFirst->Selected(), std::vector<int>{4});
    EXPECT_EQ(Points(), IndexList{0});
    // Each further click another point; the path finds them at once.
    Click(140.0f, 100.0f);
    Click(180.0f, 100.0f);
    ASSERT_EQ(Road().GetPointCount(), 3);
    EXPECT_EQ(Points(), IndexList{2});
    EXPECT_EQ(Path(0, 2).size(), 3u);

    // Dragged away the last point loses its link; dragged back it links again.
    Scene().PostEditorCommand(OBJECT_TYPE_DECOR, "simple=box", 0); // disarm the road
    Drag(180.0f, 100.0f, 280.0f, 100.0f);
    EXPECT_EQ(Road().GetPoint(2).x, 280.0f);
    EXPECT_TRUE(Path(0, 2).empty());
    Drag(280.0f, 100.0f, 175.0f, 100.0f);
    EXPECT_EQ(Path(0, 2).size(), 3u);

    // Delete unlinks by removing the middle point.
    Click(140.0f, 100.0f);
    EXPECT_EQ(Points(), IndexList{1});
    Key(plat::VK_BACK); // does nothing in road editing
    EXPECT_EQ(Road().GetPointCount(), 3);
    Key(plat::VK_DELETE);
    EXPECT_EQ(Road().GetPointCount(), 2);
    EXPECT_TRUE(Points().empty());
    EXPECT_TRUE(Path(0, 1).empty());
}

TEST_F(RoadEditing, PicksTheHigherIndexBandsAndPastesTenFurther) {
    Scene().SetRoadEditing(true);
    Road().AddPoint(vec2{300.0f, 300.0f});
    Road().AddPoint(vec2{310.0f, 300.0f});
    Road().AddPoint(vec2{600.0f, 300.0f});
    Click(305.0f, 300.0f);
    EXPECT_EQ(Points(), IndexList{1});

    // A band from upper right to lower left selects what it covers.
    Drag(620.0f, 320.0f, 290.0f, 290.0f);
    EXPECT_EQ(Points(), (IndexList{0, 1, 2}));

    Points() = IndexList{0, 2};
    KeyWith(plat::VK_LCONTROL, 'C');
    KeyWith(plat::VK_LCONTROL, 'V');
    EXPECT_EQ(Points(), (IndexList{3, 4}));
    EXPECT_EQ(Road().GetPoint(3).x, 310.0f);
    KeyWith(plat::VK_LCONTROL, 'V');
    EXPECT_EQ(Road().GetPoint(6).x, 620.0f);
    EXPECT_EQ(Road().GetPoint(6).y, 320.0f);
    // The pasted points are linked at once.
    EXPECT_FALSE(Path(2, 4).empty());

    // Layer and order keys move the road object; other keys do nothing.
    Key('7');
    EXPECT_EQ(Road().GetLayer(), 7);
    Key(plat::VK_TAB);
    EXPECT_EQ(Scene().GetMode(), WIDGET_MODE_EDITOR);

    // Escape ends road editing with both selections empty.
    Scene().GetSelection().push_back(&Road());
    Key(plat::VK_ESCAPE);
    EXPECT_FALSE(Scene().IsRoadEditing());
    EXPECT_TRUE(Points().empty());
    EXPECT_TRUE(Scene().GetSelection().empty());
    EXPECT_TRUE(m_pFirst->Selected().empty() || m_pFirst->Selected() == std::vector<int>{0});
}

TEST_F(RoadEditing, TheRoadCellTogglesAndTheEditorsEntryEndsIt) {
    Scene().PostEditorCommand(0, "_road", 4);
    EXPECT_TRUE(Scene().IsRoadEditing());
    Scene().PostEditorCommand(0, "_road", 4);
    EXPECT_FALSE(Scene().IsRoadEditing());
    Scene().PostEditorCommand(0, "_road", 4);
    Scene().SetMode(WIDGET_MODE_PLAY);
    Scene().SetMode(WIDGET_MODE_EDITOR);
    EXPECT_FALSE(Scene().IsRoadEditing());
}

TEST_F(RoadEditing, ASecondBackgroundIsRefusedAndNodesJoinTheGameObjectUnderThem) {
    Scene().CreateObject(OBJECT_TYPE_BACK, 0);
    cObject* kept = AddBox(500.0f, 500.0f, 5);
    Scene().GetSelection().push_back(kept);
    const size_t count = Scene().GetObjectCount();
    Scene().PostEditorCommand(OBJECT_TYPE_BACK, "", 2);
    Click(500.0f, 500.0f);
    EXPECT_EQ(Scene().GetObjectCount(), count);
    EXPECT_EQ(Scene().GetSelection(), ObjectList{kept});

    // Two overlapping game objects: the one in the lower layer takes the node.
    cBox* upper = new cBox(&Scene(), OBJECT_TYPE_BUILD, 100.0f, 100.0f);
    Scene().AddObject(upper, 0);
    Scene().SetObjectLayer(upper, 6);
    upper->SetPosition(800.0f, 300.0f);
    cBox* lower = new cBox(&Scene(), OBJECT_TYPE_BUILD, 100.0f, 100.0f);
    Scene().AddObject(lower, 0);
    Scene().SetObjectLayer(lower, 5);
    lower->SetPosition(820.0f, 300.0f);
    Scene().PostEditorCommand(OBJECT_TYPE_NODE, "", 3);
    Click(810.0f, 310.0f);
    ASSERT_EQ(Scene().GetSelection().size(), 1u);
    cObject* node = Scene().GetSelection().front();
    EXPECT_EQ(node->GetType(), OBJECT_TYPE_NODE);
    EXPECT_EQ(node->GetData(), lower->GetId());
    EXPECT_EQ(lower->GetChildren().size(), 1u);
    EXPECT_TRUE(upper->GetChildren().empty());
    // Over nothing it stays loose.
    Click(100.0f, 700.0f);
    EXPECT_EQ(Scene().GetSelection().front()->GetData(), 0);
}

} // namespace
