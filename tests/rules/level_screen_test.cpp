// The level screen as a whole: its factory by type id (every class of the
// table made, unknown ids stop the load), decorations in layer 3, the
// reset between levels that leaves nothing of the last one, the shared
// queries, and the preparation and start of a level.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/game_ctrl_factory.h"
#include "app/screen_factory.h"
#include "engine/byte_stream.h"
#include "objects/buildings/barrier.h"
#include "objects/buildings/bonfire.h"
#include "objects/buildings/build.h"
#include "objects/buildings/build_place.h"
#include "objects/item.h"
#include "objects/units/animal.h"
#include "objects/units/man.h"
#include "scene/level_file.h"
#include "scene/node.h"
#include "scene/talk_portraits.h"
#include "screens/screens_layer.h"
#include "tests/rules/rules_fixture.h"

namespace {

using qim::vec2;
using rules_test::cRulesFixture;
using rules_test::cStandInHome;
using rules_test::cStandInTarget;
using rules_test::cStandInUnit;
using rules_test::Money;

class LevelScreen : public cRulesFixture {
protected:
    // A level file of the entries (type, then a plain record of that name).
    void LoadEntries(const std::vector<int32_t>& types) {
        LevelFileContents contents;
        contents.m_Header.m_sLevelName = "610";
        // Ids run from 1 in the order of the entries. After three entries the counter stands at 4,
        // and that is what the header receives, a number above every id in use.
        int id = 1;
        for (int32_t type : types) {
            LevelFileEntry entry;
            entry.m_iType = type;
            entry.m_iObjectId = id++;
            // The name carries the type number, so a test can tell which entries were made: o2 is
            // the decor and o3 the node.
            entry.m_Record.m_sName = "o" + std::to_string(type);
            entry.m_Record.m_sKind = type == OBJECT_TYPE_DECOR ? "simple=none" : "";
            // Layer 5 is deliberately not the layer 3 a new decor is put in, which lets a test see
            // whether the record's layer wins.
            entry.m_Record.m_iLayer = 5;
            contents.m_vEntries.push_back(entry);
        }
        contents.m_Header.m_iLastObjectId = id;
        qim::cByteStream stream;
        WriteLevelFile(stream, contents);
        // Writer and loader share one stream, so the entries pass through the real file format and
        // not through a shortcut in memory.
        Level().LoadLevel(stream);
    }
    size_t Named(const std::string& name) { return Level().FindObjectsByName(name, -1).size(); }
};

TEST_F(LevelScreen, IdsTheLevelNeverMakesStopTheLoad) {
    for (int32_t stop : {103, 127, 106, 9999}) {
        SCOPED_TRACE(stop);
        // The unknown id sits between two good ones. The decor before it must survive and the node
        // after it must be missing, which tells a stopped load from a skipped entry or a load
        // refused as a whole.
        LoadEntries({OBJECT_TYPE_DECOR, stop, OBJECT_TYPE_NODE});
        EXPECT_EQ(Named("o2"), 1u);
        EXPECT_EQ(Named("o3"), 0u) << "loading stops at an id the level never makes";
    }
}

TEST_F(LevelScreen, ADecorationEndsInLayer3UnlessItsRecordSaysOtherwise) {
    cObject* made = Level().CreateObject(OBJECT_TYPE_DECOR, 0);
    EXPECT_EQ(Level().GetLayer(3).back(), made);
    LoadEntries({OBJECT_TYPE_DECOR});
    EXPECT_EQ(Level().FindObjectsByType(OBJECT_TYPE_DECOR, 5).size(), 1u) << "the file's layer is applied last";
}

TEST_F(LevelScreen, ClearingALevelLeavesNothingOfTheLastOne) {
    // The script moves money, a grant, the music and the task list away from their defaults, so
    // that the checks after the clear have something to detect.
    WriteStatic("level/level610.lua",
                "start_money = 50 DerrickGranted = false ambient_music = 'music1' AddTask('TaskHouse', 1)");
    LoadEmptyLevel("610", 10);
    Level().EnterPlay();
    MakeRoad(4);
    cStandInTarget* target = Make<cStandInTarget>(vec2{80.0f, 0.0f});
    // The job, the build menu and later the meteor nodes all refer to this target. Clearing
    // removes the object, so a reference left in any of them would dangle.
    Level().QueueJob(target, 0, OBJECT_TYPE_WORKER);
    Level().SetBuildMenuTarget(target);
    ASSERT_NE(Level().GetAmbientSound(), nullptr);
    // A precondition for the check of the grants below: the derrick has to be withheld now, or
    // finding GRANTED_ALL after the clear would prove nothing.
    ASSERT_FALSE(Level().IsGranted(GRANTED_DERRICK));
    // Something of each part of the level's state set.
    Level().SetClock(50.0f, 100.0f);
    Level().SetCounters(3, 2);
    Level().AddBarriersLeft(2);
    Level().AddDirtyWater(4);
    Level().SetRadarRepaired();
    Level().ClearBonfireKeptBurning();
    Level().ArmLightning(3.0f);
    Level().SetNightParams(20.0f, 10.0f);
    Level().SetNight(true);
    Level().StartTremble(10);
    Level().MeteorNodes().push_back(target);
    Level().StartBonus(LEVEL_BONUS_FAST_UNITS, nullptr);
    Level().StartStagedSwitch("fog0", 1.0f, true);
    Level().ClearLevel();
    EXPECT_EQ(Level().GetObjectCount(), 0u);
    EXPECT_TRUE(Level().GetJobs().empty());
    EXPECT_TRUE(Level().GetTasks().empty());
    EXPECT_EQ(Level().GetResources().Get(RESOURCE_MONEY), 0);
    EXPECT_EQ(Level().GetAmbientSound(), nullptr);
    // Not every default is zero. Grants return to the full set, the build limit to 2 and the night
    // count to -1, so clearing the state to zeros would break the next level.
    EXPECT_EQ(Level().GetGranted(), static_cast<uint32_t>(GRANTED_ALL));
    EXPECT_EQ(Level().GetBuildMaxUp(), 2);
    EXPECT_EQ(Level().GetBuildMenuTarget(), nullptr);
    EXPECT_EQ(Level().GetNightCount(), -1);
    // An idle bonus timer reads -1, not 0, for each of the kinds 0 to 9, including the one started
    // above.
    for (int kind = 0; kind < 10; ++kind)
        EXPECT_EQ(Level().GetBonusTimer(kind), -1.0f);
    EXPECT_FALSE(Level().IsBonusActive(LEVEL_BONUS_FAST_UNITS));
    EXPECT_TRUE(Level().IsFirstTick());
    EXPECT_TRUE(Level().IsBonfireKeptBurning());
    EXPECT_FALSE(Level().IsWaitingForFirstOrder());
    EXPECT_FALSE(Level().GetColorTween().IsRunning());
    EXPECT_EQ(Level().GetColorTween().m_afValue[0], 1.0f) << "white at once";
    EXPECT_EQ(Level().GetElapsedTime(), 0.0f);
    EXPECT_EQ(Level().GetTimeLimit(), 0.0f);
    EXPECT_EQ(Level().GetPeopleAtRiskCount(), 0);
    EXPECT_EQ(Level().GetBuiltCount(), 0);
    EXPECT_EQ(Level().GetBarriersLeft(), 0);
    EXPECT_EQ(Level().GetDirtyWaterCount(), 0);
    EXPECT_FALSE(Level().IsRadarRepaired());
    // FLT_MAX puts the next strike beyond any time the clock can reach, which is how disarmed
    // lightning is expressed; 0 would be due at once.
    EXPECT_EQ(Level().GetNextStrike(), FLT_MAX);
    EXPECT_FALSE(Level().IsNightActive());
    EXPECT_EQ(Level().GetNightsBegunCount(), 0);
    EXPECT_EQ(Level().GetDayLength(), 0.0f);
    EXPECT_EQ(Level().GetLightStrength().m_Value, 0.0f);
    EXPECT_FALSE(Level().IsTremblePending());
    EXPECT_EQ(Level().GetTrembleTicks(), 0);
    EXPECT_TRUE(Level().GetMeteorNodes().empty());
    EXPECT_TRUE(Level().GetStagedSwitches().empty());
}

TEST_F(LevelScreen, TheColourTween) {
    ColorTween tween;
    tween.SetTarget(0.5f, 0.5f, 0.5f);
    EXPECT_TRUE(tween.IsRunning());
    // The duration is the distance in colour space divided by 0.2. From white to 0.5 in three
    // channels that is the root of 3 * 0.25, about 0.866, which gives about 4.33.
    EXPECT_NEAR(tween.m_fDuration, std::sqrt(0.75f) / 0.2f, 1e-4f);
    tween.Reset(1.0f, 1.0f, 1.0f);
    // The distance is about 0.00001, too small to run a tween for. The value must still land on
    // the target itself and not stay at 1.
    tween.SetTarget(1.0f, 1.0f, 1.00001f);
    EXPECT_FALSE(tween.IsRunning()) << "a tiny distance jumps";
    EXPECT_EQ(tween.m_afValue[2], 1.00001f);
}

// The question is whether the segment strictly crosses an edge, not whether it overlaps the box,
// so a segment wholly inside gives false. The two slanting cases show how fine the line is: from
// -5,-4 the segment follows y = x + 1 and cuts the left edge at 0,1, while from -5,-5 it follows y
// = x and meets the box only at the corners 0,0 and 10,10.
TEST_F(LevelScreen, SegmentAgainstRectangle) {
    const qim::sRectF box{0.0f, 0.0f, 10.0f, 10.0f};
    const struct {
        vec2 a, b;
        bool crosses;
    } cases[] = {
        {{-5.0f, 5.0f}, {15.0f, 5.0f}, true},    // across
        {{-5.0f, 5.0f}, {5.0f, 5.0f}, true},     // into it
        {{2.0f, 2.0f}, {8.0f, 8.0f}, false},     // wholly inside
        {{-5.0f, 0.0f}, {0.0f, 5.0f}, false},    // touches a corner's edge only at its end
        {{10.0f, -5.0f}, {10.0f, 15.0f}, false}, // along an edge
        {{20.0f, 20.0f}, {30.0f, 30.0f}, false}, // far away
        {{-5.0f, -4.0f}, {15.0f, 16.0f}, true},  // slanting across
        {{-5.0f, -5.0f}, {15.0f, 15.0f}, false}, // through two corners: no edge strictly crossed
    };
    for (const auto& c : cases)
        EXPECT_EQ(Level().SegmentIntersectsRect(c.a, c.b, box), c.crosses) << c.a.x << "," << c.a.y;
}

// The count of draws matters because each one advances the random source for whatever draws next.
// The range is half open: objects to objects is empty, objects + 1 holds one element, and neither
// may draw. Three elements take 2 draws, one fewer than their number.
TEST_F(LevelScreen, ShufflingDrawsOncePerPairAndNothingForFewerThanTwo) {
    cObject* objects[3] = {Level().CreateObject(OBJECT_TYPE_OBJECT, 0), Level().CreateObject(OBJECT_TYPE_OBJECT, 0),
                           Level().CreateObject(OBJECT_TYPE_OBJECT, 0)};
    const int before = m_Services.m_iDraws;
    ShuffleObjects(objects, objects);
    ShuffleObjects(objects, objects + 1);
    EXPECT_EQ(m_Services.m_iDraws, before);
    ShuffleObjects(objects, objects + 3);
    EXPECT_EQ(m_Services.m_iDraws, before + 2);
}

TEST_F(LevelScreen, BlockingObjectsAndBridges) {
    cStandInTarget* barrier = Make<cStandInTarget>(vec2{0.0f, 0.0f});
    cStandInTarget* house = Make<cStandInTarget>(vec2{0.0f, 0.0f}, static_cast<int>(OBJECT_TYPE_BUILD));
    cStandInUnit* person = MakeWorker(vec2{0.0f, 0.0f});
    EXPECT_TRUE(Level().IsBlockingObject(barrier));
    EXPECT_FALSE(Level().IsBlockingObject(house));
    EXPECT_FALSE(Level().IsBlockingObject(person));
    // A person does not block by its type. The flag alone turns the same unit from passable into
    // blocking.
    person->SetRoadBlocker(true);
    EXPECT_TRUE(Level().IsBlockingObject(person));
    for (const char* kind : {"bridge00", "bigbridge01"}) {
        barrier->SetKind(kind);
        EXPECT_TRUE(Level().IsBreakableBridge(barrier)) << kind;
    }
    barrier->SetKind("tree00");
    EXPECT_FALSE(Level().IsBreakableBridge(barrier));
    // The kind is now one that passed for the barrier, so only the object's type can make the
    // answer false.
    house->SetKind("bridge00");
    EXPECT_FALSE(Level().IsBreakableBridge(house)) << "only a barrier";
}

TEST_F(LevelScreen, UnitsGetTheirHomesAndTheirStatesFromTheirTags) {
    cStandInHome* first = Make<cStandInHome>(vec2{0.0f, 0.0f});
    cStandInHome* second = Make<cStandInHome>(vec2{30.0f, 0.0f});
    // Tags are matched by their beginning: sickX still means ill and roof2 still means on the
    // roof, while sic is too short and counts as no tag. As rescuedogwater also begins with
    // rescuedog, the longer tag must be recognised first or the sinking state would never be
    // given. The knotted unit stands on a home, yet its tag outranks the place.
    const struct {
        const char* m_pTag;
        vec2 m_At;
        int m_iState;
    } cases[] = {
        {"", {10.0f, 0.0f}, UNIT_AT_HOME},
        {"", {500.0f, 0.0f}, UNIT_HOMELESS},
        {"sickX", {500.0f, 0.0f}, UNIT_ILL},
        {"sic", {500.0f, 0.0f}, UNIT_HOMELESS},
        {"heli", {500.0f, 0.0f}, UNIT_AWAIT_HELICOPTER},
        {"roof2", {500.0f, 0.0f}, UNIT_ON_ROOF},
        {"rescuedog", {500.0f, 0.0f}, UNIT_AWAIT_RESCUE_DOG},
        {"rescuedogwater", {500.0f, 0.0f}, UNIT_SINKING_AWAIT_RESCUE_DOG},
        {"knotted", {10.0f, 0.0f}, UNIT_KNOTTED},
    };
    std::vector<cStandInUnit*> units;
    for (const auto& c : cases) {
        cStandInUnit* unit = MakeWorker(c.m_At);
        unit->SetTag(c.m_pTag);
        units.push_back(unit);
    }
    // Homes, tags and positions have to be in place by now, since this call reads them to settle
    // each unit's home and state.
    Level().PrepareLevel();
    int atRisk = 0;
    for (size_t i = 0; i < units.size(); ++i) {
        SCOPED_TRACE(cases[i].m_pTag);
        EXPECT_EQ(units[i]->GetState(), cases[i].m_iState);
        // Every state but at home counts as at risk, so the nine cases give 8.
        atRisk += cases[i].m_iState != UNIT_AT_HOME ? 1 : 0;
    }
    EXPECT_EQ(units[0]->GetHome(), first) << "of two overlapping homes the first in layer order";
    (void)second;
    EXPECT_EQ(Level().GetPeopleAtRiskCount(), atRisk);
}

TEST_F(LevelScreen, PreparationGathersMeteorPointsAndNamesDockingPairs) {
    cStandInHome* seaport = Make<cStandInHome>(vec2{0.0f, 0.0f}, static_cast<int>(OBJECT_TYPE_SEAPORT));
    cStandInUnit* boat1 = Make<cStandInUnit>(vec2{-20.0f, 0.0f}, static_cast<int>(OBJECT_TYPE_BOAT),
                                             static_cast<int>(OBJECT_TYPE_SEAPORT));
    cStandInUnit* boat2 = Make<cStandInUnit>(vec2{20.0f, 0.0f}, static_cast<int>(OBJECT_TYPE_BOAT),
                                             static_cast<int>(OBJECT_TYPE_SEAPORT));
    std::vector<cObject*> docks;
    // The boats are at -20 and 20. The node at 22 is only 2 away from the second boat and takes
    // its name, while the one at 60 is 40 away and gets none.
    for (float x : {-20.0f, 22.0f, 60.0f}) {
        cObject* node = Level().CreateObject(OBJECT_TYPE_NODE, 0);
        node->SetPosition(vec2{x, 0.0f});
        // The datum ties the node to its seaport by id, so the port must exist before its docks
        // are set up.
        node->SetData(seaport->GetId());
        docks.push_back(node);
    }
    cObject* meteor = Level().CreateObject(OBJECT_TYPE_NODE, 0);
    // Only the tag marks a meteor point. The three docks are nodes as well but must stay out of
    // the gathered list.
    meteor->SetTag("meteor");
    Level().PrepareLevel();
    EXPECT_EQ(boat1->GetName(), "1");
    EXPECT_EQ(boat2->GetName(), "2");
    EXPECT_EQ(docks[0]->GetName(), "1");
    EXPECT_EQ(docks[1]->GetName(), "2");
    EXPECT_EQ(docks[2]->GetName(), "") << "outside every boat";
    EXPECT_EQ(Level().GetMeteorNodes(), ObjectList{meteor});
}

TEST_F(LevelScreen, PreparationLinksItemsToTheirStoneOrBuildingAndSendsTheAnimalsOff) {
    MakeRoad(12);
    const auto make = [&](int32_t type, const std::string& kind, const std::string& tag, int data, const vec2& at) {
        cObject* object = Level().CreateObject(type, 0);
        object->SetPosition(at);
        object->SetTag(tag);
        object->SetData(data);
        object->SetKind(kind);
        return object;
    };
    cObject* otherStone = make(OBJECT_TYPE_BARRIER, "stone_dynamite", "b", 0, vec2{100.0f, 300.0f});
    make(OBJECT_TYPE_BARRIER, "stone_dynamite", "a", 0, vec2{140.0f, 300.0f});
    cObject* lastStone = make(OBJECT_TYPE_BARRIER, "stone_dynamite", "a", 0, vec2{180.0f, 300.0f});
    // Created last and tagged a, but of another kind. It must be passed over, so the dynamite's
    // target is the stone at 180 and not this one.
    make(OBJECT_TYPE_BARRIER, "stone00", "a", 0, vec2{220.0f, 300.0f});
    cItem* dynamite = AsItem(make(OBJECT_TYPE_ITEM, "dynamite", "a", 0, vec2{300.0f, 40.0f}));
    cItem* other = AsItem(make(OBJECT_TYPE_ITEM, "dynamite", "b", 0, vec2{300.0f, 80.0f}));
    cBuild* sawmill = AsBuild(make(OBJECT_TYPE_BUILD, "sawmill", "0", 0, vec2{400.0f, 100.0f}));
    cBuildPlace* plot = AsBuildPlace(make(OBJECT_TYPE_BUILD_PLACE, "", "", 0, vec2{600.0f, 100.0f}));
    // An item names its building by id in its datum. The sawmill and the plot are therefore made
    // first, while 9999 belongs to no object here.
    cItem* produced = AsItem(make(OBJECT_TYPE_ITEM, "wood", "", sawmill->GetId(), vec2{420.0f, 80.0f}));
    cItem* onPlot = AsItem(make(OBJECT_TYPE_ITEM, "wood2", "", plot->GetId(), vec2{620.0f, 80.0f}));
    cItem* loose = AsItem(make(OBJECT_TYPE_ITEM, "food", "", 9999, vec2{800.0f, 80.0f}));
    cAnimal* cat = AsAnimal(make(OBJECT_TYPE_ANIMAL, "cat", "", 0, vec2{0.0f, 0.0f}));
    // Each conversion gives null for an object of the wrong class, so this stops the test before
    // any of them is used.
    ASSERT_TRUE(dynamite && other && sawmill && plot && produced && onPlot && loose && cat);
    Level().PrepareLevel();
    EXPECT_EQ(dynamite->GetTargetBarrier(), lastStone) << "the last stone of its tag";
    EXPECT_EQ(other->GetTargetBarrier(), otherStone);
    // Being linked to a stone does not hide an item. Only the items tied to a sawmill or plot are
    // expected to vanish until later.
    EXPECT_TRUE(dynamite->IsPresent());
    EXPECT_EQ(sawmill->GetProducedItems(), std::vector<cGameObject*>{produced});
    EXPECT_FALSE(produced->IsPresent()) << "its building makes it appear";
    EXPECT_EQ(plot->GetLinkedItems(), std::vector<cGameObject*>{onPlot});
    EXPECT_FALSE(onPlot->IsPresent());
    EXPECT_TRUE(loose->IsPresent()) << "a datum naming nothing leaves it as it was";
    EXPECT_EQ(cat->GetState(), ANIMAL_WALKING) << "the animals set off";
}

// Marauders placed on a building rob it from the start, those on the road
// stand in the way; barriers tagged "burn" are alight, if they can burn.
TEST_F(LevelScreen, PreparationPutsMaraudersOnTheirBuildingsAndLightsTheBurnBarriers) {
    for (const char* atlas : {"people", "buildings", "barriers"})
        ASSERT_TRUE(LoadDataAtlas(atlas)) << atlas;
    MakeRoad(12);
    const auto make = [&](int32_t type, const std::string& kind, const std::string& tag, const vec2& at) {
        cObject* object = Level().CreateObject(type, 0);
        object->SetPosition(at);
        object->SetTag(tag);
        object->SetKind(kind);
        return object;
    };
    // The tag decides whether the house stands: 0 makes it built, an empty tag leaves a ruin. Both
    // are asserted before the preparation, as the robbery depends on it.
    cBuild* house = AsBuild(make(OBJECT_TYPE_BUILD, "house", "0", vec2{300.0f, 200.0f}));
    cBuild* ruin = AsBuild(make(OBJECT_TYPE_BUILD, "house", "", vec2{700.0f, 200.0f}));
    // The first two marauders share the exact positions of house and ruin, and the third is on the
    // road. Place alone has to lead them to three different states.
    cObject* robber = make(OBJECT_TYPE_MARAUDER, "", "", vec2{300.0f, 200.0f});
    cObject* onRuin = make(OBJECT_TYPE_MARAUDER, "", "", vec2{700.0f, 200.0f});
    cObject* onRoad = make(OBJECT_TYPE_MARAUDER, "", "", vec2{160.0f, 0.0f});
    cBarrier* tree = AsBarrier(make(OBJECT_TYPE_BARRIER, "tree00", "burn", vec2{200.0f, 400.0f}));
    // Here a tag that merely begins with burn must not count, unlike the unit tags, where the
    // beginning is enough.
    cBarrier* other = AsBarrier(make(OBJECT_TYPE_BARRIER, "tree00", "burnt", vec2{300.0f, 400.0f}));
    cBarrier* stone = AsBarrier(make(OBJECT_TYPE_BARRIER, "stone00", "burn", vec2{400.0f, 400.0f}));
    ASSERT_TRUE(house && ruin && tree && other && stone);
    ASSERT_TRUE(house->IsBuilt());
    ASSERT_FALSE(ruin->IsBuilt());
    Level().PrepareLevel();
    EXPECT_EQ(robber->GetState(), UNIT_ROBBING);
    EXPECT_TRUE(house->IsRobbed());
    EXPECT_EQ(onRuin->GetState(), UNIT_HOMELESS) << "a ruin has nothing to rob";
    EXPECT_FALSE(ruin->IsRobbed());
    EXPECT_EQ(onRoad->GetState(), UNIT_STANDING);
    EXPECT_TRUE(tree->IsBurning());
    EXPECT_FALSE(other->IsBurning()) << "the tag must be exactly burn";
    EXPECT_FALSE(stone->IsBurning()) << "a stone cannot burn";
    // One marauder ended up homeless, a state that does count for a worker, so the exclusion must
    // go by who the unit is and not by its state.
    EXPECT_EQ(Level().GetPeopleAtRiskCount(), 0) << "marauders are never people at risk";
}

TEST_F(LevelScreen, AClickOnABurningBonfireLetsItsFeederGo) {
    cBonfire* fire = static_cast<cBonfire*>(Level().CreateObject(OBJECT_TYPE_BONFIRE, 0));
    fire->SetKind("bonfire");
    // The fire starts only once a feeder has arrived, so the message has to come before the call
    // to Work that is asserted to light it.
    fire->OnMessage(OBJECT_MSG_UNIT_ARRIVED, 0);
    ASSERT_EQ(fire->Work(cObject::kTickSeconds), WORK_STARTED);
    Level().EnterPlay();
    Level().OnObjectClick(fire);
    EXPECT_EQ(fire->GetArrived(), 0);
    EXPECT_TRUE(Level().GetJobs().empty()) << "no order follows";
}

TEST_F(LevelScreen, StartingAndFocusingALevel) {
    // Buffer 3 is emptied before the header is written, so the level starts with a header and no
    // objects. That is why the task about people is already met later on.
    m_Middle.GetLevelBuffer(3)->Clear();
    LevelFileHeader header;
    header.m_sLevelName = "603";
    WriteLevelFileHeader(*m_Middle.GetLevelBuffer(3), header);
    WriteStatic("level/level603.lua", "AddTask('TaskPeople', 0) AddTask('TaskHouse', 1) ambient_music = 'music1'");
    // An index outside the list must be refused with false before anything is loaded; the same
    // call succeeds once the index is 3.
    m_Middle.m_iCurrent = 70;
    EXPECT_FALSE(Level().StartLevel()) << "outside the level list";
    m_Middle.m_iCurrent = 3;
    ASSERT_TRUE(Level().StartLevel());
    EXPECT_EQ(Level().GetLevelName(), "603");
    EXPECT_EQ(Level().GetLevelIndex(), 3);
    EXPECT_TRUE(Level().IsWaitingForFirstOrder());
    EXPECT_EQ(Level().GetTasks().size(), 2u);
    // The focus: loading, and every task counted once.
    Level().OnFocus();
    EXPECT_EQ(Level().GetMode(), WIDGET_MODE_LOADING);
    EXPECT_TRUE(Level().IsTaskDone(0)) << "a target-0 task with nothing left";
    EXPECT_FALSE(Level().IsTaskDone(1));
    // A restart counts the same way.
    Level().EnterPlay();
    ASSERT_TRUE(Level().BeginLevel());
    EXPECT_EQ(Level().GetMode(), WIDGET_MODE_LOADING);
    EXPECT_TRUE(Level().IsTaskDone(0));
    Level().OnLostFocus();
    EXPECT_EQ(Level().GetMode(), WIDGET_MODE_NONE);
    EXPECT_EQ(Level().GetObjectCount(), 0u);
}

TEST_F(LevelScreen, SavingWritesTheLevelBackIntoItsBuffer) {
    m_Middle.m_iCurrent = 2;
    LevelFileHeader header;
    header.m_sLevelName = "602";
    WriteLevelFileHeader(*m_Middle.GetLevelBuffer(2), header);
    ASSERT_TRUE(Level().StartLevel());
    cObject* node = Level().CreateObject(OBJECT_TYPE_NODE, 0);
    node->SetName("added");
    Level().SaveCurrentLevel();
    // The second start reads the level from its buffer again. Finding exactly one node shows that
    // the save reached the buffer and that the live node was dropped, as otherwise there would be
    // two or none.
    ASSERT_TRUE(Level().StartLevel());
    EXPECT_EQ(Level().FindObjectsByName("added", -1).size(), 1u);
}

TEST_F(LevelScreen, TheScreenFactoryMakesTheLevelScreenOnce) {
    // The fixture's screen holds the global pointer, so it must go before the factory makes
    // another one.
    m_pLevel.reset();
    ASSERT_EQ(GetMagicWidget(), nullptr);
    RegisterScreensLayer();
    std::unique_ptr<qim::cWidget> made(GetScreenFactory()->CreateScreen(ScreenKind::Level));
    ASSERT_NE(made, nullptr) << "the program's screens layer makes it";
    EXPECT_EQ(made->GetName(), "level");
    EXPECT_EQ(GetMagicWidget(), made.get());
    EXPECT_EQ(GetLevelRules(), GetMagicWidget());
    // The screen made here is destroyed before the factories and portraits are unset. These are
    // globals as well and would otherwise stay registered for the tests that follow.
    made.reset();
    SetScreenFactory(nullptr);
    SetGameCtrlFactory(nullptr);
    SetTalkPortraits(nullptr);
    EXPECT_EQ(GetMagicWidget(), nullptr);
    // The fixture gets a level screen back in place of the one given up at the top, before its own
    // teardown runs.
    m_pLevel.reset(new rules_test::cTestLevelScreen());
}

} // namespace
