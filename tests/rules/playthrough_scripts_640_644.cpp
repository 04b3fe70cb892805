#include "tests/rules/playthrough_scripts_640_644.h"

namespace qim_test {

namespace {

// Clicked again twice a second until the object has its job: a barrier
// once the road to it is open, an order once a unit is free.
sScriptedClick Until(float second, const char* object, float retryFor = 90.0f) {
    return sScriptedClick{second, object, 0, retryFor};
}

} // namespace

const std::vector<sCampaignLevel>& Levels640To644() {
    static const std::vector<sCampaignLevel> levels{
        // The tree, the helicopter's pad and the pump at once; the boat to
        // each farmer in the channel, and the helicopter, once it has flown
        // in, to each knoll.
        {"640",
         {Until(0.5f, "tree1"), Until(1.0f, "heliport1"), Until(1.5f, "pump1"), Until(2.0f, "swimmer1"),
          Until(3.0f, "swimmer2"), Until(3.5f, "bonus1"), Until(4.0f, "fish1"),
          Until(8.0f, "knoll1"), Until(9.0f, "knoll2")},
         3},
        // The tree and the police station; then robber, snake, robber,
        // snake along the road, each once the one before it is gone, and
        // the stone.
        {"641",
         {Until(0.5f, "tree1"), Until(1.0f, "police1"), Until(1.5f, "robber1"), Until(2.0f, "snake1"),
          Until(2.5f, "robber2"), Until(3.0f, "snake2"), Until(3.5f, "stone1")},
         3},
        // The hospital and the patient down the path; the timber drop while
        // the cure is still fresh, the road, and a fresh cure once the
        // plane is back, in time for the two at the far end.
        {"642",
         {Until(0.5f, "hospital1"), Until(1.0f, "#22"), Until(1.5f, "tree1"), Until(2.0f, "delivery1"),
          Until(2.5f, "stone1"), Until(3.0f, "road1"), Until(4.0f, "#23"), Until(8.0f, "pile1"), Until(8.0f, "pile2"),
          Until(8.0f, "pile3"), Until(14.0f, "cure1"), Until(15.0f, "#24")},
         3,
         // Only the tree: the cure runs out while all three are ill.
         {Until(0.5f, "tree1")},
         "GameOver_TimerCure"},
        // The station first, the broken road and the stone down the lane; the
        // tree at the crossing only once the station stands, so that the
        // train, held by the tree, stops there and unloads; the timber, and
        // the derrick with it.
        {"643",
         {Until(0.5f, "station1"), Until(1.0f, "road1"), Until(2.0f, "stone1"), Until(15.0f, "tree1"),
          Until(16.0f, "timber1"), Until(16.0f, "timber2"), Until(17.0f, "derrick1"),
          Until(17.5f, "bonus1"), Until(18.0f, "drum1")},
         3},
        // The tree and the machine; the transformer and the stone once the
        // swarms are gone.
        {"644", {Until(0.5f, "tree1"), Until(1.0f, "hive"), Until(2.0f, "power"), Until(2.5f, "stone1")}, 3},
    };
    return levels;
}

const std::vector<sLevelAchievement>& AchievementsOf640To644() {
    static const std::vector<sLevelAchievement> achievements{
        // The rescue dog's work on a snake done.
        {"641", "achieve_010"},
        // The train's stop at the station, its timber landed.
        {"643", "achieve_016"},
        // The swarms' machine stopped, its work done.
        {"644", "achieve_011"},
    };
    return achievements;
}

} // namespace qim_test
