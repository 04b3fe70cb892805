// The level screen's share of the machines, the lift and the train: the
// preparation that links machines by name, gives lifts their wheel and
// trains their track; lift orders handed out by the job dispatcher; and a
// closed tap clearing the dirty water it fed.

#include <gtest/gtest.h>

#include <string>

#include "engine/text_dictionary.h"
#include "objects/buildings/generator.h"
#include "objects/effects/dirty_water.h"
#include "objects/vehicles/lift.h"
#include "objects/vehicles/train.h"
#include "scene/decor.h"
#include "tests/rules/rules_fixture.h"

namespace {

using qim::vec2;
using rules_test::cRulesFixture;

// Loads small levels written as text and checks the ties the level screen makes between their
// objects, then how orders and play events act on them. The first three tests share this text, in
// which the ties rest on names, such as the hive of one generator and two barriers. First() picks
// objects out by type, so the text holds just one object of each type it is asked for. The lift
// and tap tests call EnterPlay between the load and the order or event they send.
const char* const kLevel = R"(level "610"
scene level
layer 1
dirty_water id=20 at=600,300 name="tap1water" kind="mud" data=1111
dirty_water id=21 at=650,300 name="other" kind="mud" data=1111
layer 3
decor id=2 at=40,300 name="lift_end" kind="simple=none"
layer 5
barrier id=3 at=300,200 name="hive" kind="swarm0"
barrier id=4 at=400,200 name="hive" kind="swarm0"
generator id=5 at=200,200 name="hive" kind="generator"
transformator id=6 at=500,200 name="grid" kind="transformator"
lighthouse id=7 at=520,260 name="grid" kind="lighthouse"
node id=8 at=40,200 name="lift_base"
node id=9 at=600,100 name="lift_target"
liftbase id=10 at=40,200 kind="liftbase" tag="0"
train id=11 at=100,500 kind="train" tag="lg" data=5
layer 6
tap id=12 at=700,100 name="tap1" kind="gas"
lift id=13 at=40,200 kind="lift"
)";

class LevelPlaces : public cRulesFixture {
protected:
    // Searches every layer, as -1 names none in particular. Null means either that nothing was
    // found or that the object is not a T, so a test asserts the result before it calls through
    // it.
    template <class T>
    T* First(int32_t type) {
        const ObjectList found = Level().FindObjectsByType(type, -1);
        return found.empty() ? nullptr : dynamic_cast<T*>(found.front());
    }
};

TEST_F(LevelPlaces, ThePreparationLinksMachinesWheelsAndTracks) {
    ASSERT_TRUE(LoadLevelText(kLevel, 10));
    cGenerator* generator = First<cGenerator>(OBJECT_TYPE_GENERATOR);
    ASSERT_NE(generator, nullptr);
    // The two barriers named hive make 2; the generator bears the same name but must not count
    // itself. In the same way the transformator of the grid is left with the lighthouse alone.
    EXPECT_EQ(generator->GetLinked().size(), 2u);
    cTransformator* machine = First<cTransformator>(OBJECT_TYPE_TRANSFORMATOR);
    ASSERT_NE(machine, nullptr);
    ASSERT_EQ(machine->GetLinked().size(), 1u);
    EXPECT_EQ(machine->GetLinked().front()->GetType(), OBJECT_TYPE_LIGHTHOUSE);
    cLift* lift = First<cLift>(OBJECT_TYPE_LIFT);
    ASSERT_NE(lift, nullptr);
    // The level's one decor is lift_end, so looking it up by type is enough to identify the wheel.
    EXPECT_EQ(lift->GetWheel(), First<cDecor>(OBJECT_TYPE_DECOR));
    cTrain* train = First<cTrain>(OBJECT_TYPE_TRAIN);
    ASSERT_NE(train, nullptr);
    EXPECT_LT(train->GetTrackStart().x, 0.0f);
    EXPECT_NEAR(train->GetTrackEnd().y, 0.0f, 0.01f);
    EXPECT_EQ(FindFirstTrain(&Level()), train);
}

TEST_F(LevelPlaces, TheDispatcherHandsALiftOrderToAFreeLift) {
    ASSERT_TRUE(LoadLevelText(kLevel, 10));
    Level().EnterPlay();
    cLift* lift = First<cLift>(OBJECT_TYPE_LIFT);
    ASSERT_NE(lift, nullptr);
    cGameObject* base = First<cGameObject>(OBJECT_TYPE_LIFTBASE);
    lift->SetHome(base);
    ASSERT_TRUE(lift->CanTakeOrder());
    // The person stands at 600,100, the same point as the node lift_target, and its need names the
    // type of unit the job asks for.
    rules_test::cStandInTarget* person = Make<rules_test::cStandInTarget>(vec2{600.0f, 100.0f}, OBJECT_TYPE_PERSON);
    person->m_iNeed = OBJECT_TYPE_LIFT;
    ASSERT_TRUE(Level().QueueJob(person, 0, OBJECT_TYPE_LIFT));
    Level().ProcessJobs();
    // A job stays in the list once it is handed out. Job and lift then point at each other, and
    // the lift is already going out although no tick has run.
    ASSERT_EQ(Level().GetJobs().size(), 1u);
    EXPECT_EQ(Level().GetJobs().front()->m_pUnit, lift);
    EXPECT_EQ(lift->GetState(), UNIT_GOING_OUT);
    EXPECT_EQ(lift->GetJob(), Level().GetJobs().front());
}

TEST_F(LevelPlaces, AClosedTapOn610ClearsTheWaterNamedForIt) {
    ASSERT_TRUE(LoadLevelText(kLevel, 10));
    Level().EnterPlay();
    cTap* tap = First<cTap>(OBJECT_TYPE_TAP);
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(Level().GetDirtyWaterCount(), 2);
    // The event carries only the tap's id. Its name, tap1, with water added gives tap1water, so
    // the water called other must keep a fade speed of 0.
    Level().OnPlayEvent(SCENE_EVENT_TAP_DONE, tap->GetId());
    for (cObject* object : Level().FindObjectsByType(OBJECT_TYPE_DIRTY_WATER, -1)) {
        const cDirtyWater* water = dynamic_cast<cDirtyWater*>(object);
        ASSERT_NE(water, nullptr);
        EXPECT_EQ(water->GetFadeSpeed(), water->GetName() == "tap1water" ? -1.0f : 0.0f) << water->GetName();
    }
    // The fade needs ticks to take effect. Forty must be enough to bring the count from 2 to 1,
    // and the untouched water must still be counted.
    for (int i = 0; i < 40; ++i)
        Tick();
    EXPECT_EQ(Level().GetDirtyWaterCount(), 1);
}

// On the evacuation levels the station names what the train waits for: the
// gas of the source person's datum, against the stock.
TEST_F(LevelPlaces, TheStationOfAnEvacuationLevelNamesTheGasTheTrainNeeds) {
    ASSERT_TRUE(LoadLevelText(R"(level "628"
scene level
layer 5
terminal id=1 at=600,300 kind="railstation" tag="0"
person id=2 at=100,300 name="source_person" tag="5" data=30
)",
                              28));
    cTerminal* station = First<cTerminal>(OBJECT_TYPE_TERMINAL);
    ASSERT_NE(station, nullptr);
    ResourceAmounts gas;
    gas.Set(RESOURCE_GAS, 30);
    EXPECT_EQ(Level().GetResourcesForTrain().Get(RESOURCE_GAS), 30);
    EXPECT_EQ(station->GetHintText(),
              qim::GetLocalizedText("ResForTrain") + " " + gas.ToPriceText(Level().GetResources()));
    // Without this check the comparison of the hint could pass on a price text that looks the same
    // with and without the 30 gas.
    EXPECT_NE(gas.ToPriceText(Level().GetResources()), ResourceAmounts().ToPriceText(Level().GetResources()));
}

} // namespace
