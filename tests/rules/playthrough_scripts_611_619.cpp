#include "tests/rules/playthrough_scripts_611_619.h"

namespace qim_test {

namespace {

// Clicked again twice a second for up to a minute until the object has its
// job: a barrier once the road to it is open, an order once a unit is free
// or the thing is lit.
sScriptedClick Until(float second, const char* object) { return sScriptedClick{second, object, 0, 60.0f}; }
// A click on a plot or a building and then on a button of its menu.
sScriptedClick Menu(float second, const char* object, const char* control) {
    return sScriptedClick{second, object, 0, 60.0f, control};
}

} // namespace

const std::vector<sCampaignLevel>& Levels611To619() {
    static const std::vector<sCampaignLevel> levels{
        // By day the big stone and the near tap; at nightfall the far
        // bonfire, and in its light the tree and the far tap.
        {"611",
         {Until(0.5f, "stone1"), Until(1.0f, "tap2"), Until(2.0f, "sticker1"), Until(9.0f, "bonfire2"),
          Until(10.0f, "tree1"), Until(10.0f, "tap1")},
         3,
         {},
         {},
         // Every tap closed.
         {"achieve_002"}},
        {"612",
         {Menu(0.5f, "plot1", "bt_sawmill"), Menu(1.0f, "builds", "bt_sawmill"), Menu(1.2f, "plot2", "bt_burger"),
          Until(1.5f, "tree1"), Until(2.0f, "road1"), Until(2.5f, "sticker3"), Until(3.0f, "planks1")},
         3},
        {"613",
         {Until(0.5f, "seaport1"), Until(1.0f, "derrick1"), Until(2.0f, "swimmer1"), Until(3.0f, "stone1"),
          Until(4.0f, "drum1"), Until(4.0f, "drum2"), Until(5.0f, "swimmer2"), Until(6.0f, "tree1"),
          Until(7.0f, "swimmer3"), Until(7.5f, "sticker2")},
         3,
         {},
         {},
         // A seaport rebuilt.
         {"achieve_005"}},
        {"614",
         {Until(0.5f, "roof1"), Until(1.0f, "#18"), Until(1.5f, "tap2"), Until(2.0f, "road1"), Until(3.0f, "stone1"),
          Until(4.0f, "roof2")},
         3,
         {},
         {},
         // A tap closed here, a named person carried off a roof.
         {"achieve_614", "achieve_018"}},
        {"615",
         {Until(0.5f, "bonus1"), Until(1.0f, "sawmill1"), Until(1.5f, "tree1"), Until(2.0f, "bonus2"),
          Until(3.0f, "sawmill2"), Until(4.0f, "stone1"), Until(5.0f, "delivery1"), Until(6.0f, "road1"),
          Until(8.0f, "pile1"), Until(8.0f, "pile2"), Until(8.0f, "pile3")},
         3,
         {},
         {},
         // The plane over its target here.
         {"achieve_615"}},
        {"616",
         {Until(0.5f, "kennel1"), Until(1.0f, "dogfood1"), Until(1.5f, "tree1"), Until(2.0f, "bones1"),
          Until(2.0f, "bones2"), Until(2.5f, "bones3"), Until(3.0f, "stone1"), Until(4.0f, "find1"), Until(5.0f, "walker")},
         3},
        {"617",
         {Until(0.5f, "campfire"), Until(1.0f, "stone1"), Until(2.0f, "#16"), Until(3.0f, "tree1"), Until(4.0f, "#17")},
         3,
         // Only the road is cleared: the bonfire cools and the hikers freeze.
         {Until(0.5f, "stone1")},
         "GameOver_PeopleFreezed"},
        {"618",
         {Until(0.5f, "hospital1"), Until(1.0f, "tree1"), Until(1.5f, "stone1"), Until(2.0f, "#17"),
          Until(8.0f, "cure1"), Until(9.0f, "#18")},
         3,
         // Only the tree: the cure runs out while both are still ill.
         {Until(0.5f, "tree1")},
         "GameOver_TimerCure"},
        {"619",
         {Until(0.5f, "stone1"), Until(1.0f, "fire_house"), Until(1.5f, "fire_tree"), Until(2.0f, "camper"),
          Until(2.5f, "sticker0")},
         3,
         // Only the stone: the fire leaps to the camper's tree.
         {Until(0.5f, "stone1")},
         "GameOver_PeopleInFire"},
    };
    return levels;
}

} // namespace qim_test
