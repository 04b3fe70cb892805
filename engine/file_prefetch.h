#pragma once

// Files made ready on worker threads before the main thread asks for them,
// so that it finds them ready: what a screen shows first is started while
// the screen before it still runs. A prefetched picture serves one
// LoadImageFile of the same file, unless the file has changed since its
// decode began; what it logged is logged then, as that call would have.
// Only files on disk are prefetched (an archive's index serves the main
// thread only).

#include <string>
#include <vector>

#include "engine/image_data.h"
#include "engine/path.h"

namespace qim {

// Lua scripts are prefetched the same way: compiled ahead for the luafile
// of the same file, which then runs the chunk instead of reading and
// compiling the text (a text that does not compile is left to luafile).

// Starts decoding each file not prefetched yet; missing files are skipped.
// The files go before those of earlier calls still waiting: the newest
// request is the one about to be taken.
void PrefetchImageFiles(const std::vector<cPath>& files);
// Pictures and scripts, taken in turn from each list.
void PrefetchFiles(const std::vector<cPath>& images, const std::vector<cPath>& scripts);
// The same for every image file (png, jpg, pvr) directly in the folder,
// given with a trailing backslash.
void PrefetchImageFolder(const cPath& folder);
// Drops every file nobody took (one being decoded goes when its decode
// ends); the workers stay for the next prefetch.
void DropPrefetchedFiles();
// How many prefetched files wait to be taken.
size_t GetPrefetchedFileCount();

// LoadImageFile's share: true with the result (and the image on success)
// when the file was prefetched and is unchanged.
bool TakePrefetchedImage(cImageData* image, const cPath& path, int& result);
// luafile's share: the compiled chunk of the script, when it was prefetched,
// compiled and is unchanged.
bool TakePrefetchedScript(const cPath& path, std::string& chunk);

} // namespace qim
