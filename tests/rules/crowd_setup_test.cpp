// The level's preparation gathers the crowd nodes into their crowds: by
// group number, making a crowd where none has it, dropping crowds without
// bound nodes, and ordering the bound nodes by the numbers of their names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/units/crowd.h"
#include "scene/node.h"
#include "tests/rules/rules_fixture.h"

namespace {

using qim::vec2;

// Nodes are laid out before the level is prepared, because the preparation reads their tags,
// groups and names.
class CrowdSetUp : public rules_test::cRulesFixture {
protected:
    // The group goes into the node's data, where a crowd keeps its own number too; the two are
    // matched on it.
    cNode* CrowdNode(const vec2& at, const std::string& tag, int group, const std::string& name = "") {
        cNode* node = Make<cNode>(at);
        node->SetTag(tag);
        node->SetData(group);
        node->SetName(name);
        return node;
    }
};

TEST_F(CrowdSetUp, NodesJoinTheCrowdOfTheirGroupAndCrowdsWithoutBoundsGo) {
    LoadEmptyLevel("600");
    cCrowd* filed = Make<cCrowd>(vec2{0.0f, 0.0f});
    filed->SetData(5);
    cCrowd* empty = Make<cCrowd>(vec2{0.0f, 0.0f});
    empty->SetData(9);
    // "1" is made before "0", so a list left in order of creation would fail the check below.
    cNode* second = CrowdNode(vec2{100.0f, 0.0f}, "crowd_bound", 5, "1");
    cNode* first = CrowdNode(vec2{0.0f, 0.0f}, "crowd_bound", 5, "0");
    cNode* unnamed = CrowdNode(vec2{100.0f, 100.0f}, "crowd_bound", 5);
    cNode* centre = CrowdNode(vec2{50.0f, 50.0f}, "crowd_center", 5);
    // Group 7 gets neither a crowd nor a centre node.
    CrowdNode(vec2{300.0f, 0.0f}, "crowd_bound", 7, "0");
    CrowdNode(vec2{400.0f, 0.0f}, "crowd_bound", 7, "1");
    CrowdNode(vec2{400.0f, 100.0f}, "crowd_bound", 7, "2");
    Level().PrepareLevel();
    Level().EnterPlay();
    // The qualified call runs the base class's tick alone, bypassing any override.
    Level().cBaseWidget::Tick(); // the removed crowd leaves the layers

    const ObjectList crowds = Level().FindObjectsByType(OBJECT_TYPE_CROWD, -1);
    // Group 5 stays, 9 goes and 7 is added; the assert also guards the indexing below.
    ASSERT_EQ(crowds.size(), 2u) << "the one without bound nodes is gone";
    EXPECT_EQ(crowds[0], filed);
    EXPECT_EQ(Level().FindCrowd(), filed);
    EXPECT_EQ(filed->GetBoundNodes(), (std::vector<cObject*>{first, second, unnamed}))
        << "ordered by their names; the unnamed one got its index, 2";
    EXPECT_EQ(unnamed->GetName(), "2");
    EXPECT_EQ(filed->GetCentreNode(), centre);
    // The bounds (0,0), (100,0), (100,100) form a triangle where y stays below x, so (90,40) is
    // inside.
    EXPECT_TRUE(filed->Contains(vec2{90.0f, 40.0f}));

    cCrowd* made = dynamic_cast<cCrowd*>(crowds[1]);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetData(), 7) << "made for the group that had none";
    EXPECT_EQ(made->GetBoundNodes().size(), 3u);
    EXPECT_EQ(made->GetCentreNode(), nullptr);

    // Were the nodes appended to the old list, the count would be 6.
    Level().PrepareLevel();
    EXPECT_EQ(filed->GetBoundNodes().size(), 3u) << "a second preparation gathers them anew";
}

} // namespace
