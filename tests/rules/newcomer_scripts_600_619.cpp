#include "tests/rules/newcomer_scripts.h"

namespace qim_test {

const std::vector<sNewcomerLevel>& NewcomerLevels600To619() {
    static const std::vector<sNewcomerLevel> levels{
        // The tutorial's tree.
        {"600", {Order("tree1")}, 3},
        // The tree at the crossroads, then the ruined house.
        {"601", {Order("tree1"), Order("#7")}, 3},
        // The bridge first, the burger stand and the house beyond it, and
        // the lost dog.
        {"602", {Order("bridge1"), Order("burger1"), Order("#6"), Order("#10")}, 3},
        // The road cleared.
        {"603", {Order("stone1"), Order("tree1")}, 3},
        // The tree on the side track, the transformer at its end; the
        // sawmill, the house and the stone on the road.
        {"604", {Order("tree1"), Order("#15"), Order("sawmill1"), Order("house1"), Order("stone1")}, 3},
        // The road mended first, the sick neighbour; the burger stand, the
        // house and the stone.
        {"605", {First("road1"), Order("sick1"), Order("burger1"), Order("house1"), Order("stone1")}, 3},
        // The police station, then the robbed house past the tree; the
        // garage and the big rock.
        {"606", {Order("police1"), Order("tree1"), Order("house1"), Order("garage1"), Order("rock1")}, 3},
        // The tree, the landing mark, the houses and the sawmill with the
        // timber it drops.
        {"607",
         {Order("tree1"), Order("delivery1"), Order("house1"), Order("stone1"), Order("pile1"), Order("pile2"),
          Order("house2"), Order("sawmill1")},
         3},
        // No talk: the road from the base, and the ruins beside it.
        {"608",
         {Order("tree1"), Order("burger1"), Order("road1"), Order("stone1"), Order("tree2"), Order("house1"),
          Order("garage1")},
         3},
        // The way to the transformer on the side track, the transformer;
        // the houses, the burger stand and the road.
        {"609",
         {Order("tree1"), Order("stone1"), Order("rock1"), Order("#19"), Order("house1"), Order("house2"),
          Order("burger1"), Order("road1")},
         3},
        // The taps first, the road and the tree, then the food heaps.
        {"610",
         {Order("tap1"), Order("tap2"), Order("road1"), Order("tree1"), Order("#14"), Order("#15"), Order("#16"),
          Order("#17")},
         3},
        // The stone, the near tap and the sticker by day; at night the far
        // bonfire, and in its light the tree and the far tap.
        {"611",
         {Order("stone1"), Order("tap2"), Order("sticker1"), OrderWhen("bonfire2", IsNight), Order("tree1"),
          Order("tap1")},
         3},
        // The plots as the tutorial shows them: a sawmill on each of the
        // first two, the burger stand on the third; the road, the sticker
        // and the planks.
        {"612",
         {MenuOrder("plot1", "bt_sawmill"), MenuOrder("builds", "bt_sawmill"), MenuOrder("plot2", "bt_burger"),
          Order("tree1"), Order("road1"), Order("sticker3"), Order("planks1")},
         3},
        // The seaport first, the derrick, the boat to each swimmer, the
        // drums and the road.
        {"613",
         {First("seaport1"), Order("derrick1"), Order("swimmer1"), Order("stone1"), Order("drum1"), Order("drum2"),
          Order("swimmer2"), Order("tree1"), Order("swimmer3"), Order("sticker2")},
         3},
        // The first roof, the taps before the road under them, the second
        // roof.
        {"614", {Order("roof1"), Order("#18"), Order("tap2"), Order("road1"), Order("stone1"), Order("roof2")}, 3},
        // The pickups and the sawmills, the road, the landing mark and the
        // timber it drops.
        {"615",
         {Order("bonus1"), Order("sawmill1"), Order("tree1"), Order("bonus2"), Order("sawmill2"), Order("stone1"),
          Order("delivery1"), Order("road1"), Order("pile1"), Order("pile2"), Order("pile3")},
         3},
        // The kennel, the dog-food plant and its bones; the road, the dog to
        // the find and to the walker.
        {"616",
         {Order("kennel1"), Order("dogfood1"), Order("tree1"), Order("bones1"), Order("bones2"), Order("bones3"),
          Order("stone1"), Order("find1"), Order("walker")},
         3},
        // The campfire first, the stone, the hikers and the tree.
        {"617", {Order("campfire"), Order("stone1"), Order("#16"), Order("tree1"), Order("#17")}, 3},
        // The hospital first, the road, the medics to the sick; the medic
        // place when the tutorial shows it.
        {"618", {First("hospital1"), Order("tree1"), Order("stone1"), Order("#17"), Order("#18"), Order("cure1")}, 3},
        // The camper first, as the talk asks: the stone, the burning tree
        // beside him, the camper; then the burning house and the sticker.
        {"619", {Order("stone1"), Order("fire_tree"), Order("camper"), Order("fire_house"), Order("sticker0")}, 3},
    };
    return levels;
}

} // namespace qim_test
