#include "tests/rules/playthrough_scripts_625_629.h"

namespace qim_test {

namespace {

// Clicked again twice a second until the object has its job: a barrier
// once the road to it is open, an order once a unit is free, a person once
// the car or the dog can come.
sScriptedClick Until(float second, const char* object, float retryFor = 90.0f) {
    return sScriptedClick{second, object, 0, retryFor};
}
// A click on a plot or a building and then on a button of its menu.
sScriptedClick Menu(float second, const char* object, const char* control) {
    return sScriptedClick{second, object, 0, 90.0f, control};
}

} // namespace

const std::vector<sCampaignLevel>& Levels625To629() {
    static const std::vector<sCampaignLevel> levels{
        // The garage and the stone; the track and the first picker, the
        // tree on the road, the second picker, and the field lane's tree
        // for the badge.
        {"625",
         {Until(0.5f, "garage1"), Until(1.0f, "stone1"), Until(1.5f, "track1"), Until(2.0f, "picker1"),
          Until(2.5f, "tree1"), Until(3.0f, "picker2"), Until(3.5f, "tree2")},
         3,
         {},
         {},
         // Three stars and every barrier opened.
         {"achieve_625"}},
        // The kennel; the dog to the first snake, the first tap and the
        // broken road under it, the second snake, the second tap and the
        // stone.
        {"626",
         {Until(0.5f, "kennel1"), Until(1.0f, "snake1"), Until(1.5f, "tap1"), Until(2.0f, "road1"),
          Until(2.5f, "snake2"), Until(3.0f, "tap2"), Until(3.5f, "stone1")},
         3,
         {},
         {},
         // The dog caught a snake.
         {"achieve_010"}},
        // The built house upgraded through its menu, the bonus, the ruin
        // rebuilt and a house on the plot; the tree and the stone.
        {"627",
         {Menu(0.5f, "house1", "update"), Until(1.0f, "bonus1"), Until(1.5f, "house2"), Menu(2.0f, "plot1", "bt_house"),
          Until(2.5f, "tree1"), Until(3.0f, "stone1"), Until(3.2f, "purse1"), Menu(3.5f, "upgrade", "update")},
         3,
         {},
         {},
         // A build or an upgrade on this level.
         {"achieve_627"}},
        // The derrick, the firefighter to the burning tree on the line;
        // the drums once the crowd is full, the tree cleared.
        {"628",
         {Until(0.5f, "derrick1"), Until(1.0f, "fire1"), Until(8.0f, "fire1"), Until(12.0f, "drum1"),
          Until(12.0f, "drum2")},
         3,
         {},
         {},
         // Ten in the crowd at once and three stars.
         {"achieve_628"}},
        // The campfire first, the fishermen, the tree; at nightfall the
        // bonfire by the transformer, and the transformer in its light.
        {"629",
         {Until(0.5f, "campfire"), Until(1.0f, "#18"), Until(1.5f, "#19"), Until(2.0f, "tree1"),
          Until(6.5f, "bonfire1", 30.0f), Until(7.0f, "power")},
         3,
         // Only the tree: the campfire cools and the fishermen freeze.
         {Until(0.5f, "tree1")},
         "GameOver_PeopleFreezed"},
    };
    return levels;
}

const std::vector<sAchievementPlay>& AchievementPlays625To629() {
    static const std::vector<sAchievementPlay> plays{
        // Three stars with the field lane's tree still standing: no badge.
        {"625",
         {Until(0.5f, "garage1"), Until(1.0f, "stone1"), Until(1.5f, "track1"), Until(2.0f, "picker1"),
          Until(2.5f, "tree1"), Until(3.0f, "picker2")},
         3,
         {},
         {"achieve_625"}},
    };
    return plays;
}

} // namespace qim_test
