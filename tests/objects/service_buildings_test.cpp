// Service buildings: what each class is, how it starts and what its first
// repair costs, the units it houses and their icons, the worker base's
// blink, the den's raids, and the docking points of the vehicle bases.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/text_dictionary.h"
#include "objects/level_objects.h"
#include "objects/units/marauder.h"
#include "scene/node.h"
#include "tests/objects/level_object_fixture.h"

namespace {

using qim::vec2;

// Creates the service buildings through the level's factory and checks their starting state,
// prices, messages and the units that belong to them. Create sets up a building much as a level
// file would, and tests that need movement or raids then call Prepare and run the level tick by
// tick. A road of eight points is laid first, so that units can travel between a building and its
// targets. Results are read from the building itself, from the events posted to the level and from
// the fixture's record of rules and unlocked achievements.
class ServiceBuildings : public units_test::cLevelObjectFixture {
protected:
    void SetUp() override {
        MakeObjectSprites();
        MakeRoad(Line(8));
    }
    // The kind goes in last, after the position and the tag, so a class that settles its level,
    // price and pictures from the kind finds the other values in place.
    cBase* Create(int type, const std::string& kind, const std::string& tag = "") {
        cObject* object = CreateLevelObject(type, &Level());
        Level().AddObject(object, 0);
        object->SetPosition(vec2{120.0f, 40.0f});
        object->SetTag(tag);
        object->SetKind(kind);
        return AsBase(object);
    }
};

// A marauder that the den can send.
class cTestRaider : public cMarauder {
public:
    using cMarauder::cMarauder;
    // Records the target and accepts the order without moving, so the raider stays inside the den
    // and the test sees only the den's choice and timing.
    bool GoRob(cBuild* building) override {
        m_pTarget = building;
        return true;
    }
    cBuild* m_pTarget = nullptr;
};

TEST_F(ServiceBuildings, EachClassStartsAndChargesAsItsKindSays) {
    // The stored kind can differ from the one given: "harbour" becomes "seaport" and "x" becomes
    // the class's own kind, while a hospital keeps "small" or an empty kind. Level -1 means that
    // the building still needs its first repair, and 0 that it stands from the start.
    const struct {
        int type;
        const char* kind;
        const char* stored;
        int level;
        int wood, money;
        const char* key;
    } rows[] = {
        {OBJECT_TYPE_WORKER_BASE, "small", "small", 0, 0, 0, ""},
        {OBJECT_TYPE_FIRE_STATION, "", "", -1, 60, 0, "firestation"},
        {OBJECT_TYPE_HOSPITAL, "small", "small", 0, 100, 0, "hospital"},
        {OBJECT_TYPE_HOSPITAL, "", "", -1, 100, 0, "hospital"},
        {OBJECT_TYPE_SEAPORT, "harbour", "seaport", -1, 80, 0, "seaport"},
        {OBJECT_TYPE_DEN, "", "", 0, 0, 0, ""},
        {OBJECT_TYPE_POLICE_STATION, "", "", -1, 80, 0, "police"},
        {OBJECT_TYPE_FINISH_BASE, "", "", 0, 0, 0, ""},
        {OBJECT_TYPE_GARAGE, "x", "garage", -1, 80, 0, "garage"},
        {OBJECT_TYPE_LIFTBASE, "liftbase", "liftbase", -1, 80, 0, "liftbase"},
        {OBJECT_TYPE_KENNEL, "x", "kennel", -1, 80, 0, "kennel"},
        {OBJECT_TYPE_CRANE_BASE, "x", "cranebase", -1, 80, 0, "cranebase"},
        {OBJECT_TYPE_AIRPORT, "radar", "radar", -1, 150, 150, "radar_station"},
        {OBJECT_TYPE_AIRPORT, "", "", -1, 80, 0, "airport_base"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        cBase* base = Create(row.type, row.kind);
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(base->GetType(), row.type);
        // Each class must answer to its own type and to the whole chain of its bases, since
        // searches by a base type rely on it.
        for (int type : std::initializer_list<int>{row.type, OBJECT_TYPE_SERVICE_BASE, OBJECT_TYPE_BUILD,
                                                   OBJECT_TYPE_GAME_OBJECT, OBJECT_TYPE_OBJECT})
            EXPECT_TRUE(base->IsKindOf(type)) << type;
        EXPECT_EQ(base->GetKind(), row.stored);
        EXPECT_EQ(base->GetLevelNumber(), row.level);
        EXPECT_EQ(base->GetMaximumLevel(), 0);
        EXPECT_EQ(base->GetNameKey(), row.key);
        // Only an unrepaired building has a first repair to pay for, so the price columns of the
        // rows at level 0 are not compared.
        if (row.level < 0) {
            EXPECT_EQ(base->GetPrice().Get(RESOURCE_WOOD), row.wood);
            EXPECT_EQ(base->GetPrice().Get(RESOURCE_MONEY), row.money);
            EXPECT_FLOAT_EQ(base->GetWorkTime(), 7.0f);
        }
        EXPECT_FALSE(base->IsReadyForOrderA()) << "never robbed";
    }
    // The shared base type and a unit type are refused with null, so a caller must check the
    // result before using it.
    EXPECT_EQ(CreateLevelObject(OBJECT_TYPE_SERVICE_BASE, &Level()), nullptr);
    EXPECT_EQ(CreateLevelObject(OBJECT_TYPE_MAN, &Level()), nullptr);
}

TEST_F(ServiceBuildings, AFireStationIsRepairedOnceAndThenNeitherClickedNorHinted) {
    qim::SetLocaleString("firestation", "<station>");
    qim::SetLocaleString("Price", "<price>");
    cBase* station = Create(OBJECT_TYPE_FIRE_STATION, "");
    Prepare();
    // A reverse search limited to position 0 tests whether the hint begins with this text; the
    // price after it is left open.
    EXPECT_EQ(station->GetHintText().rfind("<station>\n<price>: ", 0), 0u);
    EXPECT_NE(station->HitTest(station->GetPosition()), 0);
    int ticks = 0;
    while (station->Work(cObject::kTickSeconds) != WORK_IDLE && ticks < 1000)
        ++ticks;
    // The repair takes 7 seconds at 30 ticks a second, which is 210 ticks. The limit of 1000 keeps
    // a repair that never ends from hanging the test.
    EXPECT_NEAR(ticks, 210, 1);
    EXPECT_TRUE(station->IsBuilt());
    EXPECT_EQ(station->GetHintText(), "");
    EXPECT_EQ(station->HitTest(station->GetPosition()), 0);
    EXPECT_EQ(station->GetActionStatus(), ACTION_POSSIBLE);
    // Crumbled by a tremble, it is mended for nothing.
    station->OnShakeProgress(1.0f);
    EXPECT_FALSE(station->IsBuilt());
    // The price was spent on the first repair, so the building can fall back to unbuilt without
    // asking for resources again.
    EXPECT_TRUE(station->GetPrice().IsEmpty());
}

TEST_F(ServiceBuildings, TheWorkerBaseHousesItsWorkersSendsThemOutAndBlinksAtTheStart) {
    cBase* base = Create(OBJECT_TYPE_WORKER_BASE, "");
    units_test::cTestTarget* target = MakeTarget(vec2{240.0f, 0.0f}, OBJECT_TYPE_BUILD, "", 1.0f);
    Prepare();
    cWorker* a = MakeWorkerAt(base);
    cWorker* b = MakeWorkerAt(base);
    EXPECT_EQ(base->GetUnitCount(), 2);
    EXPECT_TRUE(base->IsBlinking());
    const qim::sRectF first = base->GetUnitIconRect(0);
    const qim::sRectF second = base->GetUnitIconRect(1);
    EXPECT_FLOAT_EQ(first.width, 8.0f) << "half an icon wide";
    EXPECT_FLOAT_EQ(second.x - first.x, 8.0f);
    // With the base at x 120 and two icons of 8 units, the first starts at 112 and the second at
    // 120 and ends at 128: (112 + 120 + 8) / 2 = 120.
    EXPECT_FLOAT_EQ((first.x + second.x + second.width) / 2.0f, base->GetPosition().x) << "centred on the base";
    // There is no third unit, so its rectangle is empty rather than a place beside the others.
    EXPECT_FLOAT_EQ(base->GetUnitIconRect(2).width, 0.0f);

    // Eight pulses over 4 pi seconds, then unlit.
    float brightest = 0.0f;
    const int blink = TicksUntil([&] {
        brightest = std::max(brightest, base->GetHighlight());
        return base->GetBlinkTimer() <= 0.0f;
    });
    // 4 pi seconds are about 12.57, and at 30 ticks a second that makes 377 ticks. The peak is
    // gathered along the way, because the light has faded again by the time the timer runs out.
    EXPECT_NEAR(blink, 377, 1);
    EXPECT_GT(brightest, 0.99f);
    Tick();
    EXPECT_FLOAT_EQ(base->GetHighlight(), 0.0f);

    Order(a, target);
    // The count covers only the units inside, so it drops as soon as the order is given and rises
    // again when the worker is home.
    EXPECT_EQ(base->GetUnitCount(), 1);
    ASSERT_GT(TicksUntil([&] { return a->GetState() == UNIT_AT_HOME; }), 0);
    EXPECT_EQ(base->GetUnitCount(), 2);
    EXPECT_EQ(b->GetState(), UNIT_AT_HOME);
}

TEST_F(ServiceBuildings, TheDenSendsAMarauderInsideItToRobEveryDataSeconds) {
    cBase* den = nullptr;
    {
        cObject* object = CreateLevelObject(OBJECT_TYPE_DEN, &Level());
        Level().AddObject(object, 0);
        object->SetPosition(vec2{0.0f, 0.0f});
        // The data value is the pause between raids in seconds: 20 seconds are the 600 ticks
        // expected below. Create has no parameter for it, so the den is set up by hand, with the
        // kind again last.
        object->SetData(20);
        object->SetKind("");
        den = AsBase(object);
    }
    cBuild* house = MakeObject<cBuild>(vec2{240.0f, 40.0f}, "house", "0");
    Prepare();
    cTestRaider* marauder = Make<cTestRaider>(den->GetPosition());
    marauder->SetKind("marauder");
    marauder->AddAnimation("idle", "worker_wait0");
    marauder->StartAnimation("idle", ANIMATION_LOOP);
    // 700 ticks are longer than one pause of 600, so a den that raided without a marauder inside
    // would have picked a target by now.
    for (int i = 0; i < 700; ++i)
        Tick();
    EXPECT_EQ(marauder->m_pTarget, nullptr) << "nobody inside";
    marauder->SetHome(den);
    marauder->SetState(UNIT_AT_HOME);
    // A full 600 ticks are needed from here; had the clock run during the empty time, the raid
    // would come much earlier.
    EXPECT_NEAR(TicksUntil([&] { return marauder->m_pTarget != nullptr; }), 600, 2)
        << "its clock stood while nobody was inside";
    EXPECT_EQ(marauder->m_pTarget, house);
    EXPECT_EQ(den->HitTest(den->GetPosition()), 0);
}

TEST_F(ServiceBuildings, AVehicleDocksAtTheNodeOfItsNameAndTheRepairsTellTheLevel) {
    cBase* garage = Create(OBJECT_TYPE_GARAGE, "");
    cNode* left = Make<cNode>(vec2{80.0f, 40.0f});
    cNode* right = Make<cNode>(vec2{160.0f, 40.0f});
    right->SetName("car2");
    garage->AttachChild(left);
    garage->AttachChild(right);
    units_test::cTestTarget car(&Level(), OBJECT_TYPE_OFFROAD);
    car.SetName("car2");
    // Seen from x 0 the node at 80 is nearer, so the answer 160 can come only from the node that
    // shares the vehicle's name.
    EXPECT_FLOAT_EQ(garage->GetEntryPoint(vec2{0.0f, 40.0f}, &car).x, 160.0f);
    // It has the same name as the car but is no vehicle, so the name must be ignored and the
    // nearest node chosen.
    units_test::cTestTarget walker(&Level(), OBJECT_TYPE_WORKER);
    walker.SetName("car2");
    EXPECT_FLOAT_EQ(garage->GetEntryPoint(vec2{0.0f, 40.0f}, &walker).x, 80.0f) << "the nearest node";

    // The level's name is set before the radar is repaired, because the achievement checked below
    // is built from it: "669" gives "achieve_669".
    Level().SetName("669");
    cBase* radar = Create(OBJECT_TYPE_AIRPORT, "radar");
    radar->OnMessage(OBJECT_MSG_WORK_DONE, 0);
    garage->OnMessage(OBJECT_MSG_WORK_DONE, 0);
    const std::vector<intptr_t> recounts = Level().Posted(SCENE_EVENT_RECOUNT_TASKS);
    // Each type is searched for in the list instead of comparing the whole list, so the order of
    // the recounts and any further ones do not matter.
    EXPECT_NE(std::find(recounts.begin(), recounts.end(), OBJECT_TYPE_AIRPORT), recounts.end());
    EXPECT_NE(std::find(recounts.begin(), recounts.end(), OBJECT_TYPE_GARAGE), recounts.end());
    EXPECT_TRUE(m_Rules.m_bRadarRepaired);
    EXPECT_NE(std::find(m_Middle.m_vUnlocked.begin(), m_Middle.m_vUnlocked.end(), "achieve_669"),
              m_Middle.m_vUnlocked.end());
}

} // namespace
