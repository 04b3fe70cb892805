// The machines: the generator's paid cycles on the barriers of its name and
// the pump's faster charge, the radar and night rules, the transformator
// powering what shares its name, and the tap a worker closes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <lua.hpp>

#include "app/format_string.h"
#include "engine/script.h"
#include "engine/text_dictionary.h"
#include "objects/buildings/generator.h"
#include "scene/decor.h"
#include "tests/objects/level_object_fixture.h"

namespace {

using qim::vec2;

// Runs the machines by the message a worker's finished work sends, or by calling Work directly for
// the tap, and then checks stock, state and linked objects. Machines find their partners by name
// when LinkByName is called, so the partners have to be made first. A generator or pump then pays
// and charges once per cycle on the level's ticks, while a transformator acts at once. The level's
// name picks special rules and achievements, so tests set it before the step it affects. Purchases
// and script values feed the pump's shop factor.
class Machines : public units_test::cLevelObjectFixture {
protected:
    void SetUp() override {
        MakeObjectSprites();
        // Four frames each, as the tap test counts frame changes to see the handle turn; a single
        // picture could never show one.
        for (const char* name :
             {"generator", "pump", "transformator_0", "transformator_0_on", "lighthouse_0", "tap", "tap_closed",
              "batsflocke_0"})
            MakeStrip(name, 4, 48.0f, 48.0f);
    }
    cBarrier* Swarm(const std::string& name, float x) {
        return MakeObject<cBarrier>(vec2{x, 100.0f}, "swarm0", "", name);
    }
    cGenerator* Generator(const std::string& kind, const std::string& name) {
        cGenerator* generator = MakeObject<cGenerator>(vec2{0.0f, 0.0f}, kind, "", name);
        // Called by hand once the generator has its name. Barriers made after this point would not
        // be in the list of linked objects.
        generator->LinkByName();
        return generator;
    }
    // Stands for the end of a worker's job without needing a worker or a price check. On a running
    // generator the same message switches it off.
    void SwitchOn(cGameObject* machine) { machine->OnMessage(OBJECT_MSG_WORK_DONE, 0); }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            Tick();
    }
    bool Unlocked(const std::string& id) {
        const auto& list = m_Middle.m_vUnlocked;
        return std::find(list.begin(), list.end(), id) != list.end();
    }
    bool LogHas(const std::string& text) {
        for (const std::string& line : m_Core.TakeLog())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(Machines, AGeneratorOpensItsSwarmsInTenPaidCyclesAndStops) {
    // The fourth amount is the gas. 100 is enough for ten cycles at 2 each, with 80 left.
    Stock(0, 0, 0, 100);
    cBarrier* swarms[] = {Swarm("hive", 100.0f), Swarm("hive", 200.0f), Swarm("hive", 300.0f)};
    cBarrier* other = Swarm("elsewhere", 400.0f);
    cGenerator* generator = Generator("generator", "hive");
    ASSERT_EQ(generator->GetLinked().size(), 3u);
    EXPECT_EQ(generator->GetState(), GENERATOR_OFF);
    EXPECT_EQ(generator->GetNeededUnitType(), OBJECT_TYPE_WORKER);
    EXPECT_FLOAT_EQ(generator->GetWorkTime(), 0.5f); // the worker's gathering look

    SwitchOn(generator);
    EXPECT_EQ(generator->GetState(), GENERATOR_RUNNING);
    // Nine cycles of 30 ticks cost 18 gas and leave the swarms closed. They open together on the
    // tenth, not one after another.
    Ticks(9 * 30);
    EXPECT_EQ(StockOf(RESOURCE_GAS), 100 - 9 * 2);
    for (cBarrier* swarm : swarms)
        EXPECT_EQ(swarm->GetState(), BARRIER_CLOSED);
    EXPECT_EQ(generator->GetState(), GENERATOR_RUNNING);
    Ticks(30);
    for (cBarrier* swarm : swarms)
        EXPECT_EQ(swarm->GetState(), BARRIER_OPENED);
    EXPECT_EQ(other->GetState(), BARRIER_CLOSED);
    EXPECT_EQ(StockOf(RESOURCE_GAS), 80);
    EXPECT_EQ(generator->GetState(), GENERATOR_DONE);
    EXPECT_EQ(Level().m_vTexts.size(), 10u);
    EXPECT_EQ(generator->GetActionStatus(), -1);
    // A finished generator no longer answers to clicks, besides refusing orders.
    EXPECT_EQ(generator->HitTest(generator->GetPosition()), 0);
    // Two more cycles' worth of time, to show that a finished generator stops paying.
    Ticks(60);
    EXPECT_EQ(StockOf(RESOURCE_GAS), 80);
}

TEST_F(Machines, AGeneratorWithoutGasSwitchesItselfOffAtTheFirstCycle) {
    // One gas is less than a cycle's price of 2. The action status refuses the order, but SwitchOn
    // goes past that check, so the generator has to notice the shortage by itself.
    Stock(0, 0, 0, 1);
    cBarrier* swarm = Swarm("hive", 100.0f);
    cGenerator* generator = Generator("", "hive");
    EXPECT_EQ(generator->GetKind(), "generator");
    EXPECT_EQ(generator->GetActionStatus(), ACTION_TOO_EXPENSIVE);
    SwitchOn(generator);
    // The first payment falls due on tick 30, so after 29 ticks it still runs. The failed payment
    // takes nothing: the stock stays at 1, and the swarm gets no charge.
    Ticks(29);
    EXPECT_EQ(generator->GetState(), GENERATOR_RUNNING);
    Tick();
    EXPECT_EQ(generator->GetState(), GENERATOR_OFF);
    EXPECT_EQ(StockOf(RESOURCE_GAS), 1);
    EXPECT_FLOAT_EQ(swarm->GetWorkTimeLeft(), 0.0f);
    EXPECT_TRUE(Level().m_vTexts.empty());
}

TEST_F(Machines, AWorkerSwitchesARunningGeneratorOffAgainAndItStopsShaking) {
    Stock(0, 0, 0, 100);
    Swarm("hive", 100.0f);
    cGenerator* generator = Generator("generator", "hive");
    SwitchOn(generator);
    Tick();
    EXPECT_EQ(generator->GetHintText(), qim::GetLocalizedText("generator_off"));
    SwitchOn(generator);
    EXPECT_EQ(generator->GetState(), GENERATOR_OFF);
    // The shake is part of the generator's own step, so a tick after the switch-off is needed to
    // bring the drawing offset back to zero.
    Tick();
    EXPECT_FLOAT_EQ(generator->GetDrawOffset().x, 0.0f);
    EXPECT_FLOAT_EQ(generator->GetDrawOffset().y, 0.0f);
}

TEST_F(Machines, AnUnnamedGeneratorTakesNoUnnamedObject) {
    Swarm("", 100.0f);
    EXPECT_TRUE(Generator("generator", "")->GetLinked().empty());
}

TEST_F(Machines, APumpChargesByItsShopFactorAndPaysEightGas) {
    // The item's factor doubles the charge speed. The group's factor is cleared so that nothing
    // else enters the product.
    luaL_dostring(qim::GetScriptState(), "bonus_item_coeff11 = 2\nbonus_group_coeff3 = nil");
    m_Services.m_Profile["btBuyItem11"] = "yes";
    Stock(0, 0, 0, 100);
    cBarrier* flood = Swarm("dam", 100.0f);
    cGenerator* pump = Generator("pump", "dam");
    EXPECT_TRUE(pump->IsPump());
    EXPECT_EQ(pump->GetCyclePrice().Get(RESOURCE_GAS), 8);
    SwitchOn(pump);
    // At factor 2 a cycle takes 15 ticks instead of 30. Each costs 8, so the stock goes from 100
    // to 92, then to 60 after five cycles, and the tenth opens the barrier.
    Ticks(15);
    EXPECT_EQ(StockOf(RESOURCE_GAS), 92);
    Ticks(4 * 15);
    EXPECT_EQ(StockOf(RESOURCE_GAS), 100 - 5 * 8);
    EXPECT_EQ(pump->GetHintText(), qim::GetLocalizedText("waterpump_off"));
    Ticks(5 * 15);
    EXPECT_EQ(flood->GetState(), BARRIER_OPENED);
    EXPECT_EQ(pump->GetState(), GENERATOR_DONE);
    // The script state outlives this test, so the factor is taken out again for those that follow.
    luaL_dostring(qim::GetScriptState(), "bonus_item_coeff11 = nil");
}

TEST_F(Machines, TheRadarAndTheNightDecideWhetherAGeneratorCanBeOrdered) {
    Stock(0, 0, 0, 100);
    // Level 669 asks for the repaired radar and for night, and 621 for night alone, which binds
    // its generator but not its pump. The other two levels ask for neither: 404 works without the
    // radar and 622 by day.
    const struct {
        const char* level;
        const char* kind;
        bool radar, night;
        int status;
    } rows[] = {
        {"669", "generator", false, true, ACTION_NO_ROUTE},  {"669", "generator", true, false, ACTION_ONLY_AT_NIGHT},
        {"669", "generator", true, true, ACTION_POSSIBLE},   {"621", "generator", false, false, ACTION_ONLY_AT_NIGHT},
        {"404", "generator", false, true, ACTION_POSSIBLE},  {"621", "pump", false, false, ACTION_POSSIBLE},
        {"622", "generator", false, false, ACTION_POSSIBLE},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(FormatString("%s %s", row.level, row.kind));
        Level().SetName(row.level);
        m_Rules.m_bRadarRepaired = row.radar;
        Level().m_bNight = row.night;
        cGenerator* generator = Generator(row.kind, "g");
        EXPECT_EQ(generator->GetActionStatus(), row.status);
        // The radar's hint is expected in one case only: level 669 with the radar still broken.
        const bool radarHint = std::string(row.level) == "669" && !row.radar;
        EXPECT_EQ(generator->GetHintText() == qim::GetLocalizedText("FirstRepairRadar"), radarHint);
    }
}

TEST_F(Machines, TheTechGeneratorUnlocksItsAchievementWhenItStops) {
    Stock(0, 0, 0, 100);
    cGenerator* generator = Generator("tech", "t");
    SwitchOn(generator);
    EXPECT_FALSE(Unlocked("achieve_011"));
    // The second message switches the generator off, and that is what unlocks the achievement;
    // starting it did not.
    SwitchOn(generator);
    EXPECT_TRUE(Unlocked("achieve_011"));
}

TEST_F(Machines, ATransformatorOpensPowersAndSetsOffWhatSharesItsName) {
    Stock(0, 0, 150);
    Level().SetName("609");
    cBarrier* darkness = MakeObject<cBarrier>(vec2{100.0f, 0.0f}, "darkness0", "", "grid");
    cLighthouse* lighthouse = MakeObject<cLighthouse>(vec2{200.0f, 0.0f}, "lighthouse", "", "grid");
    cDecor* wires = Make<cDecor>(vec2{250.0f, 0.0f});
    wires->SetName("grid");
    // Its name differs, so it is not powered along with the first one. It keeps the level's
    // achievement locked until it is switched on too.
    cTransformator* other = MakeObject<cTransformator>(vec2{400.0f, 0.0f}, "", "", "far");
    cTransformator* machine = MakeObject<cTransformator>(vec2{300.0f, 0.0f}, "any", "", "grid");
    machine->LinkByName();
    EXPECT_EQ(machine->GetKind(), "transformator");
    EXPECT_EQ(machine->GetState(), POWER_WAITING);
    EXPECT_EQ(machine->GetPrice().Get(RESOURCE_MONEY), 100);
    EXPECT_EQ(lighthouse->GetState(), POWER_WAITING);
    EXPECT_EQ(lighthouse->GetActionStatus(), -1);
    EXPECT_FALSE(lighthouse->IsAvailable());
    // Three objects are named "grid" but two are linked: the decor is left out of the list, though
    // switching on still removes it from the scene.
    EXPECT_EQ(machine->GetLinked().size(), 2u);

    SwitchOn(machine);
    EXPECT_EQ(darkness->GetState(), BARRIER_OPENED);
    EXPECT_EQ(lighthouse->GetState(), POWER_ON);
    EXPECT_EQ(lighthouse->GetHintText(), "");
    EXPECT_EQ(machine->GetAnimationName(), "working");
    EXPECT_EQ(machine->GetActionStatus(), -1);
    EXPECT_EQ(machine->GetHintText(), "");
    const std::vector<intptr_t> recounts = Level().Posted(SCENE_EVENT_RECOUNT_TASKS);
    // The event names the type whose tasks are to be counted again, and it is looked for among the
    // posted ones because others may be there too.
    EXPECT_NE(std::find(recounts.begin(), recounts.end(), OBJECT_TYPE_TRANSFORMATOR), recounts.end());
    Level().Tick(); // the scene takes removed objects out after its step
    EXPECT_EQ(wires->GetLayer(), -1);
    EXPECT_FALSE(Unlocked("achieve_609"));
    SwitchOn(other);
    EXPECT_TRUE(Unlocked("achieve_609"));
}

TEST_F(Machines, ATransformatorWithoutPartnersSaysSoInTheLog) {
    // Empties the log first, so a line from the setup cannot be mistaken for the transformator's
    // message.
    m_Core.TakeLog();
    MakeObject<cTransformator>(vec2{0.0f, 0.0f}, "", "", "")->LinkByName();
    EXPECT_TRUE(LogHas("Unnamed transformator! Set name to attach objects"));
    MakeObject<cTransformator>(vec2{0.0f, 0.0f}, "", "", "alone")->LinkByName();
    EXPECT_TRUE(LogHas("There is no objects attached to transformator"));
}

TEST_F(Machines, ATransformatorTooDearForTheStockCannotBeOrdered) {
    // One short of the price of 100 money, the closest stock that must still be refused.
    Stock(0, 0, 99);
    cTransformator* machine = MakeObject<cTransformator>(vec2{0.0f, 0.0f}, "", "", "grid");
    EXPECT_EQ(machine->GetActionStatus(), ACTION_TOO_EXPENSIVE);
    // rfind from position 0 can match at the very start only, so this asks whether the hint begins
    // with the machine's name; the text after it is left open.
    EXPECT_EQ(machine->GetHintText().rfind(qim::GetLocalizedText("transformator") + "\n", 0), 0u);
}

TEST_F(Machines, AWorkerClosesATapInThreeSecondsTurningItsHandle) {
    Level().SetName("631");
    cTap* first = MakeObject<cTap>(vec2{0.0f, 0.0f}, "gas", "", "pipe");
    cTap* last = MakeObject<cTap>(vec2{100.0f, 0.0f}, "gas");
    EXPECT_EQ(first->GetState(), TAP_FLOWING);
    EXPECT_EQ(first->GetPrice().Get(RESOURCE_FOOD), 50);
    EXPECT_EQ(first->GetLayer(), 6);
    const qim::sRectF click = first->GetClickRect();
    EXPECT_FLOAT_EQ(click.x, -24.0f);
    EXPECT_FLOAT_EQ(click.height, 36.0f);

    // The first call just starts the work, so the steps below are counted from the second.
    EXPECT_EQ(first->Work(cObject::kTickSeconds), WORK_STARTED);
    EXPECT_EQ(first->GetHintText(), "");
    int frameMoves = 0;
    int result = WORK_RUNNING;
    int steps = 0;
    int frame = first->GetFrame();
    // The bound of 1000 steps ends the loop if the work never finishes; the check for about 90
    // steps, three seconds at 30 a second, then fails.
    while (result == WORK_RUNNING && steps < 1000) {
        result = first->Work(cObject::kTickSeconds);
        Tick(); // the tap's own step leaves the handle alone
        frameMoves += first->GetFrame() != frame ? 1 : 0;
        frame = first->GetFrame();
        ++steps;
    }
    EXPECT_NEAR(steps, 90, 1);
    EXPECT_GT(frameMoves, 0);
    EXPECT_EQ(first->GetState(), TAP_CLOSED);
    EXPECT_EQ(first->GetAnimationName(), "closed") << "a closed tap shows its closed picture";
    EXPECT_EQ(first->GetActionStatus(), -1);
    EXPECT_EQ(Level().Posted(SCENE_EVENT_TAP_DONE).back(), first->GetId());
    EXPECT_TRUE(Unlocked("achieve_006"));
    // One tap is still open, and this achievement waits for the last one, while the other came
    // with the first tap closed.
    EXPECT_FALSE(Unlocked("achieve_002"));

    last->Work(1.0f);
    // Five seconds in one step, more than the three the work takes, so the tap closes at once.
    last->Work(5.0f);
    EXPECT_TRUE(Unlocked("achieve_002"));
}

TEST_F(Machines, AFlowingTapShowsItsPriceAndStopsNothingOfItsOwnOnTick) {
    Stock(100, 0, 0);
    cTap* tap = MakeObject<cTap>(vec2{0.0f, 0.0f}, "oil");
    EXPECT_EQ(tap->GetHintText(), qim::GetLocalizedText("tap") + "\n" + qim::GetLocalizedText("Price") + ": " +
                                      tap->GetPrice().ToPriceText(Level().GetResources()));
    const int frame = tap->GetFrame();
    Ticks(30);
    EXPECT_EQ(tap->GetFrame(), frame);

    // Its "Gas flows" hint ends with the flow: at the first step once closed.
    const HintPopupHandle shown = 7;
    tap->SetHintPopup(shown);
    Tick();
    EXPECT_NE(tap->GetHintPopup(), kNoHintPopup) << "shown for its time";
    tap->Work(1.0f);
    tap->Work(5.0f);
    ASSERT_EQ(tap->GetState(), TAP_CLOSED);
    // Closing leaves the handle in place; the tap lets go of it in its next own step, so this tick
    // is needed.
    Tick();
    EXPECT_EQ(tap->GetHintPopup(), kNoHintPopup);
}

} // namespace
