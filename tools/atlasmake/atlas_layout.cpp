/*
 * Packs the recipe's frames into shelves from the bottom up, then doubles the height from 16 until
 * they fit, and records each frame's corner for the drawing and the script.
 */
#include "tools/atlasmake/atlas_layout.h"

#include <algorithm>

namespace atlasmake {

bool LayoutAtlas(const sAtlasRecipe& recipe, sAtlasLayout& layout, std::string& error) {
    layout = sAtlasLayout();
    layout.iWidth = recipe.iWidth;
    int x = kPadding;
    int shelfY = kPadding;
    int shelfHeight = 0;
    for (const sSpriteRecipe& sprite : recipe.vSprites) {
        // Counting the padding on both sides here ensures that a frame fits on a fresh shelf after
        // the wrap below.
        if (sprite.iWidth + 2 * kPadding > recipe.iWidth) {
            error = "line " + std::to_string(sprite.iLine) + ": sprite '" + sprite.sName + "' is wider than the atlas";
            return false;
        }
        std::vector<sFramePlace> places;
        for (int k = 0; k < sprite.iFrames; ++k) {
            // Frames 20 wide in a width of 64 land at x 2 and 24; the third would need 46 + 20 + 2
            // = 68 and starts a new shelf.
            if (x + sprite.iWidth + kPadding > recipe.iWidth) {
                shelfY += shelfHeight + kPadding;
                x = kPadding;
                shelfHeight = 0;
            }
            places.push_back(sFramePlace{x, shelfY});
            x += sprite.iWidth + kPadding;
            shelfHeight = std::max(shelfHeight, sprite.iHeight);
        }
        // Keeps the index equal to that in recipe.vSprites, which DrawAtlas and SpriteScript rely
        // on.
        layout.vPlaces.push_back(places);
    }
    const int used = shelfY + shelfHeight + kPadding;
    int height = 16;
    while (height < used && height < kMaxAtlasSide)
        height *= 2;
    if (used > height) {
        error = "the sprites need " + std::to_string(used) + " rows, more than " + std::to_string(kMaxAtlasSide) +
                ": make the atlas wider or split it";
        return false;
    }
    layout.iHeight = height;
    return true;
}

} // namespace atlasmake
