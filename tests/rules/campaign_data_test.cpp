// The campaign's levels as the program loads them from the built data set:
// every level file there is loads into the level screen without a warning
// or an error in the log; each level that a rule of the game names holds
// the objects that rule works on; and every mechanic of the campaign's
// plan (data/levels/CAMPAIGN.md) stands in some level, the first one that
// holds it with a talk or a tutorial step of its script. The tables list
// the levels by name, so the test grows as levels are added: a level or
// a mechanic whose planned level is not built yet is reported as waiting.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/level_script_records.h"
#include "engine/console.h"
#include "engine/log.h"
#include "rules/level_script_lists.h"
#include "rules/magic_widget.h"
#include "screens/main_wf.h"
#include "tests/rules/campaign_play.h"
#include "tests/support/golden.h"
#include "tests/support/startup_fixture.h"

namespace {

using qim_test::ReadSource;

// One object of a loaded level.
struct sThing {
    // The OBJECT_TYPE_ value that the level's object gives for itself. The tests below compare it
    // for equality, so an object of a related type does not count.
    int m_iType;
    std::string m_sName;
    std::string m_sKind;
    // The tag often ties one object to another: a barrier's tag can be the name of a tap, and
    // people are grouped by tags such as "roof" or "heli". It is text even where it looks like a
    // number, as in the "0" that the rule of 646 asks of a building.
    std::string m_sTag;
    // Its meaning depends on the type. The rules below read it as the stage of a fog bank, as what
    // tells a warming bonfire (0) from a lighting one (above 0), and as the 2097 of the rescue
    // dog's water.
    int32_t m_iData;
};

// What a loaded level holds: its objects and what its script set up.
struct sLevel {
    std::string m_sName;
    // Kept in the order of loading: layer 0 first, and within a layer in the layer's own order.
    // The rule of 645 asks for the first bonfire, so sorting or regrouping this list would change
    // its answer.
    std::vector<sThing> m_vThings;
    std::string m_sWeather;
    // A value above 0 is how the rules below recognise a level with a night; 0 stands for none.
    float m_fNightLength = 0.0f;
    bool m_bFireSpread = false;
    // The script arms the lightning.
    bool m_bLightning = false;
    // The rules take a value above 0 to mean that buildings of the level can be upgraded.
    int32_t m_iBuildMaxUp = 0;
    // The script shows a talk or a tutorial step.
    bool m_bIntroduced = false;
    // Decor in layer 1, which some levels draw additively.
    int m_iLayer1Decors = 0;

    // The base of the other queries that answer yes or no. It stops at the first match and is
    // false for a level without objects. A test may call Has again on the same level, which is how
    // the rules pair two objects by a shared name.
    bool Has(const std::function<bool(const sThing&)>& test) const {
        return std::any_of(m_vThings.begin(), m_vThings.end(), test);
    }
    bool HasType(int type) const {
        return Has([type](const sThing& t) { return t.m_iType == type; });
    }
    int Count(int type) const {
        return static_cast<int>(
            std::count_if(m_vThings.begin(), m_vThings.end(), [type](const sThing& t) { return t.m_iType == type; }));
    }
    // The kind has to match in full; rules that accept a family of kinds, such as "fog" or "money"
    // with any ending, use KindBegins instead.
    bool HasKind(int type, const std::string& kind) const {
        return Has([&](const sThing& t) { return t.m_iType == type && t.m_sKind == kind; });
    }
    // An empty name matches an object that has no name. A caller that passes on another object's
    // tag or name has to keep that in mind.
    bool HasNamed(int type, const std::string& name) const {
        return Has([&](const sThing& t) { return t.m_iType == type && t.m_sName == name; });
    }
    bool HasTagged(int type, const std::string& tag) const {
        return Has([&](const sThing& t) { return t.m_iType == type && t.m_sTag == tag; });
    }
};

using tTest = std::function<bool(const sLevel&)>;

// Comparing from position 0 is valid for a kind of any length. A kind shorter than the prefix
// differs from it and gives false: "fo" does not begin with "fog", while "fog" and "fog_2" do.
bool KindBegins(const sThing& t, int type, const std::string& prefix) {
    return t.m_iType == type && t.m_sKind.compare(0, prefix.size(), prefix) == 0;
}

// Unlike KindBegins it does not look at the type, so the caller adds that test where it matters.
// With the prefix "fire" both "fire" and "fire12" match.
bool NameBegins(const sThing& t, const std::string& prefix) { return t.m_sName.compare(0, prefix.size(), prefix) == 0; }

// A log line of the console: the sender, then the level's colour.
const char* const kErrorMark = "^6: ^4";
// The two marks differ in their last digit alone, so the whole mark is searched for in a line.
// They copy the console's line format: if that changes without them, no line matches and the check
// for warnings passes whatever the log says.
const char* const kWarningMark = "^6: ^5";

// A rule of the game that names a level, and what it needs there.
struct sNamedRule {
    // Compared with the name the loaded level gives for itself, not with its index.
    const char* m_pLevel;
    // Wording for the failure message and nothing more. It is not checked against the test beside
    // it, so a change to one has to be carried over to the other by hand.
    const char* m_pNeeds;
    tTest m_fnHolds;
};

// The table is built at the first call and kept until the program ends, so the reference stays
// valid. The tests in it capture nothing and work on the level handed to them. To add a rule, add
// a row; a row for a level that is not built is reported and does not fail.
const std::vector<sNamedRule>& NamedRules() {
    static const std::vector<sNamedRule> rules{
        {"600", "a lift, its base, the nodes \"lift_base\" and \"lift_target\", a worker tagged \"lift\"",
         [](const sLevel& l) {
             // The tag "lift" is asked of a worker here, while the rule of 624 asks it of a
             // person. The two types are distinct, so neither level's objects would satisfy the
             // other's rule.
             return l.HasType(OBJECT_TYPE_LIFT) && l.HasType(OBJECT_TYPE_LIFTBASE) &&
                    l.HasNamed(OBJECT_TYPE_NODE, "lift_base") && l.HasNamed(OBJECT_TYPE_NODE, "lift_target") &&
                    l.HasTagged(OBJECT_TYPE_WORKER, "lift");
         }},
        {"604", "bat flocks, their transformator, the node \"bats_exit\"",
         [](const sLevel& l) {
             return l.HasType(OBJECT_TYPE_BATSFLOCK) && l.HasType(OBJECT_TYPE_TRANSFORMATOR) &&
                    l.HasNamed(OBJECT_TYPE_NODE, "bats_exit");
         }},
        {"605", "a sick person, a medic and a hospital",
         [](const sLevel& l) {
             return l.HasTagged(OBJECT_TYPE_PERSON, "sick") && l.HasType(OBJECT_TYPE_MEDIC) &&
                    l.HasType(OBJECT_TYPE_HOSPITAL);
         }},
        {"606", "a marauder in his den, a cop and a police station",
         [](const sLevel& l) {
             return l.HasType(OBJECT_TYPE_MARAUDER) && l.HasType(OBJECT_TYPE_DEN) && l.HasType(OBJECT_TYPE_COP) &&
                    l.HasType(OBJECT_TYPE_POLICE_STATION);
         }},
        {"607", "a plane and its delivery place",
         [](const sLevel& l) { return l.HasType(OBJECT_TYPE_PLANE) && l.HasType(OBJECT_TYPE_DELIVER_PLACE_PLANE); }},
        {"609", "a transformator, a lighthouse and a darkness barrier of its name",
         [](const sLevel& l) {
             // Three objects are joined by one name: for a transformator, a lighthouse and a
             // barrier have to carry the same name, and the barrier's kind has to begin with
             // "darkness", whose 8 letters are the length compared. If a lighthouse matches one
             // transformator and the barrier another, the rule fails.
             return l.Has([&l](const sThing& t) {
                 return t.m_iType == OBJECT_TYPE_TRANSFORMATOR && l.HasNamed(OBJECT_TYPE_LIGHTHOUSE, t.m_sName) &&
                        l.Has([&t](const sThing& b) {
                            return b.m_iType == OBJECT_TYPE_BARRIER && b.m_sName == t.m_sName &&
                                   b.m_sKind.compare(0, 8, "darkness") == 0;
                        });
             });
         }},
        {"610", "the taps \"tap1\", \"tap2\", their food and dirty water, two worker bases",
         [](const sLevel& l) {
             // The water is found by the tap's name with "water" added, so renaming a tap means
             // renaming its water too. Dirty water is asked of "tap1" alone here; the rule of 661
             // asks it of both taps.
             return l.HasNamed(OBJECT_TYPE_TAP, "tap1") && l.HasNamed(OBJECT_TYPE_TAP, "tap2") &&
                    l.HasNamed(OBJECT_TYPE_ITEM, "food1") && l.HasNamed(OBJECT_TYPE_ITEM, "food2") &&
                    l.HasNamed(OBJECT_TYPE_DIRTY_WATER, "tap1water") && l.Count(OBJECT_TYPE_WORKER_BASE) >= 2;
         }},
        {"611", "taps, and bonfires to light the night",
         [](const sLevel& l) {
             return l.HasType(OBJECT_TYPE_TAP) && l.HasType(OBJECT_TYPE_BONFIRE) && l.m_fNightLength > 0.0f;
         }},
        {"614", "named people on roofs, taps, barriers tagged with a tap's name, the node \"node_person\", a boat",
         [](const sLevel& l) {
             // The barrier's tag has to be the name of a tap that stands in the same level. The
             // empty tag is ruled out first, since an untagged barrier would otherwise pair with a
             // tap that has no name.
             const bool held = l.Has([&l](const sThing& b) {
                 return b.m_iType == OBJECT_TYPE_BARRIER && !b.m_sTag.empty() && l.HasNamed(OBJECT_TYPE_TAP, b.m_sTag);
             });
             return held && l.HasNamed(OBJECT_TYPE_NODE, "node_person") && l.HasType(OBJECT_TYPE_BOAT) &&
                    l.Has([](const sThing& t) {
                        return t.m_iType == OBJECT_TYPE_PERSON && !t.m_sName.empty() && t.m_sTag == "roof";
                    });
         }},
        {"615", "a plane and a place it flies over",
         [](const sLevel& l) {
             // One of the two kinds of place is enough, whereas 607 insists on the delivery place
             // and 618 on the medic place.
             return l.HasType(OBJECT_TYPE_PLANE) &&
                    (l.HasType(OBJECT_TYPE_DELIVER_PLACE_PLANE) || l.HasType(OBJECT_TYPE_MEDIC_PLACE_PLANE));
         }},
        {"616", "a kennel and the node \"exit\"",
         [](const sLevel& l) { return l.HasType(OBJECT_TYPE_KENNEL) && l.HasNamed(OBJECT_TYPE_NODE, "exit"); }},
        {"618", "a medic place, its patients named \"medic_place\", a plane",
         [](const sLevel& l) {
             return l.HasType(OBJECT_TYPE_MEDIC_PLACE_PLANE) && l.HasNamed(OBJECT_TYPE_PERSON, "medic_place") &&
                    l.HasType(OBJECT_TYPE_PLANE);
         }},
        {"620", "three helicopters, each with its heliport",
         [](const sLevel& l) { return l.Count(OBJECT_TYPE_HELICOPTER) >= 3 && l.Count(OBJECT_TYPE_HELIPORT) >= 3; }},
        {"621",
         "a plane, a beacon with a generator of its name, the node \"landing\", a \"source_person\", a crowd, "
         "a person tagged \"heli\", a night",
         [](const sLevel& l) {
             // A beacon counts as powered when a generator shares its name. Beacons without a name
             // are left out, because they would pair with a generator that has none. The
             // generator's kind has to be exactly "generator", so one of another kind does not do.
             const bool poweredBeacon = l.Has([&l](const sThing& beacon) {
                 return beacon.m_iType == OBJECT_TYPE_BEACON && !beacon.m_sName.empty() &&
                        l.Has([&beacon](const sThing& g) {
                            return g.m_iType == OBJECT_TYPE_GENERATOR && g.m_sKind == "generator" &&
                                   g.m_sName == beacon.m_sName;
                        });
             });
             // The crowd is recognised by a node tagged "crowd_bound", not by an object of the
             // crowd type, and the "source_person" by name whatever its type. Rule 669 is stricter
             // and wants both types.
             return l.HasType(OBJECT_TYPE_PLANE) && poweredBeacon && l.HasNamed(OBJECT_TYPE_NODE, "landing") &&
                    l.Has([](const sThing& t) { return t.m_sName == "source_person"; }) &&
                    l.Has([](const sThing& t) { return t.m_iType == OBJECT_TYPE_NODE && t.m_sTag == "crowd_bound"; }) &&
                    l.HasTagged(OBJECT_TYPE_PERSON, "heli") && l.m_fNightLength > 0.0f;
         }},
        {"622", "trees of kind \"tree00\" for the meteors",
         [](const sLevel& l) { return l.HasKind(OBJECT_TYPE_BARRIER, "tree00"); }},
        {"623", "a burning barrier for the fire to spread from, and people waiting for the helicopter",
         [](const sLevel& l) {
             // Here the fire shows in the barrier's name. The rule of 634 looks for it in the kind
             // instead, so the two are not interchangeable.
             return l.Has([](const sThing& t) { return t.m_iType == OBJECT_TYPE_BARRIER && NameBegins(t, "fire"); }) &&
                    l.HasTagged(OBJECT_TYPE_PERSON, "heli");
         }},
        {"624", "a lift, its base, the nodes \"lift_base\" and \"lift_target\", people tagged \"lift\"",
         [](const sLevel& l) {
             return l.HasType(OBJECT_TYPE_LIFT) && l.HasType(OBJECT_TYPE_LIFTBASE) &&
                    l.HasNamed(OBJECT_TYPE_NODE, "lift_base") && l.HasNamed(OBJECT_TYPE_NODE, "lift_target") &&
                    l.HasTagged(OBJECT_TYPE_PERSON, "lift");
         }},
        {"625", "barriers, a garage and its off-road car, people tagged \"offroad\", a trigger zone",
         [](const sLevel& l) {
             return l.HasType(OBJECT_TYPE_BARRIER) && l.HasType(OBJECT_TYPE_GARAGE) && l.HasType(OBJECT_TYPE_OFFROAD) &&
                    l.HasTagged(OBJECT_TYPE_PERSON, "offroad") && l.HasType(OBJECT_TYPE_TRIGGER);
         }},
        {"626", "a kennel, taps and barriers tagged with a tap's name",
         [](const sLevel& l) {
             return l.HasType(OBJECT_TYPE_KENNEL) && l.Has([&l](const sThing& b) {
                 return b.m_iType == OBJECT_TYPE_BARRIER && !b.m_sTag.empty() && l.HasNamed(OBJECT_TYPE_TAP, b.m_sTag);
             });
         }},
        {"627", "a production building that can be upgraded",
         [](const sLevel& l) { return l.HasType(OBJECT_TYPE_BUILD) && l.m_iBuildMaxUp > 0; }},
        {"628", "a train, its station, a \"source_person\", a crowd and something named \"fire...\"",
         [](const sLevel& l) {
             // The last test asks for a name that begins with "fire" on an object of any type, so
             // a burning building or another object meets it as well as a barrier.
             return l.HasType(OBJECT_TYPE_TRAIN) && l.HasType(OBJECT_TYPE_TERMINAL) &&
                    l.Has([](const sThing& t) { return t.m_sName == "source_person"; }) &&
                    l.Has([](const sThing& t) { return t.m_iType == OBJECT_TYPE_NODE && t.m_sTag == "crowd_bound"; }) &&
                    l.Has([](const sThing& t) { return NameBegins(t, "fire"); });
         }},
        {"629", "bonfires to light the night",
         [](const sLevel& l) { return l.HasType(OBJECT_TYPE_BONFIRE) && l.m_fNightLength > 0.0f; }},
        {"631", "the taps \"tap1\", \"tap2\" and their food, named people on roofs, the node \"node_person\", a boat",
         [](const sLevel& l) {
             return l.HasNamed(OBJECT_TYPE_TAP, "tap1") && l.HasNamed(OBJECT_TYPE_TAP, "tap2") &&
                    l.HasNamed(OBJECT_TYPE_ITEM, "food1") && l.HasNamed(OBJECT_TYPE_ITEM, "food2") &&
                    l.HasNamed(OBJECT_TYPE_NODE, "node_person") && l.HasType(OBJECT_TYPE_BOAT) &&
                    l.Has([](const sThing& t) {
                        return t.m_iType == OBJECT_TYPE_PERSON && !t.m_sName.empty() && t.m_sTag == "roof";
                    });
         }},
        {"632", "people in the water for the rescue dog, its water (a crowd of datum 2097), its shore node, an animal",
         [](const sLevel& l) {
             // The word "rescuedogwater" is used twice in different roles: as the tag of the
             // people and as the name of the shore node. The crowd is told from others by its
             // exact datum.
             return l.HasTagged(OBJECT_TYPE_PERSON, "rescuedogwater") && l.HasType(OBJECT_TYPE_RESCUE_DOG) &&
                    l.HasNamed(OBJECT_TYPE_NODE, "rescuedogwater") && l.HasType(OBJECT_TYPE_ANIMAL) &&
                    l.Has([](const sThing& t) { return t.m_iType == OBJECT_TYPE_CROWD && t.m_iData == 2097; });
         }},
        {"634", "burning particle barriers tagged with a tap's name, the node \"exit\"",
         [](const sLevel& l) {
             return l.HasNamed(OBJECT_TYPE_NODE, "exit") && l.Has([&l](const sThing& b) {
                 return b.m_iType == OBJECT_TYPE_BARRIER && b.m_sKind == "fire" &&
                        l.HasNamed(OBJECT_TYPE_TAP, b.m_sTag);
             });
         }},
        {"635", "fog banks \"fog0\" and \"fog1\" in stages, the particle decor \"smoke1\"",
         [](const sLevel& l) {
             // A fog bank in stages is made of at least two barriers with one name, one with datum
             // 0 and one with datum 1. No single barrier can meet both halves, so a bank with its
             // first stage alone fails.
             auto staged = [&l](const std::string& name) {
                 return l.Has([&](const sThing& t) {
                     return t.m_iType == OBJECT_TYPE_BARRIER && t.m_sName == name && t.m_iData == 0;
                 }) && l.Has([&](const sThing& t) {
                     return t.m_iType == OBJECT_TYPE_BARRIER && t.m_sName == name && t.m_iData == 1;
                 });
             };
             return staged("fog0") && staged("fog1") && l.HasNamed(OBJECT_TYPE_PARTICLES_DECOR, "smoke1");
         }},
        {"636", "bonfires to light the night",
         [](const sLevel& l) { return l.HasType(OBJECT_TYPE_BONFIRE) && l.m_fNightLength > 0.0f; }},
        {"638", "bonfires to light the night",
         [](const sLevel& l) { return l.HasType(OBJECT_TYPE_BONFIRE) && l.m_fNightLength > 0.0f; }},
        // 640 to 644.

        // 645 to 649.
        {"645", "a warming bonfire first of the bonfires, another one, people named \"bonfire\", snow",
         [](const sLevel& l) {
             // The bonfires are collected in the order of loading. The pointers lead into the
             // level's own list, which stays unchanged while the rule runs.
             std::vector<const sThing*> fires;
             for (const sThing& t : l.m_vThings)
                 if (t.m_iType == OBJECT_TYPE_BONFIRE)
                     fires.push_back(&t);
             // The count is tested first because front() may not be called on an empty list. The
             // datum 0 is asked of the first bonfire and not of just any: a list with data 3, 0
             // fails, while 0, 3 passes this part.
             return fires.size() >= 2 && fires.front()->m_iData == 0 && l.m_sWeather == "snow" &&
                    l.Has([](const sThing& t) { return t.m_iType == OBJECT_TYPE_PERSON && t.m_sName == "bonfire"; });
         }},
        {"646", "money to gather, houses with upgrades, a building standing without a plot to tear down",
         [](const sLevel& l) {
             // Money is matched by the beginning of its kind, so different sorts of it count. The
             // building without a plot is the one whose tag is the text "0"; an empty tag does not
             // match.
             return l.m_iBuildMaxUp >= 1 && l.HasKind(OBJECT_TYPE_BUILD, "house") &&
                    l.Has([](const sThing& t) { return KindBegins(t, OBJECT_TYPE_ITEM, "money"); }) &&
                    l.Has([](const sThing& t) { return t.m_iType == OBJECT_TYPE_BUILD && t.m_sTag == "0"; });
         }},
        {"649",
         "two burnable firs \"tree00\" off the road, the fire's spread, night, snow, a generator \"generator\" "
         "and its swarm, a crowd, a plane and its \"landing\" and \"takeoffing\" nodes, decor in layer 1",
         [](const sLevel& l) {
             // A swarm belongs to the generator that has its name, so a generator elsewhere in the
             // level under another name does not satisfy the rule.
             const bool swarm = l.Has([&l](const sThing& s) {
                 return KindBegins(s, OBJECT_TYPE_BARRIER, "swarm") && l.Has([&s](const sThing& g) {
                     return g.m_iType == OBJECT_TYPE_GENERATOR && g.m_sKind == "generator" && g.m_sName == s.m_sName;
                 });
             });
             // Counted by hand because Count looks at the type alone and would include barriers of
             // other kinds. The condition as a whole picks 1 or 0, since && binds tighter than the
             // question mark.
             int trees = 0;
             for (const sThing& t : l.m_vThings)
                 trees += t.m_iType == OBJECT_TYPE_BARRIER && t.m_sKind == "tree00" ? 1 : 0;
             return swarm && trees >= 2 && l.m_bFireSpread && l.m_fNightLength > 0.0f && l.m_sWeather == "snow" &&
                    l.HasType(OBJECT_TYPE_CROWD) && l.HasType(OBJECT_TYPE_PLANE) &&
                    l.HasNamed(OBJECT_TYPE_NODE, "landing") && l.HasNamed(OBJECT_TYPE_NODE, "takeoffing") &&
                    l.m_iLayer1Decors > 0;
         }},

        // 650 to 659.
        {"650", "plane wrecks \"goaf_8\" and \"goaf_9\" for the rescue dog",
         [](const sLevel& l) {
             return l.HasKind(OBJECT_TYPE_GOAF, "goaf_8") && l.HasKind(OBJECT_TYPE_GOAF, "goaf_9") &&
                    l.HasType(OBJECT_TYPE_RESCUE_DOG);
         }},
        {"655", "bonfires to light the night",
         [](const sLevel& l) { return l.HasType(OBJECT_TYPE_BONFIRE) && l.m_fNightLength > 0.0f; }},
        {"658", "a medic place, its patients named \"medic_place\", a plane",
         [](const sLevel& l) {
             return l.HasType(OBJECT_TYPE_MEDIC_PLACE_PLANE) && l.HasNamed(OBJECT_TYPE_PERSON, "medic_place") &&
                    l.HasType(OBJECT_TYPE_PLANE);
         }},
        {"659", "a train, its station, a \"source_person\" with the train's gas, a crowd with its centre",
         [](const sLevel& l) {
             // The datum above 0 is the gas that the train is to get, so a "source_person" with
             // nothing to give fails the rule. The crowd needs two sorts of nodes, one for its
             // bounds and one for its centre; 628 asks for the bounds alone.
             return l.HasType(OBJECT_TYPE_TRAIN) && l.HasType(OBJECT_TYPE_TERMINAL) &&
                    l.Has([](const sThing& t) { return t.m_sName == "source_person" && t.m_iData > 0; }) &&
                    l.Has([](const sThing& t) { return t.m_iType == OBJECT_TYPE_NODE && t.m_sTag == "crowd_bound"; }) &&
                    l.Has([](const sThing& t) { return t.m_iType == OBJECT_TYPE_NODE && t.m_sTag == "crowd_center"; });
         }},

        // 660 to 669.
        {"661", "the taps \"tap1\", \"tap2\" and the dirty water of each",
         [](const sLevel& l) {
             return l.HasNamed(OBJECT_TYPE_TAP, "tap1") && l.HasNamed(OBJECT_TYPE_TAP, "tap2") &&
                    l.HasNamed(OBJECT_TYPE_DIRTY_WATER, "tap1water") &&
                    l.HasNamed(OBJECT_TYPE_DIRTY_WATER, "tap2water");
         }},
        {"662", "bonfires to light the night",
         [](const sLevel& l) { return l.HasType(OBJECT_TYPE_BONFIRE) && l.m_fNightLength > 0.0f; }},
        {"664", "the plane's parts as barriers, more than one",
         [](const sLevel& l) {
             // The parts may have different endings to their kind. One part is not enough: the
             // count has to reach 2.
             return std::count_if(l.m_vThings.begin(), l.m_vThings.end(), [](const sThing& t) {
                        return KindBegins(t, OBJECT_TYPE_BARRIER, "airplane_parts");
                    }) > 1;
         }},
        {"667", "the node \"exit\" and workers to run to it",
         [](const sLevel& l) { return l.HasNamed(OBJECT_TYPE_NODE, "exit") && l.HasType(OBJECT_TYPE_WORKER); }},
        {"669",
         "a radar airport, a generator, the night, a plane with \"landing\" and \"takeoffing\", a beacon, a crowd "
         "and its \"source_person\", a barrier held by a tap",
         [](const sLevel& l) {
             return l.HasKind(OBJECT_TYPE_AIRPORT, "radar") && l.HasKind(OBJECT_TYPE_GENERATOR, "generator") &&
                    l.m_fNightLength > 0.0f && l.HasType(OBJECT_TYPE_PLANE) &&
                    l.HasNamed(OBJECT_TYPE_NODE, "landing") && l.HasNamed(OBJECT_TYPE_NODE, "takeoffing") &&
                    l.HasType(OBJECT_TYPE_BEACON) && l.HasType(OBJECT_TYPE_CROWD) &&
                    l.HasNamed(OBJECT_TYPE_PERSON, "source_person") && l.Has([&l](const sThing& b) {
                        return b.m_iType == OBJECT_TYPE_BARRIER && l.HasNamed(OBJECT_TYPE_TAP, b.m_sTag);
                    });
         }},
    };
    return rules;
}

// A mechanic of the campaign, the level planned to bring it in, and how a
// level shows that it holds it.
struct sMechanic {
    // Names the mechanic in failure messages and in the recorded table; nothing looks it up.
    const char* m_pName;
    // Decides whether an absent mechanic is a failure or still waiting: while this level is not
    // built the mechanic is skipped. The mechanic may turn up in other levels too, and standing in
    // this one is not required.
    const char* m_pPlanned;
    tTest m_fnHeld;
};

// The type is captured by value because the returned test is kept in a table long after this call
// has ended.
tTest Type(int type) {
    return [type](const sLevel& l) { return l.HasType(type); };
}
// Both types have to stand in the level, but nothing ties the two objects together by name or
// place.
tTest Types(int a, int b) {
    return [a, b](const sLevel& l) { return l.HasType(a) && l.HasType(b); };
}
// The lambda keeps the pointer and not a copy of the text, so the argument has to live as long as
// the table does. The string literals passed below do.
tTest Production(const char* kind) {
    return [kind](const sLevel& l) { return l.HasKind(OBJECT_TYPE_BUILD, kind); };
}

// Built once and kept, like the table of the rules. The order of the rows has no effect on the
// checks, only on the order of the recorded lists.
const std::vector<sMechanic>& Mechanics() {
    static const std::vector<sMechanic> mechanics{
        {"plots and the build menu", "612", Type(OBJECT_TYPE_BUILD_PLACE)},
        {"house", "601", Production("house")},
        {"sawmill", "601", Production("sawmill")},
        {"burger stand", "602", Production("burger")},
        {"derrick", "613", Production("derrick")},
        {"dog-food plant", "616", Production("dogfood")},
        {"upgrades", "627", [](const sLevel& l) { return l.m_iBuildMaxUp > 0 && l.HasType(OBJECT_TYPE_BUILD); }},
        {"items", "613",
         [](const sLevel& l) {
             return l.Has([](const sThing& t) { return t.m_iType == OBJECT_TYPE_ITEM && !t.m_sKind.empty(); });
         }},
        {"timed bonuses and their dials", "615",
         [](const sLevel& l) {
             return l.Has([](const sThing& t) { return KindBegins(t, OBJECT_TYPE_BONUS, "bonus_fast"); });
         }},
        {"collectibles", "616", Type(OBJECT_TYPE_COLLECTIBLE)},
        {"fire", "619",
         [](const sLevel& l) {
             // A burning building counts as well as a burning barrier, which is wider than the
             // rule of 623. The type test keeps out other objects whose name happens to begin with
             // "fire".
             return l.Has([](const sThing& t) {
                 return (t.m_iType == OBJECT_TYPE_BARRIER || t.m_iType == OBJECT_TYPE_BUILD) && NameBegins(t, "fire");
             });
         }},
        {"the fire's spread", "619", [](const sLevel& l) { return l.m_bFireSpread; }},
        {"firefighter and fire station", "619", Types(OBJECT_TYPE_FIREFIGHTER, OBJECT_TYPE_FIRE_STATION)},
        {"medic and hospital", "605", Types(OBJECT_TYPE_MEDIC, OBJECT_TYPE_HOSPITAL)},
        {"ill people", "605", [](const sLevel& l) { return l.HasTagged(OBJECT_TYPE_PERSON, "sick"); }},
        {"cop and police station", "606", Types(OBJECT_TYPE_COP, OBJECT_TYPE_POLICE_STATION)},
        {"marauders and their den", "606", Types(OBJECT_TYPE_MARAUDER, OBJECT_TYPE_DEN)},
        {"snakes", "626", Type(OBJECT_TYPE_SNAKE)},
        {"animals", "602", Type(OBJECT_TYPE_ANIMAL)},
        {"kennel and rescue dog", "616", Types(OBJECT_TYPE_KENNEL, OBJECT_TYPE_RESCUE_DOG)},
        {"boat and seaport", "613", Types(OBJECT_TYPE_BOAT, OBJECT_TYPE_SEAPORT)},
        {"taps", "610", Type(OBJECT_TYPE_TAP)},
        {"generator", "621", Type(OBJECT_TYPE_GENERATOR)},
        {"transformator", "604", Type(OBJECT_TYPE_TRANSFORMATOR)},
        {"lighthouse", "609", Type(OBJECT_TYPE_LIGHTHOUSE)},
        {"night with light spots", "611",
         [](const sLevel& l) {
             // Both parts are needed: a night, and a bonfire with a datum above 0. A level whose
             // bonfires have datum 0, as the warming one of 645 has, does not show the mechanic by
             // them.
             return l.m_fNightLength > 0.0f &&
                    l.Has([](const sThing& t) { return t.m_iType == OBJECT_TYPE_BONFIRE && t.m_iData > 0; });
         }},
        {"lightning", "621", [](const sLevel& l) { return l.m_bLightning; }},
        {"rain", "602", [](const sLevel& l) { return l.m_sWeather == "rain"; }},
        {"snow", "617", [](const sLevel& l) { return l.m_sWeather == "snow"; }},
        {"plane and its places", "607",
         [](const sLevel& l) {
             return l.HasType(OBJECT_TYPE_PLANE) &&
                    (l.HasType(OBJECT_TYPE_DELIVER_PLACE_PLANE) || l.HasType(OBJECT_TYPE_MEDIC_PLACE_PLANE));
         }},
        {"beacons", "621", Type(OBJECT_TYPE_BEACON)},
        {"lift", "624", Types(OBJECT_TYPE_LIFT, OBJECT_TYPE_LIFTBASE)},
        {"train and station", "628", Types(OBJECT_TYPE_TRAIN, OBJECT_TYPE_TERMINAL)},
        {"trigger zones", "625", Type(OBJECT_TYPE_TRIGGER)},
        {"ruins searched by the rescue dog", "630", Types(OBJECT_TYPE_GOAF, OBJECT_TYPE_RESCUE_DOG)},
        {"the rescue dog in the water", "632",
         [](const sLevel& l) { return l.HasTagged(OBJECT_TYPE_PERSON, "rescuedogwater"); }},
        {"crane and crane base", "633", Types(OBJECT_TYPE_CRANE, OBJECT_TYPE_CRANE_BASE)},
        {"fog banks and staged switches", "635",
         [](const sLevel& l) {
             // Goes by the kind, whereas the rule of 635 finds its fog banks by name and datum.
             // The stages themselves are checked there and not here.
             return l.Has([](const sThing& t) { return KindBegins(t, OBJECT_TYPE_BARRIER, "fog"); });
         }},
        {"dynamite", "637",
         [](const sLevel& l) {
             // The stone to blow up and the dynamite to do it with have to be in the same level;
             // one without the other does not count.
             return l.HasKind(OBJECT_TYPE_BARRIER, "stone_dynamite") && l.HasKind(OBJECT_TYPE_ITEM, "dynamite");
         }},
    };
    return mechanics;
}

// Loads the whole campaign before a test body runs and leaves summaries behind, so the tests work
// on plain data and not on a live level. A fixture is made anew for every test, so both tests
// below pay for the full loading.
class CampaignData : public qim_test::cStartupFixture {
protected:
    // Goes through the menu to the map, since LoadLevel switches from there, and then loads the
    // levels one after another. A fatal failure in a helper ends just that helper, so each call is
    // wrapped to end the set-up as well; the test body is then not run.
    void SetUp() override {
        cStartupFixture::SetUp();
        m_Host.SetScreen(683, 384);
        StartToMenu();
        StartGameInMode(0);
        ASSERT_TRUE(RunUntilFocused("map", 100));
        Frames(30);
        // The indices come from the level descriptions in the source tree, so a new level is
        // loaded and checked for warnings without an edit here. An empty list is a failure,
        // because the loops over the levels would otherwise have nothing to check.
        const std::vector<int> indices = qim_test::SourceLevelIndices();
        ASSERT_FALSE(indices.empty()) << "no level description under " << qim_test::FixturesDir();
        for (int index : indices)
            ASSERT_NO_FATAL_FAILURE(LoadLevel(index));
    }

    // The level loaded as the map loads it; what it holds, and the log's
    // warnings and errors while it loaded and began.
    void LoadLevel(int index) {
        // Taken before the level is chosen, so that lines logged from the first step of loading on
        // are counted against this level and earlier ones are not.
        const uint64_t before = qim::g_pLog->GetConsole()->GetTotalLines();
        Garden().SetCurLevel(index);
        Garden().SwitchWidget("level", "map");
        cMagicWidget* level = GetMagicWidget();
        // The level screen may not be there yet, so its pointer is fetched again after each frame
        // and tested before use. The wait ends as soon as play begins, or after 600 frames, when
        // the two assertions below report which of the two was missing.
        for (int i = 0; i < 600 && !(level && level->GetMode() == WIDGET_MODE_PLAY); ++i) {
            Frame();
            level = GetMagicWidget();
        }
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(level->GetMode(), WIDGET_MODE_PLAY) << index;
        // Warnings logged in the first frames of play are to count too, so a few pass before the
        // level and the log are read.
        Frames(3);

        // The values are copied out because the level is left at the end of this method, and its
        // objects are not to be relied on after that.
        sLevel summary;
        summary.m_sName = level->GetLevelName();
        // Covers layers 0 to 9. An object in a higher layer would not be seen by the rules, so
        // this bound has to grow with the layers in use.
        for (int layer = 0; layer < 10; ++layer)
            for (cObject* object : level->GetLayer(layer))
                summary.m_vThings.push_back(sThing{object->GetType(), object->GetName(), object->GetKind(),
                                                   object->GetTag(), object->GetData()});
        for (cObject* object : level->GetLayer(1))
            summary.m_iLayer1Decors += object->IsKindOf(OBJECT_TYPE_DECOR) ? 1 : 0;
        summary.m_sWeather = level->GetWeather();
        summary.m_fNightLength = level->GetNightLength();
        // A next strike at FLT_MAX is read as no strike planned; any earlier time means that
        // lightning is armed.
        summary.m_bLightning = level->GetNextStrike() < FLT_MAX;
        // Read from the script's lists and not from the level object, so it has to happen while
        // this level is still the one loaded.
        summary.m_bFireSpread = GetLevelScriptLists().m_FireDiffusion.m_bPending;
        summary.m_iBuildMaxUp = level->GetBuildMaxUp();
        // The path is built from the level's name: "600" gives data/level/level600.lua.
        const std::string script = ReadSource("data/level/level" + summary.m_sName + ".lua");
        // A search in the script's text, not a record of what ran. The line break in front limits
        // it to calls at the start of a line, so an indented or commented one does not count, and
        // neither does one on the very first line of the script. "TrainingNode" has no bracket, so
        // longer names that begin with it match as well.
        summary.m_bIntroduced =
            script.find("\nAddTalkMessage(") != std::string::npos || script.find("\nTrainingNode") != std::string::npos;
        // Stored under the name, which the tables use, and not under the index. A second level
        // with the same name would replace the first.
        m_Levels[summary.m_sName] = summary;

        // Fetched before the switch back to the map, so that lines logged on leaving are not
        // counted against the level.
        const std::vector<std::string> lines = qim::g_pLog->GetConsole()->LinesSince(before);
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(kErrorMark) != std::string::npos || lines[i].find(kWarningMark) != std::string::npos)
                m_Warnings[summary.m_sName].push_back(lines[i]);

        // The next call switches from the map again, so this one waits until the map has the focus
        // and gives it a few frames to settle.
        Garden().SwitchWidget("map", "level");
        ASSERT_TRUE(RunUntilFocused("map", 100));
        Frames(5);
    }

    bool Exists(const std::string& name) const { return m_Levels.count(name) != 0; }

    // The map sorts by name as text. With names of three digits that is also the order of the
    // numbers, and the second test relies on it to find the first level that holds a mechanic.
    std::map<std::string, sLevel> m_Levels;
    // LoadLevel adds an entry here only for a level that logged something, so a missing entry
    // means no warnings.
    std::map<std::string, std::vector<std::string>> m_Warnings;
};

TEST_F(CampaignData, EveryLevelLoadsWithoutAWarningAndTheNamedOnesHoldWhatTheirRulesNeed) {
    // Makes sure that names are stored in the form the tables use; otherwise each rule would be
    // put down as waiting and nothing would be checked.
    ASSERT_TRUE(Exists("600"));
    for (const auto& level : m_Levels) {
        // The square brackets add an empty list for a level without an entry. That is harmless to
        // the loop, which runs over the other map.
        const std::vector<std::string>& warnings = m_Warnings[level.first];
        std::string all;
        for (const std::string& line : warnings)
            all += "\n  " + line;
        EXPECT_TRUE(warnings.empty()) << level.first << ": " << warnings.size() << " warnings:" << all;
    }

    std::string waiting;
    for (const sNamedRule& rule : NamedRules()) {
        SCOPED_TRACE(rule.m_pLevel);
        if (!Exists(rule.m_pLevel)) {
            waiting += std::string(" ") + rule.m_pLevel;
            continue;
        }
        // An expectation and not an assertion, so one level that breaks its rule does not hide the
        // others. The lookup cannot fail here, because absent levels were skipped above.
        EXPECT_TRUE(rule.m_fnHolds(m_Levels.at(rule.m_pLevel))) << rule.m_pLevel << " needs " << rule.m_pNeeds;
    }
    // Goes into the test's report as a property and does not fail the test, so the levels still to
    // come stay visible.
    RecordProperty("levels_not_built", waiting);
}

TEST_F(CampaignData, EveryMechanicOfThePlanStandsInSomeLevelIntroducedTheFirstTime) {
    std::string table, waiting;
    for (const sMechanic& mechanic : Mechanics()) {
        SCOPED_TRACE(mechanic.m_pName);
        // Filled in the order of the map, so the first entry is the earliest level that holds the
        // mechanic, whether or not it is the planned one.
        std::vector<std::string> holders;
        for (const auto& level : m_Levels)
            if (mechanic.m_fnHeld(level.second))
                holders.push_back(level.first);
        // Written before the check for waiting, so the recorded table has a row for a mechanic
        // that is skipped below as well. A row reads like "taps: 610 611; ", or "taps: ; " when no
        // level holds it.
        table += std::string(mechanic.m_pName) + ":";
        for (const std::string& name : holders)
            table += " " + name;
        table += "; ";
        // Depends on the planned level alone: a mechanic that already stands in another level is
        // still skipped, and its introduction is not checked, until the planned level is built.
        if (!Exists(mechanic.m_pPlanned)) {
            waiting += std::string(mechanic.m_pName) + " (" + mechanic.m_pPlanned + "); ";
            continue;
        }
        // Has to be an assertion, because front() below may not be called on an empty list. It
        // ends the test at once, so the mechanics after it are not checked and the properties at
        // the end are not recorded.
        ASSERT_FALSE(holders.empty()) << mechanic.m_pName << " is in no level; planned for " << mechanic.m_pPlanned;
        // The first level that holds it brings it in with a talk or a step.
        const sLevel& first = m_Levels.at(holders.front());
        // Looks at the first holder alone; later levels may use the mechanic without a word. The
        // flag tells that the script has some talk or step, not that it is about this mechanic.
        EXPECT_TRUE(first.m_bIntroduced) << mechanic.m_pName << " first stands in " << first.m_sName
                                         << " without a talk or a tutorial step";
    }
    RecordProperty("mechanics", table);
    RecordProperty("mechanics_waiting", waiting);
}

} // namespace
