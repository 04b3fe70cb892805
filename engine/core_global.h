#pragma once

namespace qim {

class cGame;

// The engine core, set by its constructor and cleared by its destructor.
// Log calls test it first, so nothing is logged before the core exists.
extern cGame* g_pGame;

} // namespace qim
