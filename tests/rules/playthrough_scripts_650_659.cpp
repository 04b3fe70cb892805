#include "tests/rules/playthrough_scripts_650_659.h"

namespace qim_test {

namespace {

// Clicked again twice a second until the object has its job: a barrier
// once the road to it is open, an order once a unit is free, a person once
// a search has brought him out.
sScriptedClick Until(float second, const char* object, float retryFor = 90.0f) {
    return sScriptedClick{second, object, 0, retryFor};
}

} // namespace

const std::vector<sCampaignLevel>& Levels650To659() {
    static const std::vector<sCampaignLevel> levels{
        // The first pine, then the dog to the cabin; the stone, the pilot
        // it found (the first person made) to the medic, the tail, and the
        // last pine. The hut is left alone: its search would leave too few
        // bones for the tail.
        {"650",
         {Until(0.5f, "pine1"), Until(1.0f, "cabin"), Until(1.5f, "stone1"), Until(2.0f, "#42"), Until(2.5f, "tail"),
          Until(3.0f, "pine2")},
         3,
         {},
         {},
         {"achieve_650"}},
        // The first tap and the fire station at once; a firefighter to the
        // first fire as soon as it can be fought, the tree and the fitter
        // tied up under it, as the talk asks, then the stone, the second
        // tap and its fire (the stock pays for all of it); the dog to the
        // pump house past it and its keeper (the first person made) to the
        // medic.
        {"651",
         {Until(0.5f, "tap1"), Until(1.0f, "station1"), Until(1.5f, "gasfire1"), Until(2.0f, "tree1"),
          Until(2.5f, "fitter"), Until(3.0f, "stone1"), Until(3.5f, "tap2"), Until(4.0f, "gasfire2"),
          Until(4.5f, "pumphouse"), Until(5.0f, "#42")},
         3,
         // Only the fire station: the first fire leaps to the fitter's tree.
         {Until(0.5f, "station1")},
         "GameOver_PeopleInFire"},
        // The police station, the cop to the robber as soon as it stands,
        // the campfire fed as soon as the road is free, the hikers freed,
        // and the stone.
        {"652",
         {Until(0.5f, "police1"), Until(1.0f, "robber1"), Until(1.5f, "campfire"), Until(2.0f, "#18"),
          Until(2.5f, "#19"), Until(3.0f, "stone1")},
         3,
         // Only the police station: the campfire goes cold.
         {Until(0.5f, "police1")},
         "GameOver_PeopleFreezed"},
        // The depot and the dynamite at once; the crane to the bridge and
        // on to the wreckage, the dog to the office once the boulder has
        // gone.
        {"653",
         {Until(0.5f, "depot"), Until(1.0f, "dynamite1"), Until(1.5f, "bridge1"), Until(2.0f, "office"),
          Until(2.5f, "wreck1")},
         3},
        // The seaport and the derrick; the boat to the first swimmer, the
        // stone, the drums, the second swimmer, the dog to the mill, the
        // tree, the last swimmer and the miller (the first person made).
        {"654",
         {Until(0.5f, "seaport1"), Until(1.0f, "derrick1"), Until(2.0f, "swimmer1"), Until(3.0f, "stone1"),
          Until(4.0f, "drum1"), Until(4.0f, "drum2"), Until(5.0f, "swimmer2"), Until(5.5f, "mill"),
          Until(6.0f, "tree1"), Until(7.0f, "swimmer3"), Until(7.5f, "#42")},
         3},
        // The tree, the first ruin and the big rock by day; the bonfires
        // by the far ruins before night falls, the dog to each, and the
        // climber found hurt (the second person made) to the medic.
        {"655",
         {Until(0.5f, "tree1"), Until(1.0f, "ruin1"), Until(1.5f, "rock1"), Until(2.0f, "bonfire1"),
          Until(2.5f, "ruin2"), Until(3.0f, "bonfire2"), Until(3.5f, "#53"), Until(4.0f, "ruin3")},
         3},
        // The tree, the big rock and the police station; the transformer,
        // the cop to the robber beyond it, and the stone.
        {"656",
         {Until(0.5f, "tree1"), Until(1.0f, "rock1"), Until(1.5f, "police1"), Until(2.0f, "power"),
          Until(2.5f, "robber1"), Until(3.0f, "stone1")},
         3},
        // A firefighter to the fire by the barn, the other to the nearest;
        // the medic to the shepherd, the rest of the fires, the tree.
        {"657",
         {Until(0.5f, "fire_h2"), Until(1.0f, "fire_h1"), Until(1.5f, "shepherd"), Until(2.0f, "fire_h4"),
          Until(2.5f, "fire_h5"), Until(3.0f, "fire_h3"), Until(3.5f, "tree1")},
         3,
         // The fire by the barn left for last: at the first leap the barn
         // catches with the shepherd beside it.
         {Until(0.5f, "fire_h1"), Until(1.0f, "fire_h4")},
         "GameOver_PeopleInFire"},
        // The hospital, the tree and the stone; the medics to the logger
        // on the road and the one beyond him, the dog to the hut, a fresh
        // cure before the first runs out, then the last logger.
        {"658",
         {Until(0.5f, "hospital1"), Until(1.0f, "tree1"), Until(1.5f, "stone1"), Until(2.0f, "#21"), Until(2.5f, "hut"),
          Until(3.0f, "#22"), Until(8.0f, "cure1"), Until(9.0f, "#23")},
         3,
         // Only the tree: the cure runs out while the loggers are ill.
         {Until(0.5f, "tree1")},
         "GameOver_TimerCure"},
        // The tree and the stone; the drums once the platform is nearly
        // full, so that the train that their gas calls takes ten.
        {"659", {Until(0.5f, "tree1"), Until(1.0f, "stone1"), Until(14.0f, "drum1"), Until(14.5f, "drum2")}, 3},
    };
    return levels;
}

} // namespace qim_test
