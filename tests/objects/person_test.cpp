// The people to rescue: their four looks, the walk home once served, the
// waiting spots of the homeless, and the rules of the roof levels and the
// boarding levels.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "scene/node.h"
#include "tests/objects/people_fixture.h"

namespace {

using qim::vec2;

// Puts people straight into a state, then lets ticks and the work of a serving unit carry them on
// to a base, a waiting spot, a roof or a vehicle. Where a person goes depends on what the level
// holds, so bases and spots are placed before Prepare, and the level's name, which switches on
// special rules, is set before the person is made. Names and tags are part of the result: a person
// takes over the name of its spot, and the tag tells what has become of it.
class People : public units_test::cPeopleFixture {
protected:
    void SetUp() override {
        MakePeopleSprites();
        MakeRoad(Line(12));
    }
    cPerson* MakePerson(const vec2& at, int state, const std::string& tag = "", const std::string& name = "",
                        int data = 0) {
        cPerson* person = MakeObject<cPerson>(at, "man", tag, name, data);
        // Entered last, when tag, name and data are already in place.
        person->SetState(state);
        return person;
    }
    // The unit's work, as the serving unit gives it each tick, until done.
    void Serve(cGameObject* target) {
        // Stops at 1000 ticks, about 33 seconds, without reporting it. Unlike a loop that ticks
        // first and tests afterwards, this one runs no tick after the work is done.
        for (int i = 0; i < 1000 && target->Work(cObject::kTickSeconds) != WORK_IDLE; ++i)
            Tick();
    }
    cNode* MakeSpot(const vec2& at, const std::string& name) {
        cNode* node = Make<cNode>(at);
        node->SetName(name);
        return node;
    }
};

TEST_F(People, FourLooksByOneDrawTheWomenCheeringWithTheirOwnVoice) {
    std::map<std::string, int> looks;
    const int n = 2000;
    for (int i = 0; i < n; ++i) {
        cPerson person(&Level());
        person.SetKind("man");
        const std::string picture = person.GetAnimationName();
        // Cuts the picture's name down to its look: wman1_idle0 gives wman1.
        const std::string look = picture.substr(0, picture.find("_idle0"));
        ++looks[look];
        EXPECT_EQ(person.HasFemaleVoice(), look == "wman" || look == "wman1") << look;
    }
    const struct {
        const char* look;
        double share;
    } rows[] = {{"man", 0.2}, {"man1", 0.3}, {"wman", 0.2}, {"wman1", 0.3}};
    // With 2000 draws, a share of 0.3 has a standard deviation of about 0.01, so 0.04 leaves about
    // four of them and a chance failure is very rare.
    for (const auto& row : rows)
        EXPECT_NEAR(looks[row.look] / double(n), row.share, 0.04) << row.look;
    // Looking up the rows above adds any look that was never drawn, so this check is there to
    // catch a fifth one.
    EXPECT_EQ(looks.size(), 4u);
}

TEST_F(People, ACuredSickPersonWalksToTheNearestBaseAndIsSavedThereWithoutCountingAsItsUnit) {
    // 120 units from the person, against 200 to the other base.
    cWorkerBase* near = MakeBase(vec2{120.0f, 0.0f});
    MakeBase(vec2{440.0f, 0.0f});
    cPerson* person = MakePerson(vec2{240.0f, 0.0f}, UNIT_ILL, "sick");
    Prepare();
    EXPECT_EQ(person->GetNeededUnitType(), OBJECT_TYPE_MEDIC);
    EXPECT_FALSE(person->IsOnDuty());
    EXPECT_FLOAT_EQ(person->GetSpeed(), 170.0f);
    m_Rules.m_Active[LEVEL_BONUS_FAST_UNITS] = true;
    EXPECT_FLOAT_EQ(person->GetSpeed(), 272.0f);
    // Switched off again, because the walk below is timed at 170 and not at 272, which is 170
    // times 1.6.
    m_Rules.m_Active.clear();
    const int units = near->GetUnitCount();
    Serve(person);
    EXPECT_EQ(person->GetState(), UNIT_RETURNING);
    EXPECT_EQ(person->GetHome(), near);
    EXPECT_EQ(person->GetTag(), "healthy");
    const float length = person->GetPath().GetKeyTime(person->GetPath().KeyCount() - 1);
    const int ticks = TicksUntil([&] { return person->GetState() == UNIT_AT_HOME; });
    // A path of 120 units, for example, would take about 0.7 seconds, or 21 ticks.
    EXPECT_NEAR(ticks, length / 170.0f * 30.0f, 2.0f);
    EXPECT_EQ(near->GetUnitCount(), units) << "a person is no unit of the base";
    EXPECT_TRUE(person->IsOnDuty()) << "saved";
}

TEST_F(People, HomelessPeopleTakeTheFirstFreeWaitingSpotsInTurn) {
    MakeSpot(vec2{200.0f, 0.0f}, "node_person0");
    MakeSpot(vec2{320.0f, 0.0f}, "node_person1");
    cPerson* first = MakePerson(vec2{40.0f, 0.0f}, UNIT_HOMELESS);
    cPerson* second = MakePerson(vec2{80.0f, 0.0f}, UNIT_HOMELESS);
    cPerson* third = MakePerson(vec2{120.0f, 0.0f}, UNIT_HOMELESS);
    Prepare();
    EXPECT_TRUE(first->GoHome());
    // The person takes the spot's name, and the next one to ask moves on to the next number.
    EXPECT_EQ(first->GetName(), "node_person0");
    EXPECT_EQ(first->GetState(), UNIT_GOING_OUT);
    EXPECT_TRUE(second->GoHome());
    EXPECT_EQ(second->GetName(), "node_person1");
    EXPECT_FALSE(third->GoHome()) << "no spot left and no base";
    EXPECT_EQ(third->GetState(), UNIT_HOMELESS);
    EXPECT_EQ(third->GetName(), "");
    // Arrived, it waits there and then tries again.
    ASSERT_GT(TicksUntil([&] { return first->GetState() == UNIT_WAITING; }), 0);
    // Within one tick's walk of the spot, 170 / 30 or about 5.7 units.
    EXPECT_NEAR(first->GetPosition().x, 200.0f, 170.0f / 30.0f);
}

TEST_F(People, OnARoofLevelANamedPersonAtItsSpotGoesOnTheRoofAndIsFetchedFromIt) {
    Level().SetName("614");
    MakeSpot(vec2{320.0f, 0.0f}, "node_person0");
    // The name without a number marks the gathering node. It becomes the person's child, and the
    // road point nearest to it becomes the person's only road node, so the person is reached from
    // there and not from its own spot.
    cNode* gathering = MakeSpot(vec2{80.0f, 0.0f}, "node_person");
    cPerson* person = MakePerson(vec2{160.0f, 0.0f}, UNIT_HOMELESS);
    Prepare();
    ASSERT_TRUE(person->GoHome());
    EXPECT_FALSE(person->IsOnDuty()) << "named on this level: never counted as saved";
    ASSERT_GT(TicksUntil([&] { return person->GetState() == UNIT_WAITING; }), 0);
    EXPECT_EQ(person->GetTag(), "roof");
    ASSERT_EQ(person->GetChildren().size(), 1u);
    EXPECT_EQ(person->GetChildren()[0], gathering);
    EXPECT_EQ(person->GetRoadNodes(), std::vector<int32_t>(1, Level().GetNearestRoadPoint(gathering->GetPosition())));
    Tick();
    EXPECT_EQ(person->GetState(), UNIT_ON_ROOF) << "no 5 s wait for a roof";
    EXPECT_EQ(person->GetNeededUnitType(), OBJECT_TYPE_BOAT);

    // The serving unit's work sends the person down to the gathering node.
    EXPECT_EQ(person->Work(cObject::kTickSeconds), WORK_RUNNING);
    EXPECT_EQ(person->GetState(), UNIT_GOING_OUT);
    EXPECT_EQ(person->Work(cObject::kTickSeconds), WORK_RUNNING) << "still on its way";
    ASSERT_GT(TicksUntil([&] { return person->GetState() == UNIT_WAITING; }), 0);
    EXPECT_EQ(person->Work(cObject::kTickSeconds), WORK_IDLE) << "down: done at once";
    EXPECT_EQ(person->GetState(), UNIT_CARRIED) << "the roof tag: the vehicle takes it";
    EXPECT_EQ(person->GetName(), "");
    EXPECT_EQ(Unlocked("achieve_018"), 1);
    EXPECT_TRUE(person->GetChildren().empty());
    // The link is undone on both sides, the person's list and the node's parent.
    EXPECT_EQ(gathering->GetParent(), nullptr) << "the node no longer points at the person";
}

TEST_F(People, BoardingPeopleHideWheneverTheyStopWalking) {
    // Neither half is enough alone: 404 hides on levels 621 and 669 but not on 600, and on 628 a
    // crowd member with data 0 stays visible.
    const struct {
        const char* level;
        int data;
        bool crowd;
        bool hides;
    } rows[] = {
        {"621", 404, false, true}, {"669", 404, false, true},  {"600", 404, false, false},
        {"628", 628, true, true},  {"659", 628, false, false}, {"628", 0, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.level) + " " + std::to_string(row.data));
        Level().ClearLevel();
        Level().SetName(row.level);
        SetUp();
        cPerson* person = MakePerson(vec2{160.0f, 0.0f}, UNIT_GOING_OUT, "", "", row.data);
        // Made in every row, so only membership differs between them and not the presence of a
        // crowd.
        cCrowd* crowd = Make<cCrowd>(vec2{0.0f, 0.0f});
        if (row.crowd)
            crowd->AddMember(person);
        Prepare();
        // Two ticks are needed: the first ends the walk, and only the second decides between
        // hiding and waiting.
        Tick();
        EXPECT_EQ(person->GetState(), UNIT_WORKING) << "it was walking: not hidden";
        Tick();
        EXPECT_EQ(person->GetState(), row.hides ? UNIT_CARRIED : UNIT_WAITING);
    }
}

} // namespace
