#pragma once

// The looks that every walking figure of the level shares under a prefix
// of its own: the emergency units and the people to rescue.

#include <string>

class cMan;

// "<prefix>_idle0..2" (weights 0.5, 0.25, 0.25) for each waiting state, On
// the roof among them when asked; "<prefix>_ill" 0.8 and "_ill_alert" 0.2;
// "<prefix>_sink" in the water; the "run" set from "<prefix>_run" in eight
// directions; and the first picture "<prefix>_idle0".
void AddFigureLooks(cMan& unit, const std::string& prefix, bool waitsOnRoof);
