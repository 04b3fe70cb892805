#pragma once

// A careful newcomer's orders for every level: what the talks and the
// tutorial's texts advise, in the order they advise it, as someone who has
// read them would give them. The newcomer's pace (tests/support/
// scripted_player.h) reads every line and text and clicks every second and
// a half; each order is tried again at that pace until it is taken.

#include <string>
#include <vector>

#include "tests/support/scripted_player.h"

namespace qim_test {

struct sNewcomerLevel {
    std::string m_sName;
    tClickScript m_vOrders;
    // The stars the newcomer wins.
    int m_iStars;
};

// An order given as soon as the hand is free, tried again until it is
// taken (a worker free, the way open, the thing lit) for up to two minutes.
sScriptedClick Order(const char* object);
// An order the talk or the tutorial says to give first: no later order
// before it is taken (or its tries are over).
sScriptedClick First(const char* object);
// The same once the player sees the condition hold.
sScriptedClick OrderWhen(const char* object, std::function<bool(cMagicWidget&)> when);
// A plot or a building clicked and the button of its menu pressed.
sScriptedClick MenuOrder(const char* object, const char* control);

// The orders, and after them a firefighter sent to each fire that breaks
// out, up to count fires.
tClickScript AndFightFires(tClickScript orders, int count);

// Conditions a player sees.
bool IsNight(cMagicWidget& level);
bool IsDay(cMagicWidget& level);
// An object of that name exists ("#N" the object of id N): a person
// brought out, a pile dropped.
std::function<bool(cMagicWidget&)> Exists(const char* object);
// The object of that name asks for a cop now (a robber sits in it), or for
// a firefighter (it burns).
std::function<bool(cMagicWidget&)> Robbed(const char* object);
std::function<bool(cMagicWidget&)> Burning(const char* object);
// The level's crowd (the people waiting on a platform or an airfield) has
// at least that many.
std::function<bool(cMagicWidget&)> CrowdOf(int members);
// The medic place's cure has at most that many seconds left.
std::function<bool(cMagicWidget&)> CureBelow(float seconds);

const std::vector<sNewcomerLevel>& NewcomerLevels600To619();
const std::vector<sNewcomerLevel>& NewcomerLevels620To639();
const std::vector<sNewcomerLevel>& NewcomerLevels640To659();
const std::vector<sNewcomerLevel>& NewcomerLevels660To669();

} // namespace qim_test
