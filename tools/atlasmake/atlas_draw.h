#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/atlasmake/atlas_recipe.h"

namespace atlasmake {

// RGBA bytes, rows from the bottom; everything starts transparent black.
class cCanvas {
public:
    cCanvas(int width, int height);

    int GetWidth() const { return m_iWidth; }
    int GetHeight() const { return m_iHeight; }
    const std::vector<uint8_t>& GetBytes() const { return m_vBytes; }

    // Opaque; pixels outside the canvas are ignored.
    void Set(int x, int y, uint32_t rgb);
    // 0xAARRGGBB laid over what is there.
    void Blend(int x, int y, uint32_t argb);
    // Back to transparent black.
    void Erase(int x, int y);
    // 0xAARRGGBB, 0 outside.
    uint32_t Get(int x, int y) const;

private:
    int m_iWidth;
    int m_iHeight;
    std::vector<uint8_t> m_vBytes;
};

// The shape of frame k with its lower-left corner at (x, y), for sprites
// whose shape is the point (a particle, a glow, a shadow) and have no
// drawing: the shape in the frame's colour with a darker edge (frames
// differ by their colours). Named points and names are never drawn: they
// are the game's, not the player's.
void DrawFrame(cCanvas& canvas, const sSpriteRecipe& sprite, int frame, int x, int y);

// Width of a text in the built-in 3 by 5 font at scale 1 (4 pixels a
// character, the last gap dropped); 0 for an empty text.
int TextWidth(const std::string& text);
// Upper-case glyphs for letters, digits, "_" and "-"; other characters
// leave a gap. (x, y) is the lower-left corner.
void DrawText(cCanvas& canvas, const std::string& text, int x, int y, int scale, uint32_t rgb);

} // namespace atlasmake
