#include "tests/rules/playthrough_scripts_645_649.h"

#include <stdexcept>

namespace qim_test {

namespace {

// Clicked again twice a second until the object has its job: a barrier
// once the road to it is open, an order once a unit is free, a person once
// the way to him is clear.
sScriptedClick Until(float second, const char* object, float retryFor = 90.0f) {
    return sScriptedClick{second, object, 0, retryFor};
}

// A click that opens a menu and presses one of its buttons.
sScriptedClick Menu(float second, const char* object, const char* control, float retryFor = 60.0f) {
    return sScriptedClick{second, object, 0, retryFor, control};
}

// One click, taken as it falls.
sScriptedClick Once(float second, const char* object) { return sScriptedClick{second, object, 0, 0.0f}; }

} // namespace

const std::vector<sCampaignLevel>& Levels645To649() {
    static const std::vector<sCampaignLevel> levels{
        // The fire burnt low first, the drift, the upper fire; the firs and
        // the herders as the road opens.
        {"645",
         {Until(0.5f, "campfire1"), Until(1.0f, "drift1"), Until(1.5f, "campfire2"), Until(2.0f, "tree1"),
          Until(2.5f, "#20"), Until(3.0f, "#21"), Until(3.5f, "tree2")},
         3,
         // Only the drift: the fire burnt low goes cold first.
         {Until(0.5f, "drift1")},
         "GameOver_PeopleFreezed",
         // No fed fire went out.
         {"achieve_645"}},
        // The money by the base takes the stock past 300; the houses, the
        // barn torn down and a house on its plot, the upper storey, the
        // rest of the money and the road.
        {"646",
         {Until(0.5f, "money1"), Until(1.0f, "house1"), Until(1.5f, "tree1"), Menu(2.0f, "barn", "destroy"),
          Menu(2.5f, "barn", "bt_house"), Until(3.0f, "house2"), Until(3.5f, "money2"), Until(4.0f, "road1"),
          Until(4.5f, "money3"), Menu(5.0f, "house1", "update")},
         3,
         {},
         {},
         // 300 money after a gain; a building torn down from its menu.
         {"achieve_646", "achieve_004"}},
        // The surveyor first, the lift being new; the dog to the near shed,
        // the crane to the slab, the dog on to the far shed, the dynamite
        // to the boulder.
        {"647",
         {Until(0.5f, "surveyor"), Until(1.0f, "ruin1"), Until(1.5f, "slab1"), Until(2.0f, "ruin2"),
          Until(2.5f, "dynamite1")},
         3},
        // The heliport and the tree; the dog to the finds and the off-road
        // car to the shepherd; the helicopter to each animal once it has
        // landed.
        {"648",
         {Until(0.5f, "heliport1"), Until(1.0f, "tree1"), Until(1.5f, "find1"), Until(2.0f, "shepherd"),
          Until(2.5f, "find2"), Until(3.0f, "dog1"), Until(3.5f, "cat1"),
          Until(4.0f, "bonus1"), Until(4.5f, "crate1"), Until(5.0f, "crate2"),
          Until(5.5f, "crate3")},
         3},
        // By day the fir and the stone, the two hikers and the burning
        // road; the firefighters to the firs as the first shower has set
        // them alight; the generator once night has fallen.
        {"649",
         {Until(0.5f, "tree1"), Until(1.0f, "stone1"), Until(1.5f, "hiker1"), Until(2.0f, "hiker2"),
          Until(2.5f, "lavafire1", 30.0f), Until(43.0f, "grove1", 30.0f), Until(43.5f, "grove2", 30.0f),
          Until(3.0f, "gen1", 80.0f)},
         3,
         // Only the fir on the road: nobody fights the fire, which leaps
         // to the cabin with the first hiker tied up beside it.
         {Until(0.5f, "tree1")},
         "GameOver_PeopleInFire",
         // The shower over.
         {"achieve_028"}},
    };
    return levels;
}

const sCampaignLevel& Level645To649(const std::string& name) {
    for (const sCampaignLevel& level : Levels645To649())
        if (level.m_sName == name)
            return level;
    throw std::out_of_range(name);
}

const std::vector<sAchievementPlay>& WithheldAchievementPlays645To649() {
    static const std::vector<sAchievementPlay> plays{
        // The fire by the tents let go out by a click on it while the
        // workers finish: the level is won, the camp's badge is not.
        {"645",
         {Until(0.5f, "campfire1"), Until(1.0f, "drift1"), Until(1.5f, "campfire2"), Until(2.0f, "tree1"),
          Until(2.5f, "#20"), Until(3.0f, "#21"), Until(3.5f, "tree2"), Once(20.0f, "campfire1")},
         3,
         {},
         {"achieve_645"}},
    };
    return plays;
}

} // namespace qim_test
