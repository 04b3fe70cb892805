#pragma once

// Every function the game's scripts call: the engine's own, then the game's
// (the splash and resource loading, sprite records, particle looks, the
// level script's lists and the game's controls).

// False without a script state or when one of the areas could not be set.
bool RegisterGameScriptFunctions();
