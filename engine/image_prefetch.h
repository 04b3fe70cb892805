#pragma once

// Pictures decoded on worker threads before the LoadImageFile that will ask
// for them, so that the main thread finds them ready: what a screen shows
// first is started while the screen before it still runs. A prefetched
// picture serves one LoadImageFile of the same file, unless the file has
// changed since its decode began; what it logged is logged then, as that
// call would have. Only files on disk are prefetched (an archive's index
// serves the main thread only).

#include <string>
#include <vector>

#include "engine/image_data.h"
#include "engine/path.h"

namespace qim {

// Starts decoding each file not prefetched yet; missing files are skipped.
// The files go before those of earlier calls still waiting: the newest
// request is the one about to be taken.
void PrefetchImageFiles(const std::vector<cPath>& files);
// The same for every image file (png, jpg, pvr) directly in the folder,
// given with a trailing backslash.
void PrefetchImageFolder(const cPath& folder);
// Drops every picture nobody took (one being decoded goes when its decode
// ends); the workers stay for the next prefetch.
void DropPrefetchedImages();
// How many prefetched pictures wait to be taken.
size_t GetPrefetchedImageCount();

// LoadImageFile's share: true with the result (and the image on success)
// when the file was prefetched and is unchanged.
bool TakePrefetchedImage(cImageData* image, const cPath& path, int& result);

} // namespace qim
