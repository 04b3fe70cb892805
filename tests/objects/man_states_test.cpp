// What each unit state means for the player and the level: its price, the
// unit it calls for, its hint, whether it is drawn and clicked, whether the
// unit is free or on duty; how rescues end; the events, sounds and
// achievements of leaving and entering states; the exclamation icon and the
// bobbing in water; the lift's own order rule.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/random.h"
#include "engine/text_dictionary.h"
#include "scene/node.h"
#include "tests/objects/unit_fixture.h"

namespace {

using qim::vec2;
using units_test::cTestHome;
using units_test::cTestMan;

// Puts units into one state after another with SetState and reads back what follows from it:
// getters, the vertices added to the draw batch, the events posted to the level, the sounds asked
// for and the achievements unlocked. The fixture lays a road with one home at its start, and
// UnitIn supplies a ready unit for most tests. Many tests walk a table of rows in one level, so
// records such as posted events and unlocked achievements have to be emptied between rows, or one
// row would see the results of another. Random results are checked by copying the generator's seed
// just before the draw and repeating the draw on the copy.
class ManStates : public units_test::cUnitFixture {
protected:
    void SetUp() override {
        MakeUnitSprites();
        MakeRoad(Line(8));
        // Road points lie 40 units apart, so the eight of them run from x 0 to x 280 and the home
        // stands at the first one.
        m_pHome = MakeHome(vec2{0.0f, 0.0f});
        Prepare();
    }
    // A unit standing on the road with its walking picture, put in the state.
    cTestMan* UnitIn(int state, const std::string& tag = "", const vec2& at = vec2{200.0f, 0.0f}) {
        // Kind, tag and animation are given before SetState, so that whatever entering the state
        // does already finds them in place.
        cTestMan* unit = Make<cTestMan>(at);
        unit->SetKind("man");
        unit->SetTag(tag);
        unit->StartAnimation("run0", ANIMATION_LOOP);
        unit->SetState(state);
        return unit;
    }
    // Vertices the unit's Draw adds.
    int DrawnVertices(cMan* unit) {
        // The batch is emptied first, so the count covers this one Draw. A sprite adds 6 vertices,
        // which makes 12 for a figure with its shadow.
        Batch().Clear();
        unit->Draw();
        return Batch().GetVertexCount();
    }

    cTestHome* m_pHome = nullptr;
};

TEST_F(ManStates, EveryStateHasItsPriceUnitHintLookClickAndDuty) {
    qim::SetLocaleString("man", "A man");
    qim::SetLocaleString("Price", "Price");
    for (const char* key : {"ManForCure", "ManForUnravel", "ManForHelicopter", "ManForBoat", "ManForOffroad",
                            "ManForLift", "ManForRescueDog"})
        qim::SetLocaleString(key, std::string("<") + key + ">");
    // The price text is built against a stock, so the level gets the same one that the expected
    // hint uses below. With 50 gas, the prices of 80 gas are beyond what the player has.
    ResourceAmounts stock;
    stock.Set(RESOURCE_GAS, 50);
    Level().SetResources(stock);

    // A unit can be on duty without being free for an order: going out, working, running, happy,
    // standing and panicking are all such rows. In the states that call for a rescuer the unit is
    // clickable and priced, but neither on duty nor free.
    const struct {
        int state;
        int unit;     // needed unit type
        int resource; // of the price
        int amount;
        const char* hint; // the hint's first line
        bool drawn;
        bool clickable;
        bool onDuty;
        bool takesOrder; // at home in a usable home, waiting, returning empty
    } rows[] = {
        {UNIT_AT_HOME, 0, 0, 0, "A man", false, false, true, true},
        {UNIT_GOING_OUT, 0, 0, 0, "A man", true, false, true, false},
        {UNIT_WORKING, 0, 0, 0, "A man", true, false, true, false},
        {UNIT_WAITING, 0, 0, 0, "A man", true, false, true, true},
        {UNIT_RETURNING, 0, 0, 0, "A man", true, false, true, true},
        {UNIT_HOMELESS, 0, 0, 0, "A man", true, false, false, false},
        {UNIT_ILL, OBJECT_TYPE_MEDIC, RESOURCE_MONEY, 80, "<ManForCure>", true, true, false, false},
        {UNIT_KNOTTED, OBJECT_TYPE_WORKER, RESOURCE_FOOD, 100, "<ManForUnravel>", true, true, false, false},
        {UNIT_AWAIT_HELICOPTER, OBJECT_TYPE_HELICOPTER, RESOURCE_GAS, 80, "<ManForHelicopter>", true, true, false,
         false},
        {UNIT_SINKING, OBJECT_TYPE_BOAT, RESOURCE_GAS, 80, "<ManForBoat>", true, true, false, false},
        {UNIT_ON_ROOF, OBJECT_TYPE_BOAT, RESOURCE_GAS, 80, "<ManForBoat>", true, true, false, false},
        {UNIT_CARRIED, 0, 0, 0, "A man", false, false, false, false},
        {UNIT_RUNNING, 0, 0, 0, "A man", true, false, true, false},
        {UNIT_HAPPY, 0, 0, 0, "A man", true, false, true, false},
        {UNIT_AWAIT_OFFROAD, OBJECT_TYPE_OFFROAD, RESOURCE_GAS, 80, "<ManForOffroad>", true, true, false, false},
        {UNIT_AWAIT_LIFT, OBJECT_TYPE_LIFT, RESOURCE_GAS, 80, "<ManForLift>", true, true, false, false},
        {UNIT_AWAIT_RESCUE_DOG, OBJECT_TYPE_RESCUE_DOG, RESOURCE_BONE, 40, "<ManForRescueDog>", true, true, false,
         false},
        {UNIT_SINKING_AWAIT_RESCUE_DOG, OBJECT_TYPE_RESCUE_DOG, RESOURCE_BONE, 40, "<ManForRescueDog>", true, true,
         false, false},
        {UNIT_STANDING, 0, 0, 0, "A man", true, false, true, false},
        {UNIT_PANICKING, 0, 0, 0, "A man", true, false, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.state);
        cTestMan* unit = UnitIn(row.state);
        // The at-home row expects a unit that can take an order, which needs a usable home, so
        // this row gets the fixture's home while it is still in good condition.
        if (row.state == UNIT_AT_HOME)
            unit->SetHome(m_pHome);
        ASSERT_EQ(unit->GetState(), row.state);

        ResourceAmounts price;
        // Rows without a price hold 0 as their resource too, so nothing is set for them and the
        // unit's price must equal an empty amount.
        if (row.amount)
            price.Set(row.resource, row.amount);
        EXPECT_EQ(unit->GetPrice(), price);
        EXPECT_EQ(unit->GetNeededUnitType(), row.unit);
        EXPECT_EQ(unit->GetHintText(), std::string(row.hint) + "\nPrice: " + price.ToPriceText(stock));
        EXPECT_EQ(DrawnVertices(unit) > 0, row.drawn);
        EXPECT_EQ(unit->HitTest(unit->GetPosition()) != 0, row.clickable);
        EXPECT_EQ(unit->IsOnDuty(), row.onDuty);
        EXPECT_EQ(unit->CanTakeOrder(), row.takesOrder);
        EXPECT_TRUE(unit->IsUnit());
        EXPECT_TRUE(unit->IsKindOf(OBJECT_TYPE_MAN) && unit->IsKindOf(OBJECT_TYPE_GAME_OBJECT));
        const qim::sRectF click = unit->GetClickRect();
        // The click area is centred on the unit: 48 wide around x 200, it runs from 176 to 224.
        EXPECT_EQ(click.x, 200.0f - 24.0f);
        EXPECT_EQ(click.width, 48.0f);
        EXPECT_EQ(click.height, 32.0f);
    }
    // At home in a home that cannot take it, it is neither free nor on duty.
    cTestMan* inside = UnitIn(UNIT_AT_HOME);
    // The home is set on fire only after the table has been walked, because the at-home row above
    // relies on the same home being usable. The state is the same as in that row, so the home
    // alone turns both answers to false.
    m_pHome->m_bBurning = true;
    inside->SetHome(m_pHome);
    EXPECT_FALSE(inside->CanTakeOrder());
    EXPECT_FALSE(inside->IsOnDuty());
}

// A finished rescue ends in one of three ways: the person is carried off in a vehicle, goes home
// by itself, or stays as it was. The last two ill rows show that the tag matters and not just the
// state: "sick" is cured and becomes "healthy", while "sickly" stays ill under its old tag.
TEST_F(ManStates, TheEndOfARescueDependsOnTheTag) {
    const struct {
        const char* tag;
        int state; // waiting to be rescued
        int after; // when the work on it is done
        const char* tagAfter;
    } rows[] = {
        {"heli", UNIT_AWAIT_HELICOPTER, UNIT_CARRIED, "heli"},
        {"boat", UNIT_SINKING, UNIT_CARRIED, "boat"},
        {"roof", UNIT_ON_ROOF, UNIT_CARRIED, "roof"},
        {"offroad", UNIT_AWAIT_OFFROAD, UNIT_CARRIED, "offroad"},
        {"lift", UNIT_AWAIT_LIFT, UNIT_CARRIED, "lift"},
        {"sick", UNIT_ILL, UNIT_RETURNING, "healthy"},
        {"knotted", UNIT_KNOTTED, UNIT_RETURNING, "knotted"},
        {"rescuedog", UNIT_AWAIT_RESCUE_DOG, UNIT_RETURNING, "rescuedog"},
        {"rescuedogwater", UNIT_SINKING_AWAIT_RESCUE_DOG, UNIT_RETURNING, "rescuedogwater"},
        {"sickly", UNIT_ILL, UNIT_ILL, "sickly"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tag);
        // Emptied before the unit is made, so the event lists below cover entering the state as
        // well as leaving it. A recount posted on entry would fail the row.
        Level().m_vPosted.clear();
        cTestMan* unit = UnitIn(row.state, row.tag);
        unit->SetWorkTime(1.0f);
        // The call with no time starts the job without using up any of its one second; the loop
        // then spends the time until Work reports that nothing is left to do.
        unit->Work(0.0f);
        while (unit->Work(1.0f) != WORK_IDLE) {}
        EXPECT_EQ(unit->GetState(), row.after);
        EXPECT_EQ(unit->GetTag(), row.tagAfter);
        // A unit set free goes home on duty: the people tasks are counted
        // again (a cure also counts the cured).
        const bool cured = std::string(row.tag) == "sick";
        const bool freed = row.after == UNIT_RETURNING;
        // The lists are compared in order, so after a cure the recount for people has to be posted
        // before the one for medics.
        EXPECT_EQ(Level().Posted(SCENE_EVENT_RECOUNT_TASKS),
                  cured   ? (std::vector<intptr_t>{OBJECT_TYPE_MAN, OBJECT_TYPE_MEDIC})
                  : freed ? std::vector<intptr_t>{OBJECT_TYPE_MAN}
                          : std::vector<intptr_t>());
        if (row.after == UNIT_RETURNING) {
            EXPECT_EQ(unit->GetHome(), m_pHome);
        }
    }
}

TEST_F(ManStates, LeavingARoofLetsGoOfTheNodesOnIt) {
    cTestMan* unit = UnitIn(UNIT_ON_ROOF, "roof");
    cNode* node = static_cast<cNode*>(Level().CreateObject(OBJECT_TYPE_NODE, 0));
    unit->AttachChild(node);
    ASSERT_EQ(node->GetParent(), unit);
    unit->SetState(UNIT_CARRIED);
    EXPECT_TRUE(unit->GetChildren().empty());
    // The node must not keep pointing at the unit, which the level deletes
    // before its nodes.
    EXPECT_EQ(node->GetParent(), nullptr);
    // Being taken on board posts no state event. The event comes when the unit leaves the carried
    // state, and exactly once.
    EXPECT_EQ(Level().Posted(SCENE_EVENT_MAN_STATE).size(), 0u);
    unit->SetState(UNIT_RETURNING);
    EXPECT_EQ(Level().Posted(SCENE_EVENT_MAN_STATE), std::vector<intptr_t>{0}) << "out of the vehicle";
}

TEST_F(ManStates, AnIllRoadBlockerFreesTheRoadOnceAndThenCountsAsCured) {
    cTestMan* unit = UnitIn(UNIT_ILL, "sick", vec2{120.0f, 0.0f});
    unit->SetRoadBlocker(true);
    // The level is told of the unit so that the block takes effect on the road. The unit stands at
    // x 120, and with 40 units between points that is point 3.
    Level().OnObjectMoved(unit);
    ASSERT_TRUE(Level().GetRoad()->IsOccupied(3));

    // Leaving the illness as a road blocker clears the flag, frees the point and posts the unit
    // itself as the event's value. It does not count as a cure, so no recount is posted.
    unit->SetState(UNIT_WAITING);
    EXPECT_FALSE(unit->IsRoadBlocker());
    EXPECT_FALSE(Level().GetRoad()->IsOccupied(3));
    EXPECT_EQ(Level().Posted(SCENE_EVENT_LEFT_ROAD), std::vector<intptr_t>{reinterpret_cast<intptr_t>(unit)});
    EXPECT_TRUE(Level().Posted(SCENE_EVENT_RECOUNT_TASKS).empty());

    // The blocker flag is gone by now, so the same change of state takes the other path and posts
    // a recount. The events were not emptied in between: a road count still at 1 proves that the
    // second leaving added none.
    unit->SetState(UNIT_ILL);
    unit->SetState(UNIT_WAITING);
    EXPECT_EQ(Level().Posted(SCENE_EVENT_LEFT_ROAD).size(), 1u);
    EXPECT_EQ(Level().Posted(SCENE_EVENT_RECOUNT_TASKS), std::vector<intptr_t>{OBJECT_TYPE_MAN});
}

TEST_F(ManStates, LeavingARescueStateCheersUnlessCarriedAway) {
    // Sinking appears with two ends: a person who goes on to wait cheers, one who is carried off
    // stays silent. The roof, the lift and the rescue dog on land give no cheer even when the unit
    // goes on to wait.
    const struct {
        int from;
        int to;
        bool female;
        bool offroad;
        const char* voice; // "" none
    } rows[] = {
        {UNIT_HOMELESS, UNIT_RETURNING, false, false, "man_joy"},
        {UNIT_ILL, UNIT_WAITING, true, false, "woman_joy"},
        {UNIT_KNOTTED, UNIT_WAITING, false, false, "man_joy"},
        {UNIT_AWAIT_HELICOPTER, UNIT_WAITING, false, false, "man_joy"},
        {UNIT_SINKING, UNIT_WAITING, false, false, "man_joy"},
        {UNIT_AWAIT_OFFROAD, UNIT_WAITING, false, false, "man_joy"},
        {UNIT_SINKING_AWAIT_RESCUE_DOG, UNIT_WAITING, true, false, "woman_joy"},
        {UNIT_ON_ROOF, UNIT_WAITING, false, false, ""},
        {UNIT_AWAIT_LIFT, UNIT_WAITING, false, false, ""},
        {UNIT_AWAIT_RESCUE_DOG, UNIT_WAITING, false, false, ""},
        {UNIT_SINKING, UNIT_CARRIED, false, false, ""},
        {UNIT_ILL, UNIT_WAITING, false, true, ""},
    };
    // An off-road car is a unit of its own kind.
    struct cOffroad : public cTestMan {
        using cTestMan::cTestMan;
        bool IsKindOf(int type) const override { return type == OBJECT_TYPE_OFFROAD || cTestMan::IsKindOf(type); }
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.from) + " -> " + std::to_string(row.to));
        // UnitIn makes a plain cTestMan, so the car is built by hand and put in its state
        // separately. Its row matches the ill one above except for the voice and the kind of unit,
        // and must stay silent.
        cTestMan* unit = row.offroad ? Make<cOffroad>(vec2{200.0f, 0.0f}) : UnitIn(row.from);
        if (row.offroad) {
            unit->SetKind("car");
            unit->SetState(row.from);
        }
        unit->SetFemaleVoice(row.female);
        // Reading the sounds also empties their record. The result is dropped here so that the
        // read after the change of state returns the sounds of that change alone.
        MissingSounds();
        // The copy must be taken after the unit is made, since making one draws two numbers, and
        // right before SetState, so that its next draw is the one that picks the voice. A draw of
        // 1 for a man gives "man_joy1".
        cRandomGenerator next(m_Services.m_Generator.GetSeed());
        const int variant = next.Random(0, 1);
        unit->SetState(row.to);
        const std::vector<std::string> sounds = MissingSounds();
        if (*row.voice)
            EXPECT_EQ(sounds, std::vector<std::string>{row.voice + std::to_string(variant)});
        else
            EXPECT_TRUE(sounds.empty());
    }
}

TEST_F(ManStates, AchievementsOfHomelessIllAndWaitingUnits) {
    // Leaving Homeless in play, on any level, for any unit but an off-road car.
    cTestMan* unit = UnitIn(UNIT_HOMELESS);
    unit->SetState(UNIT_WAITING);
    EXPECT_EQ(m_Middle.m_vUnlocked, std::vector<std::string>{"achieve_001"});
    m_Middle.m_vUnlocked.clear();
    Level().LeavePlay();
    // The same change that unlocked the achievement above is repeated out of play and must unlock
    // nothing, which is why the list was emptied first.
    unit->SetState(UNIT_HOMELESS);
    unit->SetState(UNIT_WAITING);
    EXPECT_TRUE(m_Middle.m_vUnlocked.empty()) << "not in play";
    Level().EnterPlay();

    // A cure on "605"; a person in need on "635".
    const struct {
        const char* level;
        int from;
        int to;
        std::vector<std::string> unlocked;
    } rows[] = {
        {"605", UNIT_ILL, UNIT_WAITING, {"achieve_605"}},
        {"604", UNIT_ILL, UNIT_WAITING, {}},
        {"635", UNIT_WAITING, UNIT_KNOTTED, {"achieve_635"}},
        {"635", UNIT_WAITING, UNIT_AWAIT_LIFT, {"achieve_635"}},
        {"635", UNIT_WAITING, UNIT_SINKING, {}},
        {"636", UNIT_WAITING, UNIT_ILL, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.level) + ": " + std::to_string(row.to));
        Level().SetName(row.level);
        cTestMan* person = UnitIn(row.from);
        // Emptied after UnitIn, so that anything unlocked by entering the starting state is not
        // taken for a result of the change under test.
        m_Middle.m_vUnlocked.clear();
        person->SetState(row.to);
        EXPECT_EQ(m_Middle.m_vUnlocked, row.unlocked);
    }
}

TEST_F(ManStates, TheExclamationIconPulsesOverPeopleInNeedUnlessSomeoneWorksOnThem) {
    const struct {
        int state;
        bool icon;
    } rows[] = {
        {UNIT_HOMELESS, true},
        {UNIT_ILL, true},
        {UNIT_ON_ROOF, true},
        {UNIT_AWAIT_OFFROAD, true},
        {UNIT_SINKING_AWAIT_RESCUE_DOG, true},
        {UNIT_HAPPY, false},
        {UNIT_STANDING, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.state);
        cTestMan* unit = UnitIn(row.state);
        // Tick until the pulse is at its peak, one second before its end.
        int guard = 0;
        // The window is 0.04 s wide and a tick lasts 1/30 s, about 0.033 s, so the timer cannot
        // step over it. A thousand ticks are some 33 s, while a new unit's timer starts below 15
        // s; the guard ends the loop if the peak never comes.
        while (!(unit->GetIdleTimer() > 0.98f && unit->GetIdleTimer() <= 1.02f) && ++guard < 1000)
            unit->Update();
        ASSERT_LT(guard, 1000);
        const int base = row.state == UNIT_SINKING_AWAIT_RESCUE_DOG ? 6 : 12; // no shadow while bobbing
        Batch().Clear();
        unit->Draw();
        ASSERT_EQ(Batch().GetVertexCount(), base + (row.icon ? 6 : 0));
        if (row.icon) {
            // The icon is drawn after the shadow and the figure, so its first vertex follows
            // theirs at index base. The top byte of the colour is the opacity, and 254 leaves room
            // for rounding.
            const qim::cVertex& v = Batch().GetVertices()[base];
            EXPECT_GE(v.color >> 24, 254u) << "fully opaque at the peak";
            const qim::sRectF icon = qim_test::VertexBounds(Batch(), base, 6);
            EXPECT_NEAR(icon.y + icon.height / 2.0f, unit->GetPosition().y + 40.0f, 1.0f)
                << "centred on the top of the figure";
        }
        // Off the pulse, or with a unit at work on the person, none.
        unit->SetWorkTime(1.0f);
        // No tick has passed since the peak, so the idle timer still calls for the icon. Starting
        // the work is the only change, and that alone must take the icon away.
        unit->Work(0.0f);
        EXPECT_EQ(DrawnVertices(unit), base);
    }
}

// Over a rescue dog the person's icon is held on while its idle timer is at
// least a tenth of a second, rather than pulsing now and then.
TEST_F(ManStates, APersonOverARescueDogHoldsItsIconOnWhileItsIdleTimerIsAtLeastATenth) {
    cTestMan* unit = UnitIn(UNIT_SINKING_AWAIT_RESCUE_DOG);
    const auto steadyIcon = [&] {
        Batch().Clear();
        unit->DrawSteadyExclamation();
        return Batch().GetVertexCount();
    };
    int guard = 0;
    // Above 5 s the timer is well away from the pulse near 1 s, so an icon seen here cannot come
    // from the pulse.
    while (!(unit->GetIdleTimer() > 5.0f) && ++guard < 1000)
        unit->Update();
    ASSERT_LT(guard, 1000);
    ASSERT_EQ(steadyIcon(), 6) << "off the pulse, still shown";
    EXPECT_GE(Batch().GetVertices()[0].color >> 24, 254u);
    guard = 0;
    // The window is three ticks wide, so the timer lands inside it before it starts over.
    while (!(unit->GetIdleTimer() > 0.0f && unit->GetIdleTimer() < 0.1f) && ++guard < 1000)
        unit->Update();
    ASSERT_LT(guard, 1000);
    EXPECT_EQ(steadyIcon(), 0);
    Batch().Clear();
    unit->DrawFigure();
    EXPECT_EQ(Batch().GetVertexCount(), 6) << "the figure alone, no shadow while bobbing";
}

TEST_F(ManStates, PeopleInTheWaterBobWithoutAShadow) {
    cTestMan* unit = UnitIn(UNIT_SINKING);
    EXPECT_TRUE(unit->IsBobbing());
    // Both start outside the range of the swing, so the first tick replaces them.
    float lowest = 1.0f, highest = -1.0f;
    // The angle swings at 4 radians a second, one full swing in about 1.57 s. Two hundred ticks
    // last about 6.7 s, over four swings, so both extremes are met. A tick moves the swing by
    // 0.133, so some sample lies within 0.067 of the peak, where the angle is 0.0784 and inside
    // the tolerance.
    for (int i = 0; i < 200; ++i) {
        unit->Update();
        lowest = std::fmin(lowest, unit->GetAngle());
        highest = std::fmax(highest, unit->GetAngle());
        EXPECT_LE(std::fabs(unit->GetDrawOffset().x), 1.0f);
        EXPECT_LE(std::fabs(unit->GetDrawOffset().y), 2.0f);
    }
    EXPECT_NEAR(highest, 0.0785f, 0.001f);
    EXPECT_NEAR(lowest, -0.0785f, 0.001f);
    unit->SetState(UNIT_WAITING);
    EXPECT_FALSE(unit->IsBobbing());
    EXPECT_EQ(DrawnVertices(unit), 12) << "the shadow is back";
}

TEST_F(ManStates, AUnitTaggedLiftIsOrderedWhenTheLevelsLiftIsFree) {
    // A lift: free while at home in a usable home, on duty as any unit.
    struct cLift : public cMan {
        using cMan::cMan;
        int GetType() const override { return OBJECT_TYPE_LIFT; }
        bool IsKindOf(int type) const override { return type == OBJECT_TYPE_LIFT || cMan::IsKindOf(type); }
    };
    ResourceAmounts stock;
    stock.Set(RESOURCE_GAS, 100);
    Level().SetResources(stock);
    cTestMan* person = UnitIn(UNIT_AWAIT_LIFT, "lift");
    // The level's answer is forced by hand: 2 gives no free unit, 0 gives no route, and 1 lets the
    // check go on to the price. The stock of 100 gas covers the lift's price of 80, so money does
    // not decide the first results.
    Level().m_iAvailability = 2; // no unit of the kind free, as the level counts
    EXPECT_EQ(person->GetActionStatus(), ACTION_NO_UNIT_FREE) << "no lift on the level";

    cLift* lift = Make<cLift>(vec2{0.0f, 0.0f});
    const struct {
        int mode;
        int liftState;
        int status;
    } rows[] = {
        {LEVEL_MODE_NORMAL, UNIT_GOING_OUT, ACTION_POSSIBLE}, // on duty
        {LEVEL_MODE_NORMAL, UNIT_CARRIED, ACTION_NO_UNIT_FREE},
        {LEVEL_MODE_SINGLE, UNIT_GOING_OUT, ACTION_NO_UNIT_FREE}, // busy
        {LEVEL_MODE_SINGLE, UNIT_WAITING, ACTION_POSSIBLE},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mode * 100 + row.liftState);
        Level().SetGameMode(row.mode);
        lift->SetState(row.liftState);
        // Asked for after each change to the lift or the mode, so that the next status is worked
        // out from the new situation and not from an earlier answer.
        person->InvalidateReachability();
        EXPECT_EQ(person->GetActionStatus(), row.status);
    }
    // Other answers of the order check stand as they are.
    Level().m_iAvailability = 0;
    person->InvalidateReachability();
    EXPECT_EQ(person->GetActionStatus(), ACTION_NO_ROUTE);
    // Now 10 gas stands against a price of 80, and the level reports a free unit, so the price is
    // what stops the order.
    stock.Set(RESOURCE_GAS, 10);
    Level().SetResources(stock);
    Level().m_iAvailability = 1;
    person->InvalidateReachability();
    EXPECT_EQ(person->GetActionStatus(), ACTION_TOO_EXPENSIVE);
}

TEST_F(ManStates, AUnitDrawsItsBobbingPhaseAndThenItsIdleTimer) {
    cRandomGenerator next(m_Services.m_Generator.GetSeed());
    // The draw is scaled to a fraction from 0 up to but not including 1, then to a full turn for
    // the phase and to 15 seconds for the timer. The order of the two draws matters: swapped, both
    // values would come out different.
    const float phase = static_cast<float>(next.Random(0, 32767)) / 32768.0f * 6.2831855f;
    const float idle = static_cast<float>(next.Random(0, 32767)) / 32768.0f * 15.0f;
    const int before = m_Services.m_iDraws;
    cMan* unit = Make<cMan>(vec2{0.0f, 0.0f});
    // Exactly two draws are allowed. One more would shift every later number taken from the same
    // generator, and with it whatever depends on them.
    EXPECT_EQ(m_Services.m_iDraws, before + 2);
    EXPECT_FLOAT_EQ(unit->GetIdleTimer(), idle);
    EXPECT_EQ(unit->GetLayer(), 6);
    // No state has been set yet. Setting the state a unit already has is no change, so starting at
    // -1 makes the first SetState count as one.
    EXPECT_EQ(unit->GetState(), -1);
    // The phase shows in the first bob.
    unit->SetState(UNIT_SINKING);
    unit->Update();
    // One tick has been added to the phase before the angle is taken, and the sum is multiplied by
    // 4. With a phase of 0 this would be 0.0785 times the cosine of 0.133, about 0.0778.
    EXPECT_FLOAT_EQ(unit->GetAngle(), 0.07853982f * std::cos(4.0f * (phase + cObject::kTickSeconds)));
}

} // namespace
