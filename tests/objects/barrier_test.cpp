// Barriers: the kind table, the road they block and free with the level's
// events and its count of barriers left, the picture following the work,
// fire on bridges and trees, the dynamite's countdown, particle barriers,
// the tap that holds a barrier, and the hints.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/text_dictionary.h"
#include "tests/objects/level_object_fixture.h"

namespace {

using qim::vec2;
using units_test::cTestTarget;

// Fixture for the barriers: a straight road, barriers placed on it by kind, and helpers that work
// a barrier to its end and count posted events. At does not prepare the level, so a test that
// needs the road or the barrier count calls Prepare once everything is placed.
class Barrier : public units_test::cLevelObjectFixture {
protected:
    void SetUp() override {
        MakeObjectSprites();
        MakeRoad(Line(8));
    }
    cBarrier* At(const std::string& kind, float x = 160.0f, const std::string& tag = "") {
        return MakeObject<cBarrier>(vec2{x, 0.0f}, kind, tag);
    }
    // Works the barrier as a unit does until it is done.
    void WorkOut(cBarrier* barrier) {
        // Level time moves on between the work steps. The cap of 1000 steps is about 33 seconds,
        // well above the longest work time in the table, 10 seconds. Reaching it is not reported,
        // so callers check the state afterwards.
        for (int i = 0; i < 1000 && barrier->Work(cObject::kTickSeconds) != WORK_IDLE; ++i)
            Tick();
    }
    int Count(int code) { return static_cast<int>(Level().Posted(code).size()); }
};

TEST_F(Barrier, EachKindHasItsPriceYieldWorkUnitAndShape) {
    // Some kinds begin alike but differ in price: stone00 costs 50 food and 50 money, stone_big00
    // 100 of each, and barrier_goaf needs a worker where barrier_goaf_crane0 needs a crane.
    // Matching the shorter name first would give the longer kinds the wrong row. The three bridge
    // rows are the ones that stay visible when cleared.
    const struct {
        const char* kind;
        int food, wood, money, gas, profitWood;
        float work;
        int unit;
        bool canBurn, hides, particle;
        float radius; // of a particle barrier
    } rows[] = {
        {"broken_road1", 20, 20, 0, 0, 0, 4.0f, OBJECT_TYPE_WORKER, false, true, false, 0},
        {"barrier_goaf", 50, 50, 0, 0, 0, 5.0f, OBJECT_TYPE_WORKER, false, true, false, 0},
        {"stone00", 50, 0, 50, 0, 0, 5.0f, OBJECT_TYPE_WORKER, false, true, false, 0},
        {"airplane_parts3", 70, 0, 70, 0, 0, 5.0f, OBJECT_TYPE_WORKER, false, true, false, 0},
        {"stone_big00", 100, 0, 100, 0, 0, 7.0f, OBJECT_TYPE_WORKER, false, true, false, 0},
        {"tree00", 10, 0, 0, 0, 20, 4.0f, OBJECT_TYPE_WORKER, true, true, false, 0},
        {"bigbridge1", 0, 0, 100, 100, 0, 6.0f, OBJECT_TYPE_CRANE, true, false, false, 0},
        {"barrier_goaf_crane0", 0, 0, 100, 100, 0, 6.0f, OBJECT_TYPE_CRANE, false, true, false, 0},
        {"bridge_wood2", 50, 50, 0, 0, 0, 6.0f, OBJECT_TYPE_WORKER, true, false, false, 0},
        {"bridge_auto0", 100, 100, 0, 0, 0, 7.0f, OBJECT_TYPE_WORKER, true, false, false, 0},
        {"fire", 0, 0, 100, 0, 0, 8.0f, OBJECT_TYPE_FIREFIGHTER, false, true, true, 24},
        {"green_fog", 0, 0, 0, 0, 0, 0.0f, OBJECT_TYPE_WORKER, false, true, true, 24},
        {"fog_medium", 0, 0, 0, 0, 0, 0.0f, OBJECT_TYPE_WORKER, false, true, true, 48},
        {"fog_high", 0, 0, 0, 0, 0, 0.0f, OBJECT_TYPE_WORKER, false, true, true, 72},
        {"oil", 0, 0, 0, 0, 0, 0.0f, OBJECT_TYPE_WORKER, false, true, true, 24},
        {"swarm1", 0, 0, 0, 0, 0, 10.0f, OBJECT_TYPE_WORKER, false, true, false, 0},
        {"darkness0", 0, 0, 0, 0, 0, 10.0f, OBJECT_TYPE_WORKER, false, true, false, 0},
        {"pebble", 0, 0, 0, 0, 0, 0.0f, OBJECT_TYPE_WORKER, false, true, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        // Earlier rows' barriers stay in the level at the same spot, so the checks ask this
        // barrier directly and not the level.
        cBarrier* b = At(row.kind);
        const ResourceAmounts price = b->GetPrice();
        EXPECT_EQ(price.Get(RESOURCE_FOOD), row.food);
        EXPECT_EQ(price.Get(RESOURCE_WOOD), row.wood);
        EXPECT_EQ(price.Get(RESOURCE_MONEY), row.money);
        EXPECT_EQ(price.Get(RESOURCE_GAS), row.gas);
        EXPECT_EQ(b->GetProfit().Get(RESOURCE_WOOD), row.profitWood);
        EXPECT_FLOAT_EQ(b->GetWorkTime(), row.work);
        EXPECT_EQ(b->GetNeededUnitType(), row.unit);
        EXPECT_EQ(b->CanBurn(), row.canBurn);
        EXPECT_EQ(b->HidesWhenCleared(), row.hides);
        EXPECT_EQ(b->IsParticleBarrier(), row.particle);
        EXPECT_EQ(b->GetState(), BARRIER_CLOSED);
        if (row.particle) {
            EXPECT_FLOAT_EQ(b->GetRadius(), row.radius);
            // The rectangle spans the diameter: a radius of 24 gives a width of 48, and fog_high
            // with 72 gives 144.
            EXPECT_FLOAT_EQ(b->GetRect(-1).width, 2.0f * row.radius);
            // Only a particle barrier with a price can be clicked.
            EXPECT_EQ(b->HitTest(vec2{161.0f, 1.0f}) != 0, row.money > 0);
        }
    }
    // Both families have a work time and a unit type in the table, yet no unit can be ordered to
    // them; their hints point to a device instead.
    EXPECT_EQ(At("swarm0")->IsAvailable(), false);
    EXPECT_EQ(At("darkness1")->GetActionStatus(), -1);
}

TEST_F(Barrier, ClosedItBlocksTheRoadOpenedItFreesItAndTheLevelCountsWhatIsLeft) {
    // The targets stand at the two ends of the road with both barriers between them, so a single
    // closed barrier is enough to leave the path empty.
    cTestTarget* left = MakeTarget(vec2{0.0f, 0.0f}, OBJECT_TYPE_BUILD);
    cTestTarget* right = MakeTarget(vec2{280.0f, 0.0f}, OBJECT_TYPE_BUILD);
    cBarrier* tree = At("tree00");
    cBarrier* stone = At("stone00", 200.0f);
    Prepare();
    EXPECT_EQ(m_Rules.m_iBarriersLeft, 2);
    EXPECT_TRUE(Level().FindPath(left, right, false, false).empty());

    tree->SetState(BARRIER_OPENED);
    EXPECT_EQ(m_Rules.m_iBarriersLeft, 1);
    // The event carries the barrier's address as an integer, which tells the receiver which one
    // left the road.
    EXPECT_EQ(Level().Posted(SCENE_EVENT_LEFT_ROAD), std::vector<intptr_t>{reinterpret_cast<intptr_t>(tree)});
    EXPECT_EQ(tree->GetAnimationSet(), nullptr) << "a cleared tree is gone";
    EXPECT_TRUE(Level().FindPath(left, right, false, false).empty()) << "the stone still blocks";
    stone->SetState(BARRIER_OPENED);
    EXPECT_FALSE(Level().FindPath(left, right, false, false).empty());

    // Only stored changes count: a repeated opening, or the opening
    // reactions run without a change of state, leave the count alone.
    stone->SetState(BARRIER_OPENED);
    tree->OnStateChanged(-1, BARRIER_OPENED);
    // Two barriers less two real openings leave 0. Had the two repeats counted as well, the total
    // would be -2.
    EXPECT_EQ(m_Rules.m_iBarriersLeft, 0);
    // Closed again by a full shake: back on the road, counted again.
    tree->OnShakeProgress(0.5f);
    EXPECT_EQ(tree->GetState(), BARRIER_OPENED);
    tree->OnShakeProgress(1.0f);
    EXPECT_EQ(tree->GetState(), BARRIER_CLOSED);
    EXPECT_EQ(m_Rules.m_iBarriersLeft, 1);
    EXPECT_EQ(tree->GetAnimationName(), "life");
    // The stone is still open, so it is the tree alone that cuts the path again.
    EXPECT_TRUE(Level().FindPath(left, right, false, false).empty());
    EXPECT_EQ(Level().Posted(SCENE_EVENT_BARRIER).back(), reinterpret_cast<intptr_t>(tree));
}

TEST_F(Barrier, TheWorkShowsInThePictureAndABridgeKeepsItsRepairedLook) {
    cBarrier* tree = At("tree00");
    cBarrier* bridge = At("bridge_wood0", 240.0f);
    Prepare();
    // The first call starts the work and reports so; progress is made by the calls after it.
    ASSERT_EQ(tree->Work(cObject::kTickSeconds), WORK_STARTED);
    // 61 steps are about 2.03 of 4 seconds, and 0.508 x 4 frames gives frame 2. Exactly 60 steps
    // would sit on the border between frames 1 and 2, where rounding decides.
    for (int i = 0; i < 61; ++i)
        tree->Work(cObject::kTickSeconds);
    EXPECT_EQ(tree->GetFrame(), 2) << "half way through 4 s of work, frame 2 of 4";
    WorkOut(tree);
    EXPECT_EQ(tree->GetState(), BARRIER_OPENED);

    WorkOut(bridge);
    EXPECT_EQ(bridge->GetState(), BARRIER_OPENED);
    EXPECT_EQ(bridge->GetAnimationName(), "life");
    // A bridge does not hide when cleared, so its picture stays on the last frame of the work
    // until a fire takes it back.
    EXPECT_EQ(bridge->GetFrame(), 3) << "the mended bridge";
    // Set on fire and left alone for 60 s: the broken picture, still open.
    bridge->SetOnFire();
    // Fire replaces the bridge's own terms: the 50 food and 50 wood for a worker become 100 money
    // for a firefighter, as for the standing fire.
    EXPECT_EQ(bridge->GetNeededUnitType(), OBJECT_TYPE_FIREFIGHTER);
    EXPECT_EQ(bridge->GetPrice().Get(RESOURCE_MONEY), 100);
    EXPECT_TRUE(bridge->GetProfit().IsEmpty());
    EXPECT_EQ(Count(SCENE_EVENT_RECOUNT_TASKS) > 0, true);
    // 60 seconds at 30 ticks each make 1800. No unit works on the bridge meanwhile, so the fire
    // runs its full time.
    const int ticks = TicksUntil([&] { return bridge->GetFireLeft() <= 0.0f; });
    EXPECT_NEAR(ticks, 1800, 1);
    EXPECT_EQ(bridge->GetFrame(), 0);
    // A burnt-out bridge looks broken and takes a colour factor of 0.3, but its state is still
    // open. The picture must not be taken for the state.
    EXPECT_EQ(bridge->GetState(), BARRIER_OPENED);
    EXPECT_FLOAT_EQ(bridge->GetColourFactor(), 0.3f);
}

TEST_F(Barrier, ATreeCatchesFireOnlyWhenNobodyIsAtItAndAFirefighterPutsItOut) {
    cBarrier* tree = At("tree00");
    Prepare();
    EXPECT_TRUE(tree->CanCatchFire());
    // The queued order alone bars the fire, before a unit arrives; withdrawing it lifts the bar
    // again.
    tree->OnMessage(OBJECT_MSG_JOB_QUEUED, 0);
    EXPECT_FALSE(tree->CanCatchFire()) << "a unit is on its way";
    tree->OnMessage(OBJECT_MSG_JOB_CANCELLED, 0);
    tree->SetOnFire();
    EXPECT_FALSE(tree->CanCatchFire());
    // For a closed tree zero means that no countdown runs, while for the open bridge in the test
    // above it means that the fire has run out. Whether something burns has to be asked with
    // IsBurning.
    EXPECT_FLOAT_EQ(tree->GetFireLeft(), 0.0f) << "a closed tree burns until it is put out";
    // Two seconds are about 60 work steps, far below the cap in WorkOut.
    tree->SetWorkTime(2.0f);
    WorkOut(tree);
    EXPECT_FALSE(tree->IsBurning());
    EXPECT_EQ(tree->GetState(), BARRIER_CLOSED) << "putting it out does not clear it";
    EXPECT_EQ(tree->GetNeededUnitType(), OBJECT_TYPE_WORKER);
    // The standing fire is opened when it is put out.
    cBarrier* fire = At("fire", 240.0f);
    // This kind burns from the start, without SetOnFire. Finishing the work opens it, where the
    // same work on a burning tree only ends the fire.
    EXPECT_TRUE(fire->IsBurning());
    WorkOut(fire);
    EXPECT_EQ(fire->GetState(), BARRIER_OPENED);
}

TEST_F(Barrier, DynamiteBlastsFromFourAndAHalfToOneSecondSmokesForTwoAndOpensAtFive) {
    cBarrier* stone = At("stone_dynamite");
    Prepare();
    // For this kind finished work lights the fuse instead of opening the barrier, so the state
    // stays closed until the countdown is over.
    stone->OnMessage(OBJECT_MSG_WORK_DONE, 0);
    ASSERT_TRUE(stone->IsDynamiteLit());
    EXPECT_EQ(stone->GetState(), BARRIER_CLOSED);
    std::vector<int> blasts;
    int smokeFrom = -1, opened = -1;
    // Five seconds are 150 ticks; ten more are allowed before the loop gives up with opened still
    // at -1.
    for (int tick = 1; tick <= 160 && opened < 0; ++tick) {
        Tick();
        // The sounds are taken on every tick, so each blast is dated to the tick that made it.
        const std::vector<std::string> sounds = MissingSounds();
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test that accepts every explosion variant. A tick is noted once however many
        // blasts sound in it.
        if (std::any_of(sounds.begin(), sounds.end(),
                        [](const std::string& s) { return s.rfind("explosion", 0) == 0; }))
            blasts.push_back(tick);
        if (smokeFrom < 0 && stone->IsSmoking())
            smokeFrom = tick;
        if (stone->GetState() == BARRIER_OPENED)
            opened = tick;
    }
    EXPECT_NEAR(opened, 150, 1);
    EXPECT_FALSE(stone->IsDynamiteLit());
    // Two seconds left of five means three have passed, or 90 ticks.
    EXPECT_NEAR(smokeFrom, 90, 1);
    ASSERT_FALSE(blasts.empty());
    EXPECT_NEAR(blasts.front(), 15, 1) << "4.5 s left";
    // One second left falls on tick 120. The last blast may come up to a whole interval earlier,
    // hence the wide allowance of ten ticks.
    EXPECT_NEAR(blasts.back(), 120, 10) << "the last before 1 s is left";
    // 0.3 seconds are nine ticks, and a blast can slip to the tick after, so gaps of 9 to 11 pass.
    for (size_t i = 1; i < blasts.size(); ++i)
        EXPECT_NEAR(blasts[i] - blasts[i - 1], 10, 1) << "0.3 s apart";
    // The achievement is looked up in the list, so others unlocked by the same blast do not
    // matter.
    EXPECT_NE(std::find(m_Middle.m_vUnlocked.begin(), m_Middle.m_vUnlocked.end(), "achieve_007"),
              m_Middle.m_vUnlocked.end());
}

TEST_F(Barrier, AnOpenTapHoldsTheBarrierOfItsNameOnTheTapLevels) {
    cTestTarget* tap = MakeTarget(vec2{40.0f, 40.0f}, OBJECT_TYPE_TAP);
    // The link between the two is by name: the barrier below gets the tap's name as its tag.
    tap->SetName("tap1");
    cBarrier* oil = At("stone00", 160.0f, "tap1");
    Prepare();
    // The stone costs 50 food and 50 money. With 100 of each in stock, a refusal below cannot come
    // from a lack of resources.
    Stock(100, 100, 100);
    tap->SetState(1);
    const struct {
        const char* level;
        int status;
    } rows[] = {{"600", ACTION_POSSIBLE}, {"614", -1}, {"626", -1}, {"669", -1}, {"634", ACTION_POSSIBLE}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        Level().SetName(row.level);
        // The level's name changes under a barrier that has already answered, so its reachability
        // has to be dropped for each row to be worked out afresh.
        oil->InvalidateReachability();
        EXPECT_EQ(oil->GetActionStatus(), row.status);
    }
    Level().SetName("614");
    // On this level the open tap gave -1. Closing it is enough to change the answer, with no
    // InvalidateReachability in between.
    tap->SetState(0);
    EXPECT_EQ(oil->GetActionStatus(), ACTION_POSSIBLE) << "closed tap";
}

TEST_F(Barrier, TheLastPlanePartOnLevel664UnlocksItsAchievement) {
    Level().SetName("664");
    cBarrier* a = At("airplane_parts0", 80.0f);
    cBarrier* b = At("airplane_parts1", 200.0f);
    Prepare();
    WorkOut(a);
    // One part is still closed at this point, so clearing the first must unlock nothing.
    EXPECT_TRUE(m_Middle.m_vUnlocked.empty());
    WorkOut(b);
    EXPECT_EQ(m_Middle.m_vUnlocked, std::vector<std::string>{"achieve_664"});
}

TEST_F(Barrier, HintsSayWhatIsNeeded) {
    // Each text is its own key in angle brackets, so a hint shows exactly which keys it was built
    // from, and in what order.
    for (const char* key : {"WorkInProgress", "FindDynamite", "swarm", "UseGenerator", "flood", "UseWaterPump",
                            "darkness", "UseTransformator", "fire", "Price", "Profit", "tree00"})
        qim::SetLocaleString(key, std::string("<") + key + ">");
    Stock(100, 0, 0);
    // The number in the name matters: swarm0 speaks of the swarm and the generator, swarm2 of a
    // flood and the water pump.
    const struct {
        const char* kind;
        const char* hint;
    } rows[] = {
        {"stone_dynamite", "<FindDynamite>"},
        {"swarm0", "<swarm>\n<UseGenerator>"},
        {"swarm2", "<flood>\n<UseWaterPump>"},
        {"darkness0", "<darkness>\n<UseTransformator>"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(At(row.kind)->GetHintText(), row.hint) << row.kind;
    cBarrier* tree = At("tree00");
    const std::string hint = tree->GetHintText();
    // Only the start is fixed, because the price text that follows depends on the stock. The
    // profit line appears since a tree yields 20 wood.
    EXPECT_EQ(hint.rfind("<tree00>\n<Price>: ", 0), 0u) << hint;
    EXPECT_NE(hint.find("\n<Profit>: "), std::string::npos) << hint;
    // A single step starts the work, and from then on the progress text replaces name, price and
    // profit.
    tree->Work(cObject::kTickSeconds);
    EXPECT_EQ(tree->GetHintText(), "<WorkInProgress>");
    WorkOut(tree);
    EXPECT_EQ(tree->GetHintText(), "");
}

} // namespace
