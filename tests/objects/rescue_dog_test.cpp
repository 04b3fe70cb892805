// The rescue dog: a knotted dog freed at once, the water found only in the
// level's first crowd, the search of a ruin (the empty-ruin icon, the bark),
// and a swimmer brought to the shore point.

#include <gtest/gtest.h>

#include <algorithm>

#include "objects/buildings/goaf.h"
#include "objects/units/crowd.h"
#include "objects/units/rescue_dog.h"
#include "scene/node.h"
#include "tests/objects/vehicle_fixture.h"

namespace {

using qim::vec2;
using units_test::cTestHome;
using units_test::cTestMan;
using units_test::cTestTarget;

// A crowd polygon: a rectangle that holds the water when its data says so.
class cTestCrowd : public cCrowd {
public:
    cTestCrowd(cBaseWidget* owner, const qim::sRectF& area) : cCrowd(owner), m_Area(area) {}
    bool IsInsideCrowdArea(const vec2& p) override {
        return p.x >= m_Area.x && p.x < m_Area.x + m_Area.width && p.y >= m_Area.y && p.y < m_Area.y + m_Area.height;
    }
    qim::sRectF m_Area;
};

// A ruin that was or was not found empty.
class cTestRuin : public cGoaf {
public:
    using cGoaf::cGoaf;
    bool IsFoundEmpty() const override { return m_bFoundEmpty; }
    bool m_bFoundEmpty = false;
};

class RescueDogTest : public units_test::cVehicleFixture {
protected:
    void SetUp() override {
        MakeVehicleSprites();
        MakeRoad(Line(12));
        m_pKennel = MakeHome(vec2{0.0f, 0.0f}, OBJECT_TYPE_KENNEL);
    }
    cRescueDog* MakeDog(const std::string& tag = "") { return MakeParked<cRescueDog>(m_pKennel, "dog", tag); }
    cTestCrowd* MakeCrowd(int data, const qim::sRectF& area) {
        cTestCrowd* crowd = Make<cTestCrowd>(vec2{0.0f, 0.0f}, area);
        crowd->SetData(data);
        return crowd;
    }
    cTestHome* m_pKennel = nullptr;
};

TEST_F(RescueDogTest, AKnottedDogIsFreedInASecond) {
    EXPECT_FLOAT_EQ(10.0f, MakeDog()->GetWorkTime());
    EXPECT_FLOAT_EQ(1.0f, MakeDog("knotted")->GetWorkTime());
    EXPECT_FLOAT_EQ(180.0f, MakeDog()->GetSpeed());
}

TEST_F(RescueDogTest, SwimsOnlyInTheWaterOfTheLevelsFirstCrowd) {
    const qim::sRectF pond{200.0f, -20.0f, 120.0f, 40.0f};
    {
        cRescueDog* dog = MakeDog();
        cTestCrowd* water = MakeCrowd(cRescueDog::kWaterData, pond);
        dog->SetPosition(vec2{40.0f, 0.0f});
        Tick();
        EXPECT_EQ(water, dog->GetWater());
        EXPECT_FALSE(dog->IsSwimming());
        dog->SetPosition(vec2{240.0f, 0.0f});
        Tick();
        EXPECT_TRUE(dog->IsSwimming());
        EXPECT_TRUE(dog->IsBobbing());
        EXPECT_FLOAT_EQ(50.0f, dog->GetSpeed());
        dog->SetPosition(vec2{400.0f, 0.0f});
        Tick();
        EXPECT_FALSE(dog->IsSwimming());
        EXPECT_FALSE(dog->IsBobbing());
    }
}

TEST_F(RescueDogTest, AFirstCrowdThatIsNoWaterGivesNoWaterAtAll) {
    MakeCrowd(7, qim::sRectF{0.0f, 0.0f, 1.0f, 1.0f});
    MakeCrowd(cRescueDog::kWaterData, qim::sRectF{200.0f, -20.0f, 120.0f, 40.0f});
    cRescueDog* dog = MakeDog();
    dog->SetPosition(vec2{240.0f, 0.0f});
    for (int i = 0; i < 5; ++i)
        Tick();
    EXPECT_EQ(nullptr, dog->GetWater());
    EXPECT_FALSE(dog->IsSwimming());
}

TEST_F(RescueDogTest, AnEmptyRuinShowsTheIconForThreeSecondsAFullOneMakesItBark) {
    for (bool empty : {true, false}) {
        cRescueDog* dog = MakeDog();
        cTestRuin* ruin = Make<cTestRuin>(vec2{320.0f, 0.0f});
        ruin->SetWorkTime(1.0f);
        ruin->m_bFoundEmpty = empty;
        Prepare();
        Order(dog, ruin);
        ASSERT_GT(TicksUntil([&] { return dog->GetState() == UNIT_WORKING; }), 0) << empty;
        Tick();
        // Inside the ruin while it searches.
        EXPECT_FALSE(dog->IsVisible()) << empty;
        MissingSounds();
        ASSERT_GT(TicksUntil([&] { return dog->GetState() == UNIT_WAITING; }), 0) << empty;
        EXPECT_TRUE(dog->IsVisible()) << empty;
        const std::vector<std::string> sounds = MissingSounds();
        const bool barked = std::find(sounds.begin(), sounds.end(), "dog_happily_barking") != sounds.end();
        EXPECT_EQ(!empty, barked) << empty;
        EXPECT_FLOAT_EQ(empty ? 3.0f : 0.0f, dog->GetIconTimer()) << empty;
        if (empty) {
            const int shown = TicksUntil([&] { return dog->GetIconTimer() < 0.1f; });
            EXPECT_NEAR(87, shown, 2);
        }
    }
}

TEST_F(RescueDogTest, ASwimmerIsTakenAtOnceAndBroughtToTheShorePoint) {
    cTestHome* house = MakeHome(vec2{40.0f, 0.0f});
    cRescueDog* dog = MakeDog();
    cTestMan* swimmer = MakeWaitingPerson(vec2{320.0f, 0.0f}, "rescuedogwater", 8.0f);
    cNode* shore = Make<cNode>(vec2{160.0f, 0.0f});
    shore->SetName("rescuedogwater");
    Prepare();
    Order(dog, swimmer);
    ASSERT_GT(TicksUntil([&] { return dog->GetState() == UNIT_WORKING; }), 0);
    const int taken = TicksUntil([&] { return dog->GetCarriedPerson() != nullptr; }, 10);
    EXPECT_GT(taken, 0);
    EXPECT_LE(taken, 2);
    EXPECT_EQ(UNIT_SINKING_AWAIT_RESCUE_DOG, swimmer->GetState());
    EXPECT_EQ(UNIT_GOING_OUT, dog->GetState());
    EXPECT_EQ(nullptr, dog->GetJob());
    EXPECT_EQ("swim", dog->GetAnimationBase());
    Level().m_vPosted.clear();
    ASSERT_GT(TicksUntil([&] { return dog->GetState() != UNIT_GOING_OUT; }), 0);
    EXPECT_EQ(UNIT_WAITING, dog->GetState());
    EXPECT_EQ(nullptr, dog->GetCarriedPerson());
    EXPECT_EQ("", swimmer->GetTag());
    EXPECT_EQ(house, swimmer->GetHome());
    // Put down at the shore point; it may have taken its first step home.
    EXPECT_NEAR(160.0f, swimmer->GetPosition().x, 4.0f);
    EXPECT_EQ(std::vector<intptr_t>{OBJECT_TYPE_MAN}, Level().Posted(SCENE_EVENT_RECOUNT_TASKS));
}

// The dog swims the swimmer back across a pond to a shore point beyond it:
// where the dog leaves the water the person is set down and walks home,
// upright and no longer drawn bobbing, while the dog runs on to the shore
// point.
TEST_F(RescueDogTest, ASwimmerBroughtOutOfTheWaterWalksAshoreAsAWalker) {
    cTestHome* house = MakeHome(vec2{40.0f, 0.0f});
    MakeCrowd(cRescueDog::kWaterData, qim::sRectF{240.0f, -20.0f, 200.0f, 40.0f});
    cRescueDog* dog = MakeDog();
    cTestMan* swimmer = MakeWaitingPerson(vec2{320.0f, 0.0f}, "rescuedogwater", 8.0f);
    cNode* shore = Make<cNode>(vec2{160.0f, 0.0f});
    shore->SetName("rescuedogwater");
    Prepare();
    Order(dog, swimmer);
    ASSERT_GT(TicksUntil([&] { return dog->GetCarriedPerson() != nullptr; }), 0);
    ASSERT_TRUE(swimmer->IsBobbing());
    // Carried while the dog swims, bobbing with the waves.
    ASSERT_GT(TicksUntil([&] { return dog->GetCarriedPerson() == nullptr; }), 0);
    EXPECT_LT(dog->GetPosition().x, 240.0f);
    EXPECT_GT(dog->GetPosition().x, 200.0f) << "set down where the water ends, not at the shore point";
    EXPECT_FALSE(dog->IsSwimming());
    EXPECT_EQ("", swimmer->GetTag());
    EXPECT_EQ(house, swimmer->GetHome());
    EXPECT_NE(UNIT_SINKING_AWAIT_RESCUE_DOG, swimmer->GetState());
    EXPECT_FALSE(swimmer->IsBobbing());
    EXPECT_FLOAT_EQ(0.0f, swimmer->GetAngle());
    EXPECT_FLOAT_EQ(0.0f, swimmer->GetDrawOffset().x);
    EXPECT_FLOAT_EQ(0.0f, swimmer->GetDrawOffset().y);
    // It walks home by itself from there; the dog runs on to the shore
    // point and waits there.
    const float landed = swimmer->GetPosition().x;
    for (int i = 0; i < 10; ++i)
        Tick();
    EXPECT_LT(swimmer->GetPosition().x, landed);
    EXPECT_FALSE(swimmer->IsBobbing());
    ASSERT_GT(TicksUntil([&] { return dog->GetState() != UNIT_GOING_OUT; }), 0);
    EXPECT_EQ(UNIT_WAITING, dog->GetState());
    EXPECT_NEAR(160.0f, dog->GetPosition().x, 4.0f);
}

} // namespace
