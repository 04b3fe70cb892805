#include "tests/rules/newcomer_scripts.h"

namespace qim_test {

const std::vector<sNewcomerLevel>& NewcomerLevels640To659() {
    static const std::vector<sNewcomerLevel> levels{
        // The pump, the boat to the channel, the helicopter pad and its
        // helicopter to the knolls; the road, the pickup and the shoal.
        {"640",
         {Order("pump1"), Order("swimmer1"), Order("swimmer2"), Order("heliport1"), Order("knoll1"), Order("knoll2"),
          Order("tree1"), Order("bonus1"), Order("fish1")},
         3},
        // The police station, the cop and the dog along the road, the stone.
        {"641",
         {Order("police1"), Order("tree1"), Order("robber1"), Order("snake1"), Order("robber2"), Order("snake2"),
          Order("stone1")},
         3},
        // The hospital and the timber by the only plane first, as the talk
        // says; the medics to the sick along the road as it opens, the
        // timber's piles, and a fresh cure when the tutorial asks.
        {"642",
         {Order("hospital1"), Order("delivery1"), Order("#22"), Order("tree1"), Order("stone1"), Order("road1"),
          Order("#23"), Order("#24"), Order("pile1"), Order("pile2"), Order("pile3"), Order("cure1")},
         3},
        // The station first, the way to the derrick's timber; the train's
        // timber, the derrick, its gas and the pickup.
        {"643",
         {Order("station1"), Order("road1"), Order("stone1"), Order("tree1"), Order("timber1"), Order("timber2"),
          Order("derrick1"), Order("drum1"), Order("bonus1")},
         3},
        // The machine for the swarms, then the transformer and the road.
        {"644", {Order("tree1"), Order("hive"), Order("power"), Order("stone1")}, 3},
        // The fire burnt low first, the drift, the other fire; the herders
        // and the road.
        {"645",
         {Order("campfire1"), Order("drift1"), Order("campfire2"), Order("tree1"), Order("#20"), Order("#21"),
          Order("tree2")},
         3},
        // The money, the houses, the barn torn down and a house on its
        // plot, the road; the first house raised.
        {"646",
         {Order("money1"), Order("house1"), Order("tree1"), MenuOrder("barn", "destroy"), MenuOrder("barn", "bt_house"),
          Order("house2"), Order("money2"), Order("road1"), Order("money3"), MenuOrder("house1", "update")},
         3},
        // The surveyor by the lift, the dog to the sheds, the crane to the
        // slab, the dynamite to the boulder.
        {"647", {Order("surveyor"), Order("ruin1"), Order("ruin2"), Order("slab1"), Order("dynamite1")}, 3},
        // The heliport, the helicopter to the animals; the car to the
        // shepherd, the dog to his things, the pickup and the crates.
        {"648",
         {Order("heliport1"), Order("dog1"), Order("cat1"), Order("tree1"), Order("shepherd"), Order("find1"),
          Order("find2"), Order("bonus1"), Order("crate1"), Order("crate2"), Order("crate3")},
         3},
        // The hikers freed, the firefighters to the burning road and to
        // each fir the shower sets alight; the generator at night.
        {"649",
         AndFightFires({Order("tree1"), Order("stone1"), Order("hiker1"), Order("hiker2"), Order("lavafire1"),
                        OrderWhen("gen1", IsNight)},
                       8),
         3},
        // The dog to both halves of the wreck, the medic to whoever is
        // hurt; the road.
        {"650", {Order("pine1"), Order("cabin"), Order("stone1"), Order(kIllPerson), Order("tail"), Order("pine2")}, 3},
        // The fire station first, then each tap before its fire; the
        // stone, the dog to the pump house and the medic to its keeper.
        {"651",
         {First("station1"), Order("tap1"), Order("gasfire1"), Order("tap2"), Order("gasfire2"), Order("stone1"),
          Order("pumphouse"), Order(kIllPerson)},
         3},
        // The police station and the cop to the robber; the campfire, the
        // hikers and the stone.
        {"652",
         {Order("police1"), Order("robber1"), Order("campfire"), Order("#18"), Order("#19"), Order("stone1")},
         3},
        // The crane to the bridge, the charge to the boulder, the dog to the
        // office, the crane to the wreckage.
        {"653", {Order("depot"), Order("bridge1"), Order("dynamite1"), Order("office"), Order("wreck1")}, 3},
        // The derrick and the seaport, the boat to each swimmer, the drums;
        // the dog to the mill, the medic, the road.
        {"654",
         {Order("derrick1"), Order("seaport1"), Order("swimmer1"), Order("swimmer2"), Order("swimmer3"), Order("drum1"),
          Order("drum2"), Order("mill"), Order(kIllPerson), Order("stone1"), Order("tree1")},
         3},
        // The bonfires by the ruins, the dog to each ruin, the road, the
        // medic to whoever is found hurt.
        {"655",
         {Order("tree1"), Order("bonfire1"), Order("ruin1"), Order("ruin2"), Order("rock1"), Order("bonfire2"),
          Order("ruin3"), Order(kIllPerson)},
         3},
        // The way to the transformer and the transformer; the police
        // station and the cop to the robber; the stone.
        {"656",
         {Order("tree1"), Order("rock1"), Order("power"), Order("police1"), Order("robber1"), Order("stone1")},
         3},
        // The fire against the barn first, the others, the medic to the
        // shepherd, the tree.
        {"657",
         {First("fire_h2"), Order("fire_h1"), Order("shepherd"), Order("fire_h4"), Order("fire_h5"), Order("fire_h3"),
          Order("tree1")},
         3},
        // The hospital, the dog to the hut, the road and the medics to the
        // loggers; the plane for a fresh cure once the cure runs low.
        {"658",
         {Order("hospital1"), Order("tree1"), Order("hut"), Order("stone1"), Order("#21"), Order("#22"), Order("#23"),
          OrderWhen("cure1", CureBelow(10.0f))},
         3},
        // The road to the depot; its drums once the platform is full.
        {"659", {Order("tree1"), Order("stone1"), OrderWhen("drum1", CrowdOf(10)), Order("drum2")}, 3},
    };
    return levels;
}

const std::vector<sNewcomerLevel>& NewcomerLevels660To669() {
    static const std::vector<sNewcomerLevel> levels{
        // The fire by the shed first, the other; the dockhand, the dog to
        // the ruins, the medic to whoever is hurt, the road.
        {"660",
         {First("fire_h1"), Order("fire_h2"), Order("dockhand"), Order("stone1"), Order("ruin1"), Order("ruin2"),
          Order("ruin3"), Order(kIllPerson), Order("tree1")},
         3},
        // Each tap, the charge to the boulder, the crane to the wreckage.
        {"661", {Order("tap1"), Order("tap2"), Order("depot"), Order("dynamite1"), Order("wreck1")}, 3},
        // The police station by day, the tree; at night the fires by the
        // robbers and by the transformer, the cop and the transformer.
        {"662",
         {Order("police1"), Order("tree1"), OrderWhen("bonfire1", IsNight), Order("robber1"),
          OrderWhen("bonfire2", IsNight), Order("power"), Order("robber2")},
         3},
        // The campfire, the charge to the boulder; the quarrymen and the
        // tree.
        {"663",
         {Order("campfire"), Order("stone1"), Order("dynamite1"), Order("#19"), Order("#20"), Order("tree1")},
         3},
        // The first piece of the wreck off the road, then the fire before
        // it reaches the wing; the mechanic, the other pieces and the pilot.
        {"664",
         {First("part1"), First("fuelfire1"), Order("mechanic"), Order("part2"), Order("part3"), Order("pilot")},
         3},
        // The crane's depot and the bridge, the car to the shepherds; the
        // police for the robber, the stone.
        {"665",
         {Order("depot"), Order("stone1"), Order("bridge1"), Order("shepherd1"), Order("shepherd2"), Order("robber1")},
         3},
        // The dog to each miller, then to the ruins; the medic to whoever
        // is hurt, the road.
        {"666",
         {Order("miller1"), Order("miller2"), Order("miller3"), Order("tree1"), Order("road1"), Order("ruin1"),
          Order("ruin2"), Order(kIllPerson)},
         3},
        // The fire by the net shed first, the others; the dockhand, the
        // sailor, the road.
        {"667",
         {Order("fire_h2"), Order("fire_h1"), Order("fire_h3"), Order("fire_h4"), Order("dockhand"), Order("sailor"),
          Order("crates1"), Order("stone1")},
         3},
        // The dog to the ruins, the cop to the robber, the charge to the
        // boulder, the medic to whoever is hurt, the crane to the wreckage.
        {"668",
         {Order("ruin1"), Order("robber1"), Order("dynamite1"), Order("ruin2"), Order("ruin3"), Order(kIllPerson),
          Order("wreck1")},
         3},
        // The radar first; the tap, the stone and the tree; at night the
        // generator.
        {"669", {First("radar1"), Order("tap1"), Order("stone1"), Order("tree1"), OrderWhen("#9", IsNight)}, 3},
    };
    return levels;
}

} // namespace qim_test
