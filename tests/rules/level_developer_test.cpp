// The level screen's own editor keys and the link a placed item makes with
// the building under it, on a headless engine core.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "objects/buildings/build.h"
#include "objects/buildings/build_place.h"
#include "objects/units/crowd.h"
#include "scene/level_file.h"
#include "scene/node.h"
#include "scene/road.h"
#include "tests/rules/rules_fixture.h"

namespace {

using rules_test::cRulesFixture;
using rules_test::cStandInTarget;
using rules_test::cTestLevelScreen;

// A building of a type with a fixed rectangle of 100 by 100 about its place.
template <class tBase>
class cBoxed : public tBase {
public:
    explicit cBoxed(cBaseWidget* owner) : tBase(owner) {}
    qim::sRectF GetRect(int) const override {
        const qim::vec2 at = this->GetPosition();
        return qim::sRectF{at.x - 50.0f, at.y - 50.0f, 100.0f, 100.0f};
    }
};

class LevelDeveloper : public cRulesFixture {
protected:
    LevelDeveloper() {
        m_Middle.m_iCurrent = 3;
        LoadEmptyLevel("603", 3);
        Level().SetMode(WIDGET_MODE_EDITOR);
    }
    // A left press at the level point, as the designer's click.
    void PressAt(const qim::vec2& at) {
        m_Core.Host().SetCursorClientPos(static_cast<int>(at.x), static_cast<int>(768.0f - at.y));
        Level().OnEditorEvent(qim::WIDGET_EVENT_MOUSE_DOWN, 0);
        Level().OnEditorEvent(qim::WIDGET_EVENT_MOUSE_UP, 0);
    }
    // The item palette entry armed, placed at the point; the new item.
    cObject* PlaceItem(const qim::vec2& at) {
        Level().PostEditorCommand(OBJECT_TYPE_ITEM, "item", 0);
        PressAt(at);
        EXPECT_FALSE(Level().GetSelection().empty());
        return Level().GetSelection().empty() ? nullptr : Level().GetSelection().back();
    }
};

TEST_F(LevelDeveloper, APlacedItemJoinsTheFirstBuildingOrBuildPlaceItLiesIn) {
    auto* build = new cBoxed<cBuild>(&Level());
    Level().AddObject(build, 0);
    Level().SetObjectLayer(build, 5);
    build->SetPosition(400.0f, 400.0f);
    // A build place over the house's right half, in a later layer.
    auto* place = new cBoxed<cBuildPlace>(&Level());
    Level().AddObject(place, 0);
    Level().SetObjectLayer(place, 6);
    place->SetPosition(460.0f, 400.0f);

    struct sCase {
        qim::vec2 m_At;
        cObject* m_pOwner;
    };
    for (const sCase& c :
         {sCase{{370.0f, 400.0f}, build}, sCase{{430.0f, 400.0f}, build}, sCase{{500.0f, 400.0f}, place},
          sCase{{700.0f, 400.0f}, nullptr}, sCase{{350.0f, 400.0f}, nullptr}}) {
        cObject* item = PlaceItem(c.m_At);
        ASSERT_NE(item, nullptr);
        // Outside every rectangle (or on an edge) the datum stays as placed.
        EXPECT_EQ(item->GetData(), c.m_pOwner ? c.m_pOwner->GetId() : 0) << c.m_At.x;
    }
    ASSERT_EQ(build->GetProducedItems().size(), 2u);
    ASSERT_EQ(place->GetLinkedItems().size(), 1u);
    EXPECT_EQ(place->GetLinkedItems()[0]->GetPosition().x, 500.0f);
}

TEST_F(LevelDeveloper, QStraightensTheFirstSelectedAndPTogglesTheRoadMarks) {
    cStandInTarget* a = Make<cStandInTarget>(qim::vec2{100.0f, 100.0f});
    cStandInTarget* b = Make<cStandInTarget>(qim::vec2{200.0f, 100.0f});
    a->SetAngle(1.0f);
    b->SetAngle(0.5f);
    // Nothing selected: nothing turns, and the editor still hears the key.
    Level().OnEditorKey('Q');
    EXPECT_EQ(a->GetAngle(), 1.0f);
    Level().GetSelection() = {a, b};
    Level().OnEditorKey('Q');
    EXPECT_EQ(a->GetAngle(), 0.0f);
    EXPECT_EQ(b->GetAngle(), 0.5f);

    cRoad& road = MakeRoad(3);
    ASSERT_TRUE(road.AreMarksShown());
    Level().OnEditorKey('P');
    EXPECT_FALSE(road.AreMarksShown());
    Level().OnEditorKey('P');
    EXPECT_TRUE(road.AreMarksShown());
}

TEST_F(LevelDeveloper, RStoresTheEditedLevelAndRestartsItAndTabPlaysIt) {
    cStandInTarget* box = Make<cStandInTarget>(qim::vec2{100.0f, 100.0f});
    Level().SaveCurrentLevel();
    const std::vector<uint8_t> before = m_Middle.GetLevelBuffer(3)->GetData();
    box->SetPosition(150.0f, 120.0f);
    Level().OnEditorKey('R');
    const std::vector<uint8_t> after = m_Middle.GetLevelBuffer(3)->GetData();
    EXPECT_NE(after, before);
    // Restarted from the buffer: still the editor, the level's objects anew.
    EXPECT_EQ(Level().GetMode(), WIDGET_MODE_EDITOR);
    EXPECT_EQ(Level().GetLevelName(), "603");

    Level().OnEditorKey(9);
    EXPECT_EQ(Level().GetMode(), WIDGET_MODE_PLAY);
    EXPECT_EQ(m_Middle.GetLevelBuffer(3)->GetData(), after);
}

// A level moved in the order stays the one the editor works on: every later
// save, restart and level switch writes the edited scene into the level's
// new buffer, never over the neighbour that took its old place.
TEST_F(LevelDeveloper, ALevelMovedInTheOrderIsSavedIntoItsNewBuffer) {
    struct sAction {
        const char* m_pName;
        std::function<void(cTestLevelScreen&)> m_fnRun;
    };
    const sAction actions[] = {
        {"save", [](cTestLevelScreen& level) { level.OnEditorCommand(0, "_save", 0); }},
        {"R", [](cTestLevelScreen& level) { level.OnEditorKey('R'); }},
        {"Tab", [](cTestLevelScreen& level) { level.OnEditorKey(9); }},
        {"next level", [](cTestLevelScreen& level) { level.OnEditorCommand(0, "level_next", 0); }},
        {"previous level", [](cTestLevelScreen& level) { level.OnEditorCommand(0, "level_prev", 0); }},
    };
    for (const sAction& action : actions) {
        SCOPED_TRACE(action.m_pName);
        for (int i = 2; i <= 5; ++i) {
            LevelFileContents contents;
            contents.m_Header.m_sLevelName = std::to_string(600 + i);
            WriteLevelFile(*m_Middle.GetLevelBuffer(i), contents);
        }
        m_Middle.m_iCurrent = 3;
        ASSERT_TRUE(Level().StartLevel());
        Level().SetMode(WIDGET_MODE_EDITOR);
        Level().OnEditorCommand(0, "level_down", 0);
        EXPECT_EQ(m_Middle.m_iCurrent, 4);
        EXPECT_EQ(Level().GetLevelIndex(), 4);
        Make<cStandInTarget>(qim::vec2{100.0f, 100.0f})->SetName("edited");
        action.m_fnRun(Level());
        for (int i = 3; i <= 4; ++i) {
            LevelFileContents contents;
            ReadLevelFile(*m_Middle.GetLevelBuffer(i), contents);
            bool edited = false;
            for (const LevelFileEntry& entry : contents.m_vEntries)
                edited = edited || entry.m_Record.m_sName == "edited";
            EXPECT_EQ(contents.m_Header.m_sLevelName, i == 3 ? "604" : "603") << i;
            EXPECT_EQ(edited, i == 4) << "the edit belongs to buffer 4 only, not " << i;
        }
        Level().SetOpenInEditor(false);
    }
}

// The palette's crowd takes the selected nodes at once, and a node placed in
// its area becomes its centre: the crowd works without a restart.
TEST_F(LevelDeveloper, ANewCrowdKnowsItsNodesAndAPlacedNodeInsideBecomesItsCentre) {
    ObjectList corners;
    for (const qim::vec2& at : {qim::vec2{100.0f, 100.0f}, qim::vec2{300.0f, 100.0f}, qim::vec2{200.0f, 300.0f}})
        corners.push_back(Make<cNode>(at));
    Level().GetSelection() = corners;
    Level().OnEditorCommand(0, "crowd", 0);
    const ObjectList crowds = Level().FindObjectsByType(OBJECT_TYPE_CROWD, -1);
    ASSERT_EQ(crowds.size(), 1u);
    cCrowd* crowd = dynamic_cast<cCrowd*>(crowds.front());
    ASSERT_NE(crowd, nullptr);
    EXPECT_EQ(crowd->GetData(), crowd->GetId());
    ASSERT_EQ(crowd->GetBoundNodes(), std::vector<cObject*>(corners.begin(), corners.end()));
    for (size_t i = 0; i < corners.size(); ++i) {
        EXPECT_EQ(corners[i]->GetTag(), "crowd_bound");
        EXPECT_EQ(corners[i]->GetData(), crowd->GetData());
        EXPECT_EQ(corners[i]->GetName(), std::to_string(i));
    }
    EXPECT_TRUE(crowd->Contains(qim::vec2{200.0f, 150.0f}));

    Level().GetSelection().clear();
    Level().PostEditorCommand(OBJECT_TYPE_NODE, "", 0);
    PressAt(qim::vec2{600.0f, 600.0f});
    ASSERT_FALSE(Level().GetSelection().empty());
    cObject* outside = Level().GetSelection().back();
    EXPECT_EQ(outside->GetTag(), "") << "outside every crowd an ordinary node";
    EXPECT_EQ(crowd->GetCentreNode(), nullptr);
    PressAt(qim::vec2{200.0f, 160.0f});
    cObject* inside = Level().GetSelection().back();
    ASSERT_NE(inside, outside);
    EXPECT_EQ(inside->GetTag(), "crowd_center");
    EXPECT_EQ(inside->GetData(), crowd->GetData());
    EXPECT_EQ(crowd->GetCentreNode(), inside);
}

} // namespace
