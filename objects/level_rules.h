#pragma once

// What the level objects ask of the game's level rules beyond the level
// widget (scene/level_widget.h): the level screen, which lives above this
// folder, implements it, installs itself when it is made and takes itself
// off when it goes. Until then, and in tests that install nothing, the
// default answers as a level without any running bonus, with the widest
// building rules and without counters. A level object that needs more of
// the level's rules adds its call here.

#include <cstdint>
#include <string>

#include "engine/math2d.h"
#include "scene/light_spots.h"
#include "scene/resource_amounts.h"

class cBaseWidget;
class cGameObject;
class cLevelWidget;
class cObject;

// The level's timed bonuses; kind 0 makes the walking units faster. The
// production buildings wobble while the bonus of their group runs.
enum LevelBonusKind : int32_t {
    LEVEL_BONUS_FAST_UNITS = 0,
    LEVEL_BONUS_BURGER = 1,
    LEVEL_BONUS_SAWMILL = 2,
    LEVEL_BONUS_HOUSE = 3,
    LEVEL_BONUS_FAST_HELICOPTER = 4,
    LEVEL_BONUS_FAST_BOAT = 5,
    LEVEL_BONUS_FAST_OFFROAD = 6,
    LEVEL_BONUS_DOGFOOD = 7,
    LEVEL_BONUS_DERRICK = 8,
};

class cLevelRules {
public:
    virtual ~cLevelRules();

    // The timed bonus of that kind runs now.
    virtual bool IsBonusActive(int32_t kind);

    // The count of barriers not yet opened moves by delta: a barrier made
    // adds one, a barrier opened takes one away, one closed again adds one.
    virtual void AddBarriersLeft(int32_t delta);
    // The highest level an upgrade may reach on this level (2).
    virtual int32_t GetBuildMaxUp();
    // Buildings may be torn down on this level (true).
    virtual bool IsBuildDestroyEnabled();
    // A building was raised from its ruin (the score counts them).
    virtual void OnBuildingRaised();
    // A produced item that is gone shows itself again. The default makes it
    // present; the level screen adds its sound and sparks.
    virtual void RespawnItem(cGameObject* item);
    // Takes the building off its plot (TearDownBuilding, build_site.h); the
    // plot it leaves, or null.
    virtual cGameObject* DestroyBuilding(cGameObject* building);
    // Money given back (a building torn down): into the stock as it was
    // paid, neither income nor score; the resource tasks are recounted.
    virtual void RefundResources(cLevelWidget* level, const ResourceAmounts& amounts);
    // The plot or building whose build menu is open; null when none.
    virtual cGameObject* GetBuildMenuTarget();
    // The radar station of level "669" was repaired.
    virtual void SetRadarRepaired();
    // A worker collected a bonus pickup of the kind (0 to 8): its timed bonus
    // starts, or starts over. The default starts nothing.
    virtual void StartBonus(int32_t kind, cGameObject* pickup);
    // The level is lost with the dictionary's text of the key.
    virtual void SetFailText(const std::string& key);
    // A warming bonfire went out (an end-of-level achievement asks).
    virtual void ClearBonfireKeptBurning();
    // A light spot of the level's night lights, switched off: its index, or
    // -1 where the level keeps none (the default).
    virtual int AddLightSpot(float radius, const std::string& sprite, const qim::vec2& centre, int32_t rgb);
    // Switches the spot of the index; an unknown index changes nothing.
    virtual void SetLightSpotEnabled(int index, bool enabled);
    // A plane came to a stop on the level's runway.
    virtual void OnPlaneLanded();
    // Whether it was (false).
    virtual bool IsRadarRepaired();
    // What the level asks for its train on the evacuation levels (nothing).
    virtual ResourceAmounts GetResourcesForTrain();
    // The count of dirty-water overlays still there moves by delta.
    virtual void AddDirtyWater(int32_t delta);
    // The level's night lights, which a light source adds its spot to and
    // switches; the default is a list of its own that nothing draws.
    virtual LightSpotList& GetLightSpots();
    // A tutorial text is on the screen (false). While the player reads it
    // the countdowns that can lose the level (the cure, the cold, the
    // fire's leap) stand still.
    virtual bool IsTutorialTextShown();
};

// The countdowns that can lose the level run on it now: the player has
// given his first order and reads no tutorial text. True without a level.
bool LosingCountdownsRun(const cLevelWidget* level);

// Never null: the installed rules, or the default.
cLevelRules* GetLevelRules();
// Null goes back to the default. The caller keeps ownership.
void SetLevelRules(cLevelRules* rules);

// The object stands on the level of that name (rules keyed to one level).
bool IsOnLevel(const cObject* object, const char* name);
// The level's cut-scene runs (any play flag set).
bool IsCutsceneRunning(const cObject* object);
// The achievement, through the application object when there is one.
void UnlockLevelAchievement(const char* id);
