#pragma once

// The named conditions that level scripts give their tutorial steps
// ("IsTargetMarked", "IsObjectAvailable", ...): each tests the level for a
// step (its target object, target control and text key) and may move the
// step's target to steer the arrow through a menu.

#include <string>
#include <vector>

#include "scene/training.h"

class cObject;

// The condition of that exact name; empty for an empty or unknown name.
TrainingCondition FindTrainingCondition(const std::string& name);

// The names of every condition, in the order they are looked up.
std::vector<std::string> TrainingConditionNames();

// The first object of the level with the name (when not empty), else with
// the kind (when not empty), else of the type; it must have the kind when
// one is given and be kind of the type. Null without a level screen.
cObject* FindLevelObject(const std::string& name, const std::string& kind, int type);
