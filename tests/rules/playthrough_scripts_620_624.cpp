#include "tests/rules/playthrough_scripts_620_624.h"

namespace qim_test {

namespace {

// Clicked again twice a second until the object has its job: a barrier
// once the road to it is open, an order once a unit is free, a person once
// a vehicle can fetch him.
sScriptedClick Until(float second, const char* object, float retryFor = 90.0f) {
    return sScriptedClick{second, object, 0, retryFor};
}

} // namespace

const std::vector<sCampaignLevel>& Levels620To624() {
    static const std::vector<sCampaignLevel> levels{
        // The three heliports at once, so that their helicopters fly in
        // together (three in the air: the level's badge); the derrick, the
        // road, the pickup; each farmer once a helicopter is parked, the
        // last with the gas of the derrick's drums.
        {"620",
         {Until(0.5f, "heliport1"), Until(1.0f, "heliport2"), Until(1.5f, "heliport3"), Until(2.0f, "derrick1"),
          Until(2.5f, "tree1"), Until(3.0f, "stone1"), Until(3.5f, "bonus1"), Until(3.6f, "bale1"),
          Until(3.7f, "bale2"), Until(3.8f, "bale3"), Until(3.9f, "bale4"), Until(25.0f, "farmer1"),
          Until(25.5f, "farmer2"), Until(26.0f, "drum1"), Until(26.5f, "drum2"), Until(27.0f, "farmer3")},
         3,
         {},
         {},
         {"achieve_620"}},
        // The road and the heliport by day, the keeper once the helicopter
        // is in; the generator clicked until night lets it start, and the
        // plane lands by the beacon for the crowd: one night, one plane.
        {"621",
         {Until(0.5f, "tree1"), Until(1.0f, "heliport1"), Until(1.5f, "stone1"), Until(2.0f, "keeper1"),
          Until(3.0f, "#9", 40.0f)},
         3,
         {},
         {},
         {"achieve_621"}},
        // The burning tree and the road's trees at once; the stone left
        // until the volcano's rocks have fallen (eighty seconds after the
        // first order), then every tree of the wood, the one put out at
        // first among them: the burning ones to the firefighters, the
        // others cleared.
        {"622",
         {Until(0.5f, "tree3"), Until(1.0f, "tree1"), Until(1.5f, "tree2"), Until(88.0f, "tree4", 30.0f),
          Until(88.5f, "tree5", 30.0f), Until(89.0f, "tree6", 30.0f), Until(89.5f, "tree7", 30.0f),
          Until(90.0f, "tree3", 30.0f), Until(90.5f, "stone1", 30.0f)},
         3,
         {},
         {},
         {"achieve_028"}},
        // The burning tree first, before its fire leaps; the heliport, the
        // smoke machine (the swarm shares its name), the road's tree, and
        // the hiker once the helicopter is parked.
        {"623",
         {Until(0.5f, "firetree1"), Until(1.0f, "heliport1"), Until(1.5f, "#10"), Until(2.0f, "tree4"),
          Until(2.5f, "hiker1"), Until(3.0f, "sticker4")},
         3,
         // Only the smoke machine: the fire climbs the row, marks the
         // hiker one tree ahead, and reaches him at its second leap.
         {Until(0.5f, "#10")},
         "GameOver_PeopleInFire",
         {"achieve_011"}},
        // The lift station, the road; the four climbers in turn as the
        // lift comes back for each (all four down: the level's badge).
        {"624",
         {Until(0.5f, "liftbase1"), Until(1.0f, "tree1"), Until(1.5f, "road1"), Until(2.0f, "climber1"),
          Until(2.5f, "climber2"), Until(3.0f, "climber3"), Until(3.5f, "climber4")},
         3,
         {},
         {},
         {"achieve_624"}},
    };
    return levels;
}

} // namespace qim_test
