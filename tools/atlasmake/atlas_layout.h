#pragma once

#include <string>
#include <vector>

#include "tools/atlasmake/atlas_recipe.h"

namespace atlasmake {

// Blank pixels around every frame, so that filtering never reaches a
// neighbour.
constexpr int kPadding = 2;

// Where one frame lies in the image: its lower-left pixel, rows counted from
// the bottom as texture coordinates count them.
struct sFramePlace {
    int iX = 0;
    int iY = 0;
};

struct sAtlasLayout {
    int iWidth = 0;
    int iHeight = 0;                               // a power of two
    std::vector<std::vector<sFramePlace>> vPlaces; // per sprite, per frame
};

// Shelves from the bottom, filled left to right in recipe order with the
// frames of each sprite side by side. False when a frame is wider than the
// atlas or the shelves outgrow the largest height.
bool LayoutAtlas(const sAtlasRecipe& recipe, sAtlasLayout& layout, std::string& error);

} // namespace atlasmake
