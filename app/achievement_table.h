#pragma once

class cMiddle;

// Registers the game's 38 achievements in the order the achievements list
// shows them, each with its icon, its description key (the id and "d") and
// the value 10.
void RegisterGameAchievements(cMiddle& middle);
