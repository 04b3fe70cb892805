#include "tests/rules/playthrough_scripts_660_669.h"

namespace qim_test {

namespace {

// Clicked again twice a second until the object has its job: a barrier
// once the road to it is open, an order once a unit is free, a person once
// a search has brought him out.
sScriptedClick Until(float second, const char* object, float retryFor = 90.0f) {
    return sScriptedClick{second, object, 0, retryFor};
}

} // namespace

const std::vector<sCampaignLevel>& Levels660To669() {
    static const std::vector<sCampaignLevel> levels{
        // The fire by the shed and the other fire at once; the stone, the
        // dockhand, the dog along the ruins, the one found hurt (the
        // second person made) for the medic, and the tree.
        {"660",
         {Until(0.5f, "fire_h1"), Until(1.0f, "fire_h2"), Until(1.5f, "stone1"), Until(2.0f, "dockhand"),
          Until(2.5f, "ruin1"), Until(3.0f, "ruin2"), Until(3.5f, "tree1"), Until(4.0f, "#53"), Until(4.5f, "ruin3")},
         3,
         // The far fire first and the stone: the fire by the shed leaps
         // to it at the first spread and catches the dockhand.
         {Until(0.5f, "fire_h2"), Until(1.0f, "stone1")},
         "GameOver_PeopleInFire"},
        // The near tap, the depot and the dynamite at once; the far tap,
        // the crane to the wreckage once the boulder is gone.
        {"661",
         {Until(0.5f, "tap1"), Until(1.0f, "depot"), Until(1.5f, "dynamite1"), Until(2.0f, "tap2"),
          Until(2.5f, "wreck1")},
         3,
         {},
         "",
         {"achieve_006", "achieve_002"}},
        // By day the tree and the police station; at nightfall the bonfire
        // by the first robber, the cop to him, the bonfire by the
        // transformer, the transformer and the second robber.
        {"662",
         {Until(0.5f, "tree1"), Until(1.0f, "police1"), Until(6.5f, "bonfire1", 20.0f), Until(7.0f, "robber1"),
          Until(7.5f, "bonfire2", 20.0f), Until(8.0f, "power"), Until(8.5f, "robber2")},
         3},
        // The campfire first, the big stone, the charge, the tied-up
        // quarryman, the ill one for the medic and the last tree.
        {"663",
         {Until(0.5f, "campfire"), Until(1.0f, "stone1"), Until(1.5f, "dynamite1"), Until(2.0f, "#19"),
          Until(2.5f, "#20"), Until(3.0f, "tree1")},
         3,
         // Only the big stone: the campfire cools and they freeze.
         {Until(0.5f, "stone1")},
         "GameOver_PeopleFreezed"},
        // A firefighter to the fuel fire; the first piece of the plane,
        // the mechanic, the other pieces, the pilot.
        {"664",
         {Until(0.5f, "fuelfire1"), Until(1.0f, "part1"), Until(1.5f, "mechanic"), Until(2.0f, "part2"),
          Until(2.5f, "part3"), Until(3.0f, "pilot")},
         3,
         // The plane's pieces first: the fuel fire leaps to the wing.
         {Until(0.5f, "part1"), Until(1.0f, "part2")},
         "GameOver_PeopleInFire",
         {"achieve_664"}},
        // The stone and the depot; the crane to the bridge, the cop to the
        // robber, the off-road car to each shepherd.
        {"665",
         {Until(0.5f, "stone1"), Until(1.0f, "depot"), Until(1.5f, "bridge1"), Until(2.0f, "robber1"),
          Until(2.5f, "shepherd1"), Until(3.0f, "shepherd2")},
         3},
        // The tree and the broken road; the dog to each miller in turn,
        // then to the ruins, and the one found hurt for the medic.
        {"666",
         {Until(0.5f, "tree1"), Until(1.0f, "road1"), Until(1.5f, "miller1"), Until(2.0f, "miller2"),
          Until(2.5f, "miller3"), Until(3.0f, "ruin1"), Until(3.5f, "#53"), Until(4.0f, "ruin2")},
         3},
        // A firefighter to the fire by the net shed, the other to the
        // nearest; the dockhand, the rest of the fires, the crates, the
        // stone and the sailor.
        {"667",
         {Until(0.5f, "fire_h2"), Until(1.0f, "fire_h1"), Until(1.5f, "dockhand"), Until(2.0f, "fire_h3"),
          Until(2.5f, "fire_h4"), Until(3.0f, "crates1"), Until(3.5f, "stone1"), Until(4.0f, "sailor")},
         3,
         // The far fires first: the fire by the net shed leaps to it.
         {Until(0.5f, "fire_h4"), Until(1.0f, "fire_h3")},
         "GameOver_PeopleInFire"},
        // The dog to the first ruin, the cop to the robber, the charge,
        // the dog on, the one found hurt, the crane to the wreckage.
        {"668",
         {Until(0.5f, "ruin1"), Until(1.0f, "robber1"), Until(1.5f, "dynamite1"), Until(2.0f, "ruin2"),
          Until(2.5f, "#53"), Until(3.0f, "ruin3"), Until(3.5f, "wreck1")},
         3},
        // The radar and the tap at once, the stone; at nightfall the
        // generator, which drives the swarm off the apron road, and the
        // beacon; the plane lands for the crowd, and the tree.
        {"669",
         {Until(0.5f, "radar1"), Until(1.0f, "tap1"), Until(1.5f, "stone1"), Until(2.0f, "tree1"),
          Until(8.5f, "#9", 30.0f)},
         3,
         {},
         "",
         {"achieve_669"}},
    };
    return levels;
}

} // namespace qim_test
