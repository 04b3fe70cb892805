#pragma once

// The pictures the start-up loading script is going to queue, decoded ahead
// while the splash shows (their sprite scripts compiled), so that the loading screen finds them ready.
// The script runs in a Lua state of its own, where loadTextures only notes
// the files of its folder and every other function does nothing: the
// game's own state never sees it, and a script that fails there only
// leaves fewer pictures prefetched.

#include <string>
#include <vector>

#include "engine/path.h"

// The script the loading screen runs as it takes the focus.
extern const char kLoadingScript[];

// The files loadTextures of the script would queue to load at once (not
// those loaded when first wanted), in their order.
std::vector<qim::cPath> PreviewLoadingPictures(const qim::cPath& script);

// Prefetches them (engine/file_prefetch.h).
void PrefetchLoadingPictures(const qim::cPath& script);
