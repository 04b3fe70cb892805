// The shop's upgrade factors from the player's purchases and the scripts'
// globals, and a unit whose speed and work rate follow them while it walks
// and works.

#include <gtest/gtest.h>

#include <lauxlib.h>
#include <lua.h>

#include <map>
#include <string>
#include <vector>

#include "app/format_string.h"
#include "engine/script.h"
#include "objects/buildings/shop_coefficients.h"
#include "tests/objects/data_set_files.h"
#include "tests/objects/unit_fixture.h"

namespace {

using qim::vec2;

// Sets purchases in a fake player profile and factors in the Lua globals, then checks the factor
// that the shop gives for each item. Items come in groups of three: a single purchase uses the
// item's own global, while a complete group uses the group's global for all three. Further tests
// carry the factors into a moving unit and into the formulas they scale. Profile and globals both
// outlast a single check, so each table row replaces or clears the ones it depends on.
class ShopCoefficients : public units_test::cUnitFixture {
protected:
    // Every factor global unset, then the script run.
    void Globals(const std::string& script) {
        // The script state is shared, so a factor set by an earlier row would still count in the
        // next. Clearing and script run as one chunk, and a script that does not compile therefore
        // clears nothing either and fails the assertion.
        std::string clear;
        for (int i = 0; i < SHOP_BONUS_ITEM_COUNT; ++i)
            clear += FormatString("bonus_item_coeff%i = nil\n", i);
        for (int g = 0; g < kShopBonusGroupCount; ++g)
            clear += FormatString("bonus_group_coeff%i = nil\n", g);
        ASSERT_EQ(luaL_dostring(qim::GetScriptState(), (clear + script).c_str()), 0);
    }
    // Purchases are added to those already in the profile; a test that needs a fresh start has to
    // clear the profile itself.
    void Buy(std::initializer_list<int> items, const std::string& value = "yes") {
        for (int item : items)
            m_Services.m_Profile[FormatString("btBuyItem%i", item)] = value;
    }
};

TEST_F(ShopCoefficients, EachItemsFactorFollowsWhatWasBought) {
    // Item 9 holds text that is no number and must count as 1, while the text '2.5' of item 11 is
    // converted to a number, as Lua does. Items 4, 5, 7, 8 and 10 are left unset.
    const std::string itemFactors =
        "bonus_item_coeff0 = 1.5 bonus_item_coeff1 = 1.25 bonus_item_coeff2 = 1.75 bonus_item_coeff3 = 3\n"
        "bonus_item_coeff6 = 1.1 bonus_item_coeff9 = 'fast' bonus_item_coeff11 = '2.5'\n";
    const std::string groupFactors = "bonus_group_coeff0 = 4 bonus_group_coeff2 = 2\n";
    // A complete group replaces its items' own factors. With group 2 bought, item 6 gives 2 and
    // not 1.1, and items 7 and 8 give 2 although they have no factor. With group 0 bought but its
    // global unset, the result is 1 even for item 0, whose own factor is 1.5.
    const struct {
        const char* name;
        std::map<std::string, std::string> profile;
        std::string script;
        std::map<int, float> factors; // the items not named give 1
    } rows[] = {
        {"nothing bought", {}, itemFactors + groupFactors, {}},
        {"items 0 and 1",
         {{"btBuyItem0", "yes"}, {"btBuyItem1", "yes"}},
         itemFactors + groupFactors,
         {{0, 1.5f}, {1, 1.25f}}},
        {"all of group 2, whatever the items' own factors",
         {{"btBuyItem6", "yes"}, {"btBuyItem7", "yes"}, {"btBuyItem8", "yes"}},
         itemFactors + groupFactors,
         {{6, 2.0f}, {7, 2.0f}, {8, 2.0f}}},
        {"all of group 0 with its factor unset",
         {{"btBuyItem0", "yes"}, {"btBuyItem1", "yes"}, {"btBuyItem2", "yes"}},
         itemFactors,
         {}},
        {"only the exact text counts",
         {{"btBuyItem0", "Yes"}, {"btBuyItem1", "1"}, {"btBuyItem2", "yes "}, {"btBuyItem3", "yes"}},
         itemFactors,
         {{3, 3.0f}}},
        {"a factor missing or not a number",
         {{"btBuyItem4", "yes"}, {"btBuyItem9", "yes"}, {"btBuyItem11", "yes"}},
         itemFactors,
         {{11, 2.5f}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_Services.m_Profile = row.profile;
        Globals(row.script);
        for (int item = 0; item < SHOP_BONUS_ITEM_COUNT; ++item) {
            auto it = row.factors.find(item);
            // All items are checked in each row, so a purchase that changed the factor of some
            // other item would also be found.
            EXPECT_FLOAT_EQ(GetBonusCoeff(item), it == row.factors.end() ? 1.0f : it->second) << "item " << item;
        }
    }
}

TEST_F(ShopCoefficients, AGroupIsBoughtWithAllThreeOfItsItems) {
    Buy({3, 4});
    EXPECT_FALSE(IsBonusGroupBought(1));
    Buy({5});
    EXPECT_TRUE(IsBonusGroupBought(1));
    EXPECT_FALSE(IsBonusGroupBought(0));
    // Out of range reads as group 0.
    Buy({0, 1, 2});
    // Group 0 is complete by now while groups 2 and 3 are not, so a true result here shows that
    // the number fell back to 0 and not to the nearest valid group.
    for (int group : {-1, 4, 100})
        EXPECT_TRUE(IsBonusGroupBought(group)) << group;
    EXPECT_FALSE(IsBonusGroupBought(2));
    EXPECT_FALSE(IsBonusGroupBought(3));
}

TEST_F(ShopCoefficients, AUnitsSpeedAndWorkRateFollowPurchasesAtOnce) {
    // A unit that walks and works at the shop's factors, as the worker does.
    struct cShopWorker : public units_test::cTestMan {
        using cTestMan::cTestMan;
        // The factor is asked for at each call and not stored when the unit is made; that is what
        // lets a purchase in the middle of a walk take effect.
        float GetSpeed() override { return 220.0f * GetBonusCoeff(SHOP_WORKER_SPEED) * GetBonusFactor(); }
        float GetWorkRate() override { return GetBonusCoeff(SHOP_WORKER_BARRIER_RATE) * GetBonusFactor(); }
    };
    MakeUnitSprites();
    MakeRoad(Line(12)); // 440 units
    units_test::cTestHome* home = MakeHome(vec2{0.0f, 0.0f});
    units_test::cTestTarget* target = MakeTarget(vec2{440.0f, 0.0f}, OBJECT_TYPE_BARRIER, "tree00", 4.0f);
    Prepare();
    // Only the speed and the barrier rate are doubled. The item between them is not bought in this
    // test, so the group stays incomplete and the items' own factors apply.
    Globals("bonus_item_coeff0 = 2 bonus_item_coeff2 = 2");

    // 440 units at 220 a second take 2 seconds, or 60 ticks, and 30 at double speed. Bought after
    // 30 ticks, half the way is left and takes 15 more, 45 in all. The work of 4 seconds is 120
    // ticks, or 60 at double rate, plus one tick until the state changes. The last row adds the
    // fast units bonus on top of the purchases.
    const struct {
        const char* name;
        bool boughtAtStart;
        int buyAfter; // ticks of the walk; -1 never
        bool bonus;
        int walk;
        int work;
    } rows[] = {
        {"nothing bought", false, -1, false, 60, 121},
        {"both bought", true, -1, false, 30, 61},
        {"bought half way", false, 30, false, 45, 61},
        {"both bought, fast units", true, -1, true, 19, 39},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_Services.m_Profile.clear();
        m_Rules.m_Active.clear();
        if (row.bonus)
            m_Rules.m_Active[LEVEL_BONUS_FAST_UNITS] = true;
        if (row.boughtAtStart)
            Buy({SHOP_WORKER_SPEED, SHOP_WORKER_BARRIER_RATE});
        cShopWorker* unit = Make<cShopWorker>(home->GetPosition());
        unit->SetKind("worker");
        unit->SetHome(home);
        unit->SetState(UNIT_AT_HOME);
        Order(unit, target);
        int walk = 0;
        while (unit->GetState() == UNIT_GOING_OUT && walk < 500) {
            // The purchase is made before the tick with this number runs, so 30 means 30 ticks at
            // the old speed. The value -1 never equals the counter, which starts at 0.
            if (walk == row.buyAfter)
                Buy({SHOP_WORKER_SPEED, SHOP_WORKER_BARRIER_RATE});
            Tick();
            ++walk;
        }
        EXPECT_NEAR(walk, row.walk, 1);
        EXPECT_NEAR(TicksUntilStateChanges(unit), row.work, 1);
        // The units of earlier rows stay in the level, and one that went on working or walking
        // home could disturb the next measurement.
        unit->SetState(UNIT_CARRIED); // out of the way of the next row
    }
}

// The data set's factors, through what each one scales: every purchase, of
// one item or of a whole group, must leave the player better off. A speed,
// a work rate or a charge grows with its factor; the bonfire's cooling and
// the cure countdown's step are divided by it, and the fire's spread period
// multiplied, so a helpful factor is above 1 for these too.
TEST_F(ShopCoefficients, EveryPurchaseOfTheDataSetHelpsThePlayer) {
    Globals(units_test::DataSetFile("conf/shopitems.lua"));
    struct sFormula {
        const char* m_pWhat;
        float (*m_fnValue)(float c);
        bool m_bMoreIsBetter;
    };
    // The position in the table is the item's number, so the entries must keep the order of the
    // shop's items. Each function puts a factor into the formula it scales, and the flag tells
    // whether a larger result helps the player: a cooling of 0.001 / c shrinks as c grows, which
    // keeps the fire alight longer.
    const sFormula formulas[SHOP_BONUS_ITEM_COUNT] = {
        {"worker speed", [](float c) { return 220.0f * c; }, true},
        {"worker work rate", [](float c) { return c; }, true},
        {"worker work rate on barriers", [](float c) { return c; }, true},
        {"bonfire cooling a tick", [](float c) { return 0.001f / c; }, false},
        {"fire spread period", [](float c) { return 27.5f * c; }, true},
        {"cure countdown a tick", [](float c) { return (1.0f / 30.0f) / c; }, false},
        {"plane speed", [](float c) { return 220.0f * c; }, true},
        {"service speed", [](float c) { return 170.0f * c; }, true},
        {"rescue dog work rate", [](float c) { return c; }, true},
        {"package fall speed", [](float c) { return 50.0f * c; }, true},
        {"crane work rate", [](float c) { return c; }, true},
        {"generator charge a tick", [](float c) { return c / 30.0f; }, true},
    };
    std::vector<std::vector<int>> purchases;
    for (int item = 0; item < SHOP_BONUS_ITEM_COUNT; ++item)
        purchases.push_back({item});
    // Group g holds the items 3g to 3g + 2, so group 1 is 3, 4 and 5. Groups are tried apart from
    // single items because a complete group reads a different global.
    for (int group = 0; group < kShopBonusGroupCount; ++group)
        purchases.push_back({3 * group, 3 * group + 1, 3 * group + 2});
    for (const std::vector<int>& bought : purchases) {
        // Without this, single purchases would pile up into complete groups and the items' own
        // factors would no longer be the ones tested.
        m_Services.m_Profile.clear();
        for (int item : bought)
            Buy({item});
        for (int item : bought) {
            const sFormula& f = formulas[item];
            const float before = f.m_fnValue(1.0f);
            const float after = f.m_fnValue(GetBonusCoeff(item));
            // The comparison is strict, so a factor of exactly 1 fails. A factor missing from the
            // data set is read as 1 and is therefore caught too.
            EXPECT_TRUE(f.m_bMoreIsBetter ? after > before : after < before)
                << f.m_pWhat << " with " << bought.size() << " bought: " << before << " -> " << after;
        }
    }
}

} // namespace
