#include "tests/rules/playthrough_scripts_630_639.h"

namespace qim_test {

namespace {

// Clicked again twice a second until the object has its job: a barrier
// once the road to it is open, an order once a unit is free, a person once
// a search has brought him out.
sScriptedClick Until(float second, const char* object, float retryFor = 90.0f) {
    return sScriptedClick{second, object, 0, retryFor};
}

} // namespace

const std::vector<sCampaignLevel>& Levels630To639() {
    static const std::vector<sCampaignLevel> levels{
        // The dog goes from ruin to ruin along the street while the workers
        // clear the stone and the tree ahead of it; the one found hurt
        // (the second ruin's, the second person made) gets the medic.
        {"630",
         {Until(0.5f, "ruin1"), Until(1.0f, "stone1"), Until(1.5f, "tree1"), Until(2.0f, "ruin2"), Until(2.5f, "#43"),
          Until(3.0f, "ruin3"), Until(3.5f, "ruin4"), Until(4.0f, "ruin5"), Until(4.5f, "ruin6"),
          Until(5.0f, "bonus1"), Until(5.0f, "toolbox")},
         3},
        // The tree first, then the near tap and the boat to the first roof;
        // the far tap, the stone and the broken road, and the second roof.
        {"631",
         {Until(0.5f, "tree1"), Until(0.8f, "timber1"), Until(1.0f, "roof1"), Until(1.5f, "tap1"), Until(2.0f, "stone1"),
          Until(2.5f, "tap2"), Until(3.0f, "roof2"), Until(3.5f, "road1"), Until(4.0f, "bonus1"), Until(4.0f, "basket1")},
         3},
        // The kennel, the tree and the stone; the dog to each walker in
        // turn, and a worker after the cat once the second walker is
        // ashore: the level ends with its last task, and no one may be
        // left in the water then for the pond's badge.
        {"632",
         {Until(0.5f, "kennel1"), Until(1.0f, "tree1"), Until(1.5f, "stone1"), Until(2.0f, "swimmer1"),
          Until(3.0f, "swimmer2"), Until(40.0f, "cat1")},
         3},
        // The stone and the depot; the crane to the bridge and on to the
        // wreckage, the off-road car to each quarryman once the bridge is
        // back.
        {"633",
         {Until(0.5f, "stone1"), Until(1.0f, "depot"), Until(1.5f, "bridge1"), Until(2.0f, "quarryman1"),
          Until(2.5f, "wreck1"), Until(3.0f, "quarryman2"), Until(3.5f, "crate1")},
         3},
        // The first tap and the fire station at once; a firefighter to the
        // first fire as soon as it can be fought, then the stone, the
        // second tap and its fire.
        {"634",
         {Until(0.5f, "tap1"), Until(1.0f, "station1"), Until(1.5f, "gasfire1"), Until(2.0f, "stone1"),
          Until(2.5f, "tap2"), Until(3.0f, "gasfire2")},
         3,
         // Only the fire station: the first fire burns on and leaps to the
         // camper's tree.
         {Until(0.5f, "station1")},
         "GameOver_PeopleInFire"},
        // The three hikers while the lane is clear; the stone once the
        // valley road's fog has lifted.
        {"635", {Until(0.5f, "hiker1"), Until(1.0f, "hiker3"), Until(1.5f, "hiker2"), Until(2.0f, "stone1")}, 3},
        // By day the tree and the big rock; at nightfall the bonfire by the
        // transformer, which it lights, and the transformer; past the road
        // it lit, the last bonfire and the stone in its light.
        {"636",
         {Until(0.5f, "tree1"), Until(1.0f, "rock1"), Until(8.5f, "bonfire2", 20.0f), Until(9.0f, "power"),
          Until(10.0f, "bonfire3"), Until(11.0f, "stone1")},
         3},
        // The tree and the police station; the cop to the first robber,
        // then the dynamite to the boulder, the house, the cop to the
        // sawmill once the den's raider sits in it (the den sends him 12 s
        // in), then to the second robber: not before 32 s, so that the cop
        // is free when the raider sits in the sawmill.
        {"637",
         {Until(0.5f, "tree1"), Until(1.0f, "police1"), Until(1.5f, "robber1"), Until(1.8f, "barrier_before"),
          Until(2.0f, "dynamite1"), Until(2.5f, "house1"), {3.0f, "sawmill1", 0, 90.0f}, Until(32.0f, "robber2")},
         3},
        // The campfire first, the big stone, the bonfire by it at
        // nightfall, the tree, the hikers and the last tree.
        {"638",
         {Until(0.5f, "campfire"), Until(1.0f, "stone1"), Until(5.5f, "bonfire1", 30.0f), Until(6.0f, "tree1"),
          Until(7.0f, "#20"), Until(7.5f, "#21"), Until(8.0f, "tree2")},
         3,
         // Only the big stone: the campfire cools and the hikers freeze.
         {Until(0.5f, "stone1")},
         "GameOver_PeopleFreezed"},
        // A firefighter to the fire by the barn, the other to the nearest;
        // then the rest along the street, the farmhand and the tree.
        {"639",
         {Until(0.5f, "fire_h3"), Until(1.0f, "fire_h1"), Until(1.5f, "farmhand"), Until(2.0f, "fire_h5"),
          Until(2.5f, "fire_h2"), Until(3.0f, "fire_h6"), Until(3.5f, "fire_h7"), Until(4.0f, "fire_h4"),
          Until(4.5f, "tree1")},
         3,
         // The fire by the barn left for last: at the first leap the barn
         // catches with the farmhand beside it.
         {Until(0.5f, "fire_h1"), Until(1.0f, "fire_h5")},
         "GameOver_PeopleInFire"},
    };
    return levels;
}

const std::vector<sLevelAchievement>& AchievementsOf630To639() {
    static const std::vector<sLevelAchievement> achievements{
        // Five ruins searched with someone in them.
        {"630", "achieve_009"},
        // Both taps closed; the neighbours fetched from their roofs.
        {"631", "achieve_006"},
        {"631", "achieve_002"},
        {"631", "achieve_018"},
        // The walkers out of the water; the cat caught.
        {"632", "achieve_632"},
        {"632", "achieve_632a"},
        // The crane's first job done.
        {"633", "achieve_008"},
        // The boulder blown up.
        {"637", "achieve_007"},
        // Five houses or more burning at a leap of the fire; a fire put out.
        {"639", "achieve_012"},
        {"639", "achieve_019"},
    };
    return achievements;
}

const std::vector<sAchievementPlay>& AchievementPlays630To639() {
    static const std::vector<sAchievementPlay> plays{
        // The last hiker freed just as the fog rolls back over the lane: the
        // worker is stranded up there (no way home) until it lifts again.
        // The valley road's stone is left until the road clears a second
        // time: the way opens past the three-star time, two stars.
        {"635",
         {Until(0.5f, "hiker1"), Until(1.0f, "hiker2"), Until(21.0f, "hiker3"), Until(78.0f, "stone1")},
         2,
         {"achieve_635", "achieve_001"}},
    };
    return plays;
}

} // namespace qim_test
