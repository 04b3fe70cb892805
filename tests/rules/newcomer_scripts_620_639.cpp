#include "tests/rules/newcomer_scripts.h"

namespace qim_test {

const std::vector<sNewcomerLevel>& NewcomerLevels620To639() {
    static const std::vector<sNewcomerLevel> levels{
        // The heliports, the derrick for more gas; each farmer, the drums,
        // the road and a bale as the tutorial asks.
        {"620",
         {Order("heliport1"), Order("heliport2"), Order("heliport3"), Order("derrick1"), Order("farmer1"),
          Order("farmer2"), Order("farmer3"), Order("drum1"), Order("drum2"), Order("tree1"), Order("stone1"),
          Order("bale1")},
         3},
        // The keeper by helicopter and the road by day; the generator once
        // it is dark, and the plane lands for the crowd.
        {"621", {Order("keeper1"), Order("heliport1"), Order("tree1"), Order("stone1"), OrderWhen("#9", IsNight)}, 3},
        // The burning tree, then the road to the exit.
        {"622", {Order("tree3"), Order("tree1"), Order("tree2"), Order("stone1")}, 3},
        // The burning tree before it reaches the hiker, the helicopter to
        // him; the smoke machine and the road.
        {"623", {Order("firetree1"), Order("heliport1"), Order("hiker1"), Order("#10"), Order("tree4")}, 3},
        // The lift station first, the climbers one by one, the road.
        {"624",
         {Order("liftbase1"), Order("climber1"), Order("climber2"), Order("climber3"), Order("climber4"),
          Order("tree1"), Order("road1")},
         3},
        // The garage, the car to each picker, the road and the field lane's
        // tree.
        {"625",
         {Order("garage1"), Order("picker1"), Order("picker2"), Order("stone1"), Order("track1"), Order("tree1"),
          Order("tree2")},
         3},
        // The kennel, the dog to each snake; each tap before the road under
        // it.
        {"626",
         {Order("kennel1"), Order("snake1"), Order("tap1"), Order("road1"), Order("snake2"), Order("tap2"),
          Order("stone1")},
         3},
        // The built house upgraded, the money bonus, the ruin and the plot;
        // the road, the purse and the sawmill's upgrade.
        {"627",
         {MenuOrder("house1", "update"), Order("bonus1"), Order("house2"), MenuOrder("plot1", "bt_house"),
          Order("tree1"), Order("stone1"), Order("purse1"), MenuOrder("upgrade", "update")},
         3},
        // The derrick for the train's gas, the firefighter to the tree on
        // the line and the tree cleared; the drums.
        {"628", {Order("derrick1"), Order("fire1"), Order("drum1"), Order("drum2"), Order("fire1")}, 3},
        // The campfire, the fishermen, the road; at night the bonfire by
        // the transformer, and the transformer.
        {"629",
         {Order("campfire"), Order("#18"), Order("#19"), Order("tree1"), OrderWhen("bonfire1", IsNight),
          Order("power")},
         3},
        // The dog from ruin to ruin, the road ahead of it, the medic to
        // the one found hurt; the toolbox and the pickup.
        {"630",
         {Order("ruin1"), Order("stone1"), Order("tree1"), Order("ruin2"), Order(kIllPerson), Order("ruin3"),
          Order("ruin4"), Order("ruin5"), Order("ruin6"), Order("toolbox"), Order("bonus1")},
         3},
        // The near tap, the boat to each roof, the far tap, the road; the
        // timber, the pickup and the food.
        {"631",
         {Order("tap1"), Order("roof1"), Order("tap2"), Order("roof2"), Order("tree1"), Order("stone1"), Order("road1"),
          Order("timber1"), Order("bonus1"), Order("basket1")},
         2},
        // The kennel, the dog to each walker, the road and the cat.
        {"632",
         {Order("kennel1"), Order("swimmer1"), Order("swimmer2"), Order("tree1"), Order("stone1"), Order("cat1")},
         3},
        // The depot, the crane to the bridge and the wreckage, the car to
        // the quarrymen and the chest.
        {"633",
         {Order("depot"), Order("stone1"), Order("bridge1"), Order("wreck1"), Order("quarryman1"), Order("quarryman2"),
          Order("crate1")},
         3},
        // The tap that feeds the first fire, the fire station, that fire;
        // the second tap and its fire, the stone.
        {"634",
         {First("tap1"), Order("station1"), Order("gasfire1"), Order("tap2"), Order("gasfire2"), Order("stone1")},
         3},
        // The hikers while the lane is clear, the stone.
        {"635", {Order("hiker1"), Order("hiker2"), Order("hiker3"), Order("stone1")}, 3},
        // The way to the transformer and the transformer; at night the
        // bonfires, and the stone in their light.
        {"636",
         {Order("tree1"), Order("rock1"), Order("power"), OrderWhen("bonfire1", IsNight),
          OrderWhen("bonfire2", IsNight), OrderWhen("bonfire3", IsNight), Order("stone1")},
         3},
        // The police station and the cop to the robber; the dynamite to the
        // boulder, the house, the cop to the sawmill when a robber sits in
        // it, and to the second robber.
        {"637",
         {Order("police1"), Order("tree1"), Order("robber1"), Order("barrier_before"), Order("dynamite1"),
          Order("house1"), OrderWhen("sawmill1", Robbed("sawmill1")), Order("robber2")},
         3},
        // The stone and the tree before the campfire, then the campfire; at
        // night the bonfire by the road, the hikers and the last tree.
        {"638",
         {First("stone1"), First("tree1"), First("campfire"), OrderWhen("bonfire1", IsNight), Order("#20"),
          Order("#21"), Order("tree2")},
         3},
        // The fire by the barn first, then the others, the farmhand and the
        // tree.
        {"639",
         {First("fire_h3"), Order("fire_h1"), Order("farmhand"), Order("fire_h5"), Order("fire_h2"), Order("fire_h6"),
          Order("fire_h7"), Order("fire_h4"), Order("tree1")},
         3},
    };
    return levels;
}

} // namespace qim_test
