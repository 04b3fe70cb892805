#pragma once

// What the level objects ask of the game's level rules beyond the level
// widget (scene/level_widget.h): the level screen, which lives above this
// folder, implements it and installs itself when it is made. Until then, and
// in tests that install nothing, the default answers as a level without any
// running bonus.

#include <cstdint>

// The level's timed bonuses; kind 0 makes the walking units faster.
enum LevelBonusKind : int32_t {
    LEVEL_BONUS_FAST_UNITS = 0,
};

class cLevelRules {
public:
    virtual ~cLevelRules();

    // The timed bonus of that kind runs now.
    virtual bool IsBonusActive(int32_t kind);
};

// Never null: the installed rules, or the default.
cLevelRules* GetLevelRules();
// Null goes back to the default. The caller keeps ownership.
void SetLevelRules(cLevelRules* rules);
