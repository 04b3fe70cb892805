/*
 * Checks the facts stated about a game text against the live level and returns one line for each
 * mismatch. CheckFactsNow takes a snapshot of the level's objects, then sends each fact down one
 * of two paths: a concept that reads as a number is compared with a value from the level, and
 * other facts are tested by kind. Objects are found by name or id, matched against the lexicon's
 * patterns and drawn into the sprite batch to see whether they appear. Picture features come from
 * recipes that Read must load first, and their shares are cached. NumberSources works the other
 * way, from a value to the facts that would state it.
 */
#include "tests/rules/talk_facts_level.h"

#include <fnmatch.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/middle.h"
#include "app/gui_lookup.h"
#include "engine/ctrl.h"
#include "engine/render_batch.h"
#include "objects/bonus.h"
#include "objects/buildings/barrier.h"
#include "objects/buildings/bonfire.h"
#include "objects/buildings/build.h"
#include "objects/buildings/build_place.h"
#include "objects/buildings/deliver_place.h"
#include "objects/buildings/goaf.h"
#include "objects/buildings/unit_home.h"
#include "platform/host/folders.h"
#include "rules/fire_spread.h"
#include "rules/level_script_lists.h"
#include "rules/magic_widget.h"
#include "scene/back.h"
#include "scene/road.h"
#include "scene/game_object.h"
#include "scene/training.h"
#include "tests/rules/campaign_play.h"
#include "tests/support/png_io.h"

namespace qim_test {

namespace {

// Read loads these in order, so a picture in the second file replaces one of the same name from
// the first.
const char* const kRecipes[] = {"data/pictures/texture__back.txt", "data/pictures/extra__texture__back.txt"};

// Gives -1 for an unknown word. CheckFactsNow relies on that: its resource branches ask for an
// index of at least 0, so a misspelt resource ends in the "no such source of a number" fault.
int ResourceIndex(const std::string& name) {
    // Both "bone" and "bones" are accepted, as facts may use either form.
    static const std::map<std::string, int> kinds{{"food", RESOURCE_FOOD}, {"wood", RESOURCE_WOOD},
                                                  {"money", RESOURCE_MONEY}, {"gas", RESOURCE_GAS},
                                                  {"bone", RESOURCE_BONE}, {"bones", RESOURCE_BONE}};
    const auto it = kinds.find(name);
    return it == kinds.end() ? -1 : it->second;
}

// Collects layers 0 to 9 in order, so in a list filtered from this one, front() is the match on
// the lowest layer.
std::vector<cObject*> AllObjects(const cMagicWidget& level) {
    std::vector<cObject*> all;
    for (int layer = 0; layer < 10; ++layer)
        for (cObject* object : level.GetLayer(layer))
            all.push_back(object);
    return all;
}

// Builds text such as "#12 (type 5, kind big, tag left)". An unnamed object appears as "#" and its
// id, the same form FindNamed accepts, so it can be copied into a facts file.
std::string Describe(cObject* object) {
    std::string text = object->GetName().empty() ? "#" + std::to_string(object->GetId()) : object->GetName();
    text += " (type " + std::to_string(object->GetType());
    if (!object->GetKind().empty())
        text += ", kind " + object->GetKind();
    if (!object->GetTag().empty())
        text += ", tag " + object->GetTag();
    return text + ")";
}

// The burning state is kept separately by several classes, so each is tried in turn. An object of
// a class not tried here counts as not burning, and so does one that is no cGameObject.
bool IsBurning(cObject* object) {
    auto* game = dynamic_cast<cGameObject*>(object);
    if (!game)
        return false;
    if (auto* barrier = dynamic_cast<cBarrier*>(game))
        return barrier->IsBurning();
    if (auto* place = dynamic_cast<cBuildPlace*>(game))
        return place->IsBurning();
    if (cUnitHome* home = AsUnitHome(game))
        return home->IsBurning();
    // A bonfire burns until it is cold out.
    if (auto* bonfire = dynamic_cast<cBonfire*>(game))
        return bonfire->GetTemperature() > 0.0f;
    return false;
}

// A built building, service or production, that has not been rebuilt yet.
bool IsRuined(cObject* object) {
    // The cast gives null for anything that is not a cBuild, so such objects are never ruins. A
    // level number below zero marks the ruin; zero already counts as rebuilt.
    auto* build = dynamic_cast<cBuild*>(object);
    return build && build->GetLevelNumber() < 0;
}

// A crew member waiting in its home draws nothing, yet the player has it:
// its home and the unit panel show it; a plane or a train on its way, an
// unlit beacon and a den drawn into the ground are there all the same.
bool IsCrew(cObject* object) {
    switch (object->GetType()) {
    case OBJECT_TYPE_PLANE:
    case OBJECT_TYPE_TRAIN:
    case OBJECT_TYPE_BEACON:
    case OBJECT_TYPE_DEN:
    case OBJECT_TYPE_WORKER:
    case OBJECT_TYPE_MEDIC:
    case OBJECT_TYPE_COP:
    case OBJECT_TYPE_FIREFIGHTER:
    case OBJECT_TYPE_RESCUE_DOG:
    case OBJECT_TYPE_OFFROAD:
    case OBJECT_TYPE_HELICOPTER:
    case OBJECT_TYPE_BOAT:
        return true;
    default:
        return false;
    }
}

// Crew types are accepted before IsDrawn runs, so they are never drawn for the test. For other
// objects this clears the level's sprite batch.
bool IsShown(cMagicWidget& level, cObject* object) { return IsCrew(object) || IsDrawn(level, object); }

// One matching pattern is enough. A concept without object patterns, such as one that names only
// picture features, matches nothing.
bool MatchesConcept(const sConcept& concept, cObject* object) {
    return std::any_of(concept.m_vObjects.begin(), concept.m_vObjects.end(),
                       [object](const sObjectPattern& pattern) { return Matches(pattern, object); });
}

// What a click on the object now would meet: empty when it gives the
// object a job, or at least is not refused.
std::string OrderRefusal(cMagicWidget& level, cObject* object) {
    auto* game = dynamic_cast<cGameObject*>(object);
    if (!game)
        return "it takes no order";
    // A missing free unit or a full work place passes, since it ends when a unit comes back or a
    // place empties. The other known statuses each get their own reason, and an unexpected one is
    // reported with its number.
    const int status = game->GetActionStatus();
    switch (status) {
    case ACTION_POSSIBLE:
    case ACTION_NO_UNIT_FREE:
    case ACTION_ALL_PLACES_TAKEN:
        break;
    case ACTION_NO_ROUTE:
        return "the way there is blocked";
    case ACTION_TOO_EXPENSIVE:
        return "the stock cannot pay it";
    case ACTION_REFUSED_IN_DARK:
        return "it lies in the dark";
    default:
        return "it takes no order (status " + std::to_string(status) + ")";
    }
    // Availability is asked only when the order is otherwise possible. With units busy or places
    // taken it is not consulted, so those two statuses end with no refusal.
    if (status == ACTION_POSSIBLE && level.GetUnitAvailability(game) != 1)
        return "no unit can reach it";
    return "";
}

// The count the task's line shows now (what is left to do, the target once
// done); the target for a line without a count; -1 without the task.
int ShownTaskCount(cMagicWidget& level, const std::string& name) {
    // The first task with the name decides. The count is read from the text the player sees rather
    // than from the task's fields, so it follows whatever the line displays.
    const std::vector<LevelTask>& tasks = level.GetTasks();
    for (size_t i = 0; i < tasks.size(); ++i) {
        if (tasks[i].m_sName != name)
            continue;
        const std::string text = level.GetTaskText(static_cast<int>(i));
        // Takes the last run of digits in the line. For "Clear 2 roads: 14", last lands on the 4,
        // first walks back to the 1, and the result is 14, not 2.
        const size_t last = text.find_last_of("0123456789");
        if (last == std::string::npos)
            return tasks[i].m_iTarget;
        size_t first = last;
        // The cast matters: isdigit is undefined for negative values, which bytes of non-ASCII
        // text can be where char is signed.
        while (first > 0 && std::isdigit(static_cast<unsigned char>(text[first - 1])))
            --first;
        return std::stoi(text.substr(first, last - first + 1));
    }
    return -1;
}

// A point of the road where three ways meet, within reach of the object.
bool NearCrossroads(const cMagicWidget& level, cObject* object) {
    const cRoad* road = level.GetRoad();
    if (!road)
        return false;
    const std::vector<RoadPoint>& points = road->GetRoadPoints();
    const qim::vec2 at = object->GetPosition();
    // Reach is three link lengths from the object's position. Distances are compared squared,
    // which spares the square roots.
    const float reach = 3.0f * cRoad::kLinkDistance;
    for (const RoadPoint& p : points) {
        const float dx = p.m_Position.x - at.x, dy = p.m_Position.y - at.y;
        if (dx * dx + dy * dy > reach * reach)
            continue;
        // Counts the road points within one link distance of p, including those beyond the
        // object's reach. A point in the middle of a plain stretch has two such neighbours, so
        // three or more mean a junction.
        int links = 0;
        for (const RoadPoint& q : points) {
            const float ex = q.m_Position.x - p.m_Position.x, ey = q.m_Position.y - p.m_Position.y;
            const float d = ex * ex + ey * ey;
            // The test d > 0 leaves out p itself, and also any other point at exactly the same
            // place.
            links += d > 0.0f && d <= cRoad::kLinkDistanceSquared ? 1 : 0;
        }
        if (links >= 3)
            return true;
    }
    return false;
}

bool HasLevelBadge(const std::string& level) {
    if (!g_pMiddle)
        return false;
    for (int i = 0; i < g_pMiddle->GetAchievementCount(); ++i)
        if (const Achievement* achievement = g_pMiddle->GetAchievement(i))
            if (achievement->m_sId.compare(0, 11, "achieve_" + level) == 0)
                return true;
    return false;
}

// Accepts plain digits only: no sign, spaces or fraction. The result is therefore never negative,
// which leaves -1 free as a "not found" mark in CheckFactsNow. The number must fit an int, as
// std::stoi throws beyond that.
bool ReadInt(const std::string& text, int& value) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::stoi(text);
    return true;
}

} // namespace

// Several objects may share a name, and all of them are returned. A "#12" looks up an id and
// yields at most one object; "#" alone, or "#" followed by anything but digits, is treated as an
// ordinary name.
std::vector<cObject*> FindNamed(const cMagicWidget& level, const std::string& ref) {
    std::vector<cObject*> found;
    int id = 0;
    if (ref.size() > 1 && ref[0] == '#' && ReadInt(ref.substr(1), id)) {
        if (cObject* object = level.FindObjectById(id, -1))
            found.push_back(object);
        return found;
    }
    for (cObject* object : AllObjects(level))
        if (object->GetName() == ref)
            found.push_back(object);
    return found;
}

// Each part of the pattern can be left open: a negative type, an empty kind or an empty tag
// matches anything. The kind is a shell-style pattern, so "tree*" accepts "tree" and "tree2",
// while the tag must be equal.
bool Matches(const sObjectPattern& pattern, cObject* object) {
    if (pattern.m_iType >= 0 && object->GetType() != pattern.m_iType)
        return false;
    if (!pattern.m_sKind.empty() && fnmatch(pattern.m_sKind.c_str(), object->GetKind().c_str(), 0) != 0)
        return false;
    return pattern.m_sTag.empty() || object->GetTag() == pattern.m_sTag;
}

// Draws the object into an emptied batch and looks for vertices. Whatever the batch held before is
// lost, so this must not run while a frame is being collected. Without a batch nothing can be
// measured, and the object counts as drawn.
bool IsDrawn(cMagicWidget& level, cObject* object) {
    qim::cRenderBatch* batch = level.GetSpriteBatch();
    if (!batch)
        return true;
    batch->Clear();
    object->Draw();
    const bool drawn = batch->GetVertexCount() > 0;
    // Clears the batch again so that the trial drawing does not end up in the next real one.
    batch->Clear();
    return drawn;
}

std::vector<std::string> NumberSources(cMagicWidget& level, int value, const std::vector<int>& startStock,
                                       const cLexicon& lexicon) {
    // The order must follow the RESOURCE_ constants, because r serves both as the index into this
    // list and as the argument to Get.
    static const char* const kResources[] = {"food", "wood", "money", "gas", "bone"};
    std::vector<std::string> sources;
    // Keeps a source only if its value equals the one sought, and only once: two objects with the
    // same name and price would otherwise give the same line twice.
    auto add = [&](int have, const std::string& source) {
        if (have == value && std::find(sources.begin(), sources.end(), source) == sources.end())
            sources.push_back(source);
    };
    for (int r = 0; r < 5; ++r) {
        // The start stock may be shorter than five entries or empty, so the index is checked
        // before it is used.
        if (static_cast<size_t>(r) < startStock.size())
            add(startStock[r], std::string("start ") + kResources[r]);
        add(level.GetResources().Get(r), std::string("stock ") + kResources[r]);
        add(level.GetResourcesForTrain().Get(r), std::string("train ") + kResources[r]);
    }
    for (const LevelTask& task : level.GetTasks())
        add(ShownTaskCount(level, task.m_sName), "task " + task.m_sName);
    // Two thirds of the time limit, rounded: a limit of 180 gives 120. The "max_time" fact in
    // CheckFactsNow uses the same formula, and the two must stay equal or the hints given here
    // would fail the check.
    add(static_cast<int>(std::lround(level.GetTimeLimit() * 0.6666667f)), "max_time");
    const std::vector<cObject*> all = AllObjects(level);
    for (cObject* object : all) {
        auto* game = dynamic_cast<cGameObject*>(object);
        if (!game)
            continue;
        const std::string ref = object->GetName().empty() ? "#" + std::to_string(object->GetId()) : object->GetName();
        for (int r = 0; r < 5; ++r) {
            add(game->GetPrice().Get(r), "price " + ref + " " + kResources[r]);
            add(game->GetProfit().Get(r), "profit " + ref + " " + kResources[r]);
        }
        if (auto* place = dynamic_cast<cMedicPlacePlane*>(object))
            add(static_cast<int>(std::lround(place->GetFullTime())), "cure " + ref);
        if (auto* bonus = dynamic_cast<cBonus*>(object))
            add(static_cast<int>(std::lround(level.GetBonusDuration(bonus->GetBonusKind()))), "bonus " + ref);
    }
    for (const sConcept& concept : lexicon.GetConcepts()) {
        // A concept without object patterns would count 0 and turn up as a false source whenever
        // the value sought is 0.
        if (concept.m_vObjects.empty())
            continue;
        int count = 0;
        for (cObject* object : all)
            count += MatchesConcept(concept, object) && IsDrawn(level, object) ? 1 : 0;
        add(count, "count " + concept.m_sName);
    }
    int burning = 0;
    for (cObject* object : all)
        burning += IsBurning(object) ? 1 : 0;
    add(burning, "burning");
    const FireDiffusionRequest& spread = GetLevelScriptLists().m_FireDiffusion;
    if (spread.m_bPending)
        add(static_cast<int>(std::lround(spread.m_fPeriod)), "spread");
    add(static_cast<int>(std::lround(level.GetDayLength())), "day");
    add(static_cast<int>(std::lround(level.GetNightLength())), "night");
    // These two values are fixed here and again in CheckFactsNow under the same names, so change
    // both places together.
    add(10, "income");
    add(3, "stars");
    add(level.GetBuildMaxUp(), "upgrades");
    return sources;
}

// On failure, error gets the file name in front and the reading stops, but pictures stored from an
// earlier file stay in m_Recipes.
bool cPictureFeatures::Read(std::string& error) {
    for (const char* file : kRecipes) {
        std::vector<picmake::sPictureRecipe> pictures;
        if (!picmake::ParsePictures(ReadSource(file), pictures, error)) {
            error = std::string(file) + ": " + error;
            return false;
        }
        for (const picmake::sPictureRecipe& picture : pictures)
            m_Recipes[picture.sName] = picture;
    }
    return true;
}

// The pointer refers into m_Recipes, so it stays good only until a later Read replaces that
// picture. Before Read has run, the answer is null for each name.
const picmake::sFeature* cPictureFeatures::Find(const std::string& level, const std::string& name) const {
    const auto it = m_Recipes.find(level);
    if (it == m_Recipes.end())
        return nullptr;
    for (const picmake::sFeature& feature : it->second.vFeatures)
        if (feature.sName == name)
            return &feature;
    return nullptr;
}

// Results are cached under "level/feature", and so is the failure value -1, so a background that
// could not be read is not tried again by the same object.
float cPictureFeatures::Share(const std::string& level, const picmake::sFeature& feature) {
    const std::string key = level + "/" + feature.sName;
    const auto known = m_Shares.find(key);
    if (known != m_Shares.end())
        return known->second;
    // The tiles as the level's background lays them out: 0 at the origin,
    // 1 above it, 2 and 3 the column to their right; y counts up.
    const std::vector<qim::cPath> files = BackTileFiles(level, level >= "650");
    // The pixel lookup below uses slots 0 to 3, so kTileCount must be at least 4. A slot without a
    // file keeps an empty image.
    cImage tiles[cBack::kTileCount];
    for (int slot = 0; slot < cBack::kTileCount && slot < static_cast<int>(files.size()); ++slot)
        if (!files[slot].GetFullPath().empty())
            ReadPng(plat::ToNativePath(files[slot].GetFullPath()), tiles[slot]);
    // Tile 0 sets where the right column starts, so without it no pixel can be placed and the
    // share is unknown.
    if (tiles[0].m_iWidth == 0)
        return m_Shares[key] = -1.0f;
    // Finds the tile for a picture position and reads the pixel there; false when the position
    // falls outside the tiles or on one that was not read.
    auto pixel = [&tiles](int x, int y, uint32_t& argb) {
        const int column = x < tiles[0].m_iWidth ? 0 : 2;
        const int left = column == 0 ? 0 : tiles[0].m_iWidth;
        const int lowHeight = tiles[column].m_iHeight;
        const cImage& tile = tiles[column + (y < lowHeight ? 0 : 1)];
        const int bottom = y < lowHeight ? 0 : lowHeight;
        // Turns the upward y into a row counted down. With a lower tile 512 high, y = 0 reads row
        // 511 and y = 511 reads row 0; y = 512 moves to the tile above and reads that tile's last
        // row.
        const int tx = x - left, ty = tile.m_iHeight - 1 - (y - bottom);
        if (tile.m_iWidth == 0 || tx < 0 || tx >= tile.m_iWidth || ty < 0 || ty >= tile.m_iHeight)
            return false;
        argb = tile.At(tx, ty);
        return true;
    };
    int looks = 0, all = 0;
    // Every second pixel in both directions is enough for a share and costs a quarter of the work:
    // a feature of 40 by 20 gives 20 * 10 = 200 samples.
    for (int y = feature.iY; y < feature.iY + feature.iHeight; y += 2)
        for (int x = feature.iX; x < feature.iX + feature.iWidth; x += 2) {
            uint32_t argb = 0;
            // Positions without a pixel count neither for nor against, so a feature partly outside
            // the picture is judged by the part inside.
            if (!pixel(x, y, argb))
                continue;
            ++all;
            looks += LooksLike(feature.sKind, argb) ? 1 : 0;
        }
    // With no sample at all the result is -1 rather than 0, so that the caller can tell an
    // unreadable picture from one that looks wrong.
    return m_Shares[key] = all ? static_cast<float>(looks) / static_cast<float>(all) : -1.0f;
}

// Needs a level in the moment, which is dereferenced at once; the other pointers there may be
// null. The result is empty when every fact holds, and a fault in one fact does not stop the ones
// after it.
std::vector<std::string> CheckFactsNow(const sTextFacts& facts, const cLexicon& lexicon, const sTextMoment& moment,
                                       cPictureFeatures& features) {
    std::vector<std::string> faults;
    cMagicWidget& level = *moment.m_pLevel;
    const std::string levelName = level.GetLevelName();
    const std::vector<cObject*> all = AllObjects(level);
    // "self" is the object whose hint the text is.
    auto Named = [&](const std::string& ref) {
        if (ref != "self")
            return FindNamed(level, ref);
        std::vector<cObject*> hinted;
        if (moment.m_pHinted)
            hinted.push_back(moment.m_pHinted);
        return hinted;
    };
    for (const sFact& fact : facts.m_vFacts) {
        // Starts each fault with the place, the concept, the kind and the first argument, as in
        // "<where>: bridge: object bridge1: the level holds no bridge1 now".
        const std::string head = fact.m_sWhere + ": " + (fact.m_sConcept.empty() ? "" : fact.m_sConcept + ": ") +
                                 fact.m_sKind + (fact.m_vArgs.empty() ? "" : " " + fact.m_vArgs[0]);
        auto fault = [&](const std::string& why) { faults.push_back(head + ": " + why); };
        // Null when the lexicon does not know the word. The object, there and class facts then
        // fail, while a feature fact merely skips the comparison of kinds.
        const sConcept* concept = lexicon.Find(fact.m_sConcept);
        // The conditional yields a temporary string, which this reference keeps alive to the end
        // of the loop body.
        const std::string& a0 = fact.m_vArgs.empty() ? std::string() : fact.m_vArgs[0];
        const std::string& k = fact.m_sKind;

        // A number: the concept is its value, the kind where the level keeps it.
        int stated = 0;
        // This test comes first because "burning", "night" and "spread" exist on both paths: with
        // a number as concept they state an amount, otherwise a condition.
        if (ReadInt(fact.m_sConcept, stated)) {
            // A value left at -1 means the source was not found. The branches set why in advance,
            // but it is used only in that case.
            int value = -1;
            std::string why;
            // For "start wood" and "stock wood" the resource is the first argument; for "price
            // bridge1 food" it is the second, after the object.
            const int resource = ResourceIndex(k == "start" || k == "stock" ? a0
                                               : fact.m_vArgs.size() > 1   ? fact.m_vArgs[1]
                                                                           : "");
            if (k == "start" && resource >= 0 && static_cast<size_t>(resource) < moment.m_vStartStock.size()) {
                value = moment.m_vStartStock[resource];
            } else if (k == "stock" && resource >= 0) {
                value = level.GetResources().Get(resource);
            } else if (k == "task") {
                value = ShownTaskCount(level, a0);
                why = "the level has no task " + a0;
            } else if (k == "max_time") {
                value = static_cast<int>(std::lround(level.GetTimeLimit() * 0.6666667f));
            } else if (k == "price" && resource >= 0) {
                // When several objects share the name, the last one found gives the price; the
                // loops for profit, cure, cooling and bonus work the same way.
                for (cObject* object : Named(a0))
                    if (auto* game = dynamic_cast<cGameObject*>(object))
                        value = game->GetPrice().Get(resource);
                why = "nothing named " + a0 + " has a price";
            } else if (k == "profit" && resource >= 0) {
                for (cObject* object : Named(a0))
                    if (auto* game = dynamic_cast<cGameObject*>(object))
                        value = game->GetProfit().Get(resource);
                why = "nothing named " + a0 + " gives anything";
            } else if (k == "count") {
                // The objects a concept names, in sight now; with a tag or a
                // kind after it, only those.
                const sConcept* counted = lexicon.Find(a0);
                // A concept's name may be two words, which the facts file splits into two
                // arguments. If the first word alone is unknown, both are tried together.
                if (!counted && fact.m_vArgs.size() == 2)
                    counted = lexicon.Find(a0 + " " + fact.m_vArgs[1]);
                value = counted ? 0 : -1;
                why = "no concept " + a0;
                // The second argument filters only when the first alone named the concept; if it
                // was part of a two-word name it has already been used.
                const bool filtered = counted && counted->m_sName == a0 && fact.m_vArgs.size() > 1;
                for (cObject* object : all)
                    if (counted && MatchesConcept(*counted, object) && IsShown(level, object) &&
                        (!filtered || object->GetTag() == fact.m_vArgs[1] ||
                         object->GetKind() == fact.m_vArgs[1]))
                        ++value;
            } else if (k == "all") {
                // The same in the level, in sight or not yet (piles a plane
                // is still to drop).
                const sConcept* counted = lexicon.Find(a0);
                value = counted ? 0 : -1;
                why = "no concept " + a0;
                for (cObject* object : all)
                    if (counted && MatchesConcept(*counted, object) &&
                        (fact.m_vArgs.size() < 2 || object->GetTag() == fact.m_vArgs[1] ||
                         object->GetKind() == fact.m_vArgs[1]))
                        ++value;
            } else if (k == "stars") {
                value = 3;
            } else if (k == "goal") {
                // What the script asks, not what is left: only a text that
                // no task line stands beside (an achievement) may say it.
                for (const LevelTask& task : level.GetTasks())
                    if (task.m_sName == a0)
                        value = task.m_iTarget;
                why = "the level has no task " + a0;
                // Reported even if the value is right: in other texts the number should come from
                // a "task" fact, which follows the line as the player works. The continue keeps
                // the same fact from getting a second fault.
                if (!moment.m_bAchievement) {
                    fault("a text beside the task line says what the line shows: task " + a0);
                    continue;
                }
            } else if (k == "rule" && a0 == "searches") {
                value = kSearchesFor009;
            } else if (k == "rule" && a0 == "burning") {
                value = kBurningForAchievement;
            } else if (k == "burning") {
                value = 0;
                for (cObject* object : all)
                    value += IsBurning(object) ? 1 : 0;
            } else if (k == "spread") {
                const FireDiffusionRequest& spread = GetLevelScriptLists().m_FireDiffusion;
                value = spread.m_bPending ? static_cast<int>(std::lround(spread.m_fPeriod)) : -1;
                why = "the fire does not spread on this level";
            } else if (k == "day") {
                value = static_cast<int>(std::lround(level.GetDayLength()));
            } else if (k == "night") {
                value = static_cast<int>(std::lround(level.GetNightLength()));
            } else if (k == "cure") {
                for (cObject* object : Named(a0))
                    if (auto* place = dynamic_cast<cMedicPlacePlane*>(object))
                        value = static_cast<int>(std::lround(place->GetFullTime()));
                why = "no medic place named " + a0;
            } else if (k == "cooling") {
                // An unfed fire's seconds from its warmth now to frozen, to
                // the nearest ten ("about half a minute").
                for (cObject* object : Named(a0))
                    if (auto* bonfire = dynamic_cast<cBonfire*>(object)) {
                        // Temperature divided by the loss per tick gives ticks, and kTickSeconds
                        // turns them into seconds. The next line rounds to tens: 34 seconds become
                        // 3.4, then 3, then 30, while 35 become 40.
                        const float seconds = bonfire->GetTemperature() / cBonfire::kCooling * cObject::kTickSeconds;
                        value = static_cast<int>(std::lround(seconds / 10.0f)) * 10;
                    }
                why = "no bonfire named " + a0;
            } else if (k == "bonus") {
                // How long the pickup's timed bonus lasts, in seconds.
                for (cObject* object : Named(a0))
                    if (auto* bonus = dynamic_cast<cBonus*>(object))
                        value = static_cast<int>(std::lround(level.GetBonusDuration(bonus->GetBonusKind())));
                why = "no pickup named " + a0;
            } else if (k == "income") {
                value = 10;
            } else if (k == "train" && resource >= 0) {
                value = level.GetResourcesForTrain().Get(resource);
            } else if (k == "upgrades") {
                value = level.GetBuildMaxUp();
            } else {
                fault("no such source of a number");
                continue;
            }
            // Zero is a proper value, for example when nothing burns, so only a negative one means
            // that the source is missing.
            if (value < 0)
                fault(why.empty() ? "the level has no such value" : why);
            else if (value != stated)
                fault("the level's value is " + std::to_string(value));
            continue;
        }
        // A level's name was checked against the number it stands for.
        if (fact.m_sConcept.compare(0, 6, "level ") == 0 || fact.m_sConcept.compare(0, 6, "extra ") == 0)
            continue;

        if (k == "object" || k == "self") {
            std::vector<cObject*> named;
            if (k == "self") {
                if (moment.m_pHinted)
                    named.push_back(moment.m_pHinted);
            } else {
                named = Named(a0);
            }
            if (named.empty()) {
                fault(k == "self" ? "no object shows this hint" : "the level holds no " + a0 + " now");
                continue;
            }
            // One and the same object must both match the concept and be shown. A visible object
            // that shares the name but is something else does not help.
            bool drawn = false, matching = false;
            for (cObject* object : named) {
                const bool match = concept && MatchesConcept(*concept, object);
                matching = matching || match;
                drawn = drawn || (match && IsShown(level, object));
            }
            if (!matching)
                fault(Describe(named.front()) + " is not what \"" + fact.m_sConcept + "\" names");
            else if (!drawn)
                fault(Describe(named.front()) + " is not drawn");
        } else if (k == "there") {
            // Named, or any the concept names: in the level, drawn or not
            // yet (a plane that flies in, a train that comes).
            const std::vector<cObject*> named = a0.empty() ? all : Named(a0);
            // any_of over an empty list is false, so a name the level does not hold fails here
            // without a check of its own.
            if (!concept || !std::any_of(named.begin(), named.end(),
                                         [&](cObject* object) { return MatchesConcept(*concept, object); }))
                fault(a0.empty() ? "the level holds nothing that \"" + fact.m_sConcept + "\" names"
                                 : "the level holds no " + a0 + " that \"" + fact.m_sConcept + "\" names");
        } else if (k == "crossroads") {
            const std::vector<cObject*> named = Named(a0);
            if (named.empty())
                fault("the level holds no " + a0 + " now");
            else if (!NearCrossroads(level, named.front()))
                fault(a0 + " lies at no crossroads of the road");
        } else if (k == "plot") {
            // What a free plot's build menu offers (every kind of building).
            const std::vector<cObject*> named = a0.empty() ? all : Named(a0);
            if (!std::any_of(named.begin(), named.end(), [](cObject* object) {
                    auto* plot = dynamic_cast<cBuildPlace*>(object);
                    return plot && plot->IsFreeForBuilding();
                }))
                fault(a0.empty() ? "no plot is free to build it on" : a0 + " is no free plot now");
        } else if (k == "badge") {
            if (!HasLevelBadge(levelName))
                fault("no achievement is this level's own");
        } else if (k == "lightning") {
            // A next strike time this large is taken to mean that none will come.
            if (level.GetNextStrike() >= 1.0e30f)
                fault("no lightning strikes on this level");
        } else if (k == "class") {
            const bool any = concept && std::any_of(all.begin(), all.end(), [&](cObject* object) {
                                 return MatchesConcept(*concept, object) && IsShown(level, object);
                             });
            if (!any)
                fault("the level shows nothing that \"" + fact.m_sConcept + "\" names");
        } else if (k == "feature") {
            const picmake::sFeature* feature = features.Find(levelName, a0);
            if (!feature) {
                fault("the picture of " + levelName + " declares no feature " + a0);
                continue;
            }
            if (concept && std::find(concept->m_vFeatureKinds.begin(), concept->m_vFeatureKinds.end(),
                                     feature->sKind) == concept->m_vFeatureKinds.end()) {
                fault("the feature is " + feature->sKind + ", not what \"" + fact.m_sConcept + "\" names");
                continue;
            }
            // The comparison is strict, so a share equal to kFeatureShare passes: 70 of 200
            // samples are enough, while 69 are reported as 34%.
            const float share = features.Share(levelName, *feature);
            if (share < kFeatureShare)
                fault(share < 0.0f ? "the built background cannot be read"
                                   : "only " + std::to_string(static_cast<int>(share * 100.0f)) + "% of it looks " +
                                         feature->sKind);
        } else if (k == "burning") {
            if (a0.empty()) {
                if (!std::any_of(all.begin(), all.end(), IsBurning))
                    fault("nothing burns now");
                continue;
            }
            const std::vector<cObject*> named = Named(a0);
            // A single burning object among those with the name is enough; the fault separates a
            // missing name from one that does not burn.
            if (!std::any_of(named.begin(), named.end(), IsBurning))
                fault(named.empty() ? "the level holds no " + a0 + " now" : a0 + " does not burn now");
        } else if (k == "ruined") {
            const std::vector<cObject*> named = Named(a0);
            if (!std::any_of(named.begin(), named.end(), IsRuined))
                fault(named.empty() ? "the level holds no " + a0 + " now" : a0 + " is not a ruin now");
        } else if (k == "order") {
            const std::vector<cObject*> named = Named(a0);
            if (named.empty()) {
                fault("the level holds no " + a0 + " now");
                continue;
            }
            // The mark "?" means no object has been asked yet. The first refusal replaces it and
            // later refusals do not, so the fault tells the first reason; one object that accepts
            // the order empties it and ends the search.
            std::string refusal = "?";
            for (cObject* object : named) {
                const std::string why = OrderRefusal(level, object);
                if (why.empty() || refusal == "?")
                    refusal = why;
                if (why.empty())
                    break;
            }
            if (!refusal.empty())
                fault("a click on it now: " + refusal);
        } else if (k == "night") {
            // Without an argument the level must have a night at all; "now" and "day" ask about
            // the present moment instead.
            const bool hasNight = level.GetNightLength() > 0.0f;
            if (a0.empty() && !hasNight)
                fault("the level has no night");
            else if (a0 == "now" && !level.IsNightActive())
                fault("it is not night now");
            else if (a0 == "day" && level.IsNightActive())
                fault("it is night now");
        } else if (k == "spread") {
            if (!GetLevelScriptLists().m_FireDiffusion.m_bPending)
                fault("the fire does not spread on this level");
        } else if (k == "meteors") {
            // Levels 622 and 649 pass even when their list of meteor nodes is empty.
            if (level.GetMeteorNodes().empty() && levelName != "622" && levelName != "649")
                fault("no meteors fall on this level");
        } else if (k == "weather") {
            if (level.GetWeather() != a0)
                fault("the level's weather is \"" + level.GetWeather() + "\"");
        } else if (k == "timed") {
            qim::cCtrl* clock = FindControl("level", "time", false);
            // Relax mode is tested first so that the fault names the cause, rather than just
            // saying that the clock is not shown.
            if (level.IsRelaxMode())
                fault("shown in relax mode, which has no clock");
            else if (!clock || !clock->TestFlags(qim::CTRL_VISIBLE))
                fault("the clock is not shown");
        } else if (k == "addressed") {
            // The concept is the one the line speaks to, so it must not also be the speaker.
            if (!moment.m_bTalk)
                fault("not a talk line");
            else if (moment.m_sSpeaker == fact.m_sConcept)
                fault("the " + fact.m_sConcept + " speaks it, with the " + fact.m_sConcept + "'s own portrait");
        } else if (k == "speaker") {
            if (!moment.m_bTalk || moment.m_sSpeaker != a0)
                fault("spoken by " + (moment.m_sSpeaker.empty() ? std::string("nobody") : moment.m_sSpeaker));
        } else if (k == "story") {
            if (!moment.m_bComic)
                fault("only a comic tells the story");
        } else if (k == "arrow") {
            const TrainingStep* step = moment.m_pStep;
            if (!step) {
                fault("not a tutorial step");
                continue;
            }
            // An object target goes before a control target. A step with neither gives an empty
            // name, which agrees with a fact that has no argument.
            const std::string target = step->m_pTargetObject    ? step->m_pTargetObject->GetName()
                                       : step->m_pTargetControl ? step->m_pTargetControl->GetName()
                                                                : std::string();
            if (target != a0)
                fault("the arrow points at " + (target.empty() ? std::string("nothing") : target));
        } else {
            // An unknown kind is a fault too, so a misspelt fact cannot pass unnoticed.
            fault("no such fact");
        }
    }
    return faults;
}

} // namespace qim_test
