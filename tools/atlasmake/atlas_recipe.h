#pragma once

// An atlas recipe: the sprites of one texture, one directive a line.
//
//   # a comment; blank lines are skipped
//   atlas width 256              optional, before the first sprite: the image
//                                width (a power of two, 64 to 4096; 512)
//   sprite NAME W H RRGGBB [frames N] [fps F] [pivot X Y]
//          [shape rect|ellipse|diamond|ring|disc|tree|snowman|bird|star|
//                 wheel|house|boat|flower|arrow] [colors RRGGBB ...]
//   bound X Y X Y X Y ...        the last sprite's hit polygon (3 points or more)
//   point RRGGBB X Y             a named point of the last sprite (repeatable)
//
// Sizes are in pixels, which are units on screen. The pivot, the polygon and
// the points are measured from the frame's lower-left corner with y up; the
// pivot defaults to the frame's centre. "colors" gives one colour per frame;
// without it the frames are shades of the sprite's colour. Names are
// letters, digits and "_". The silhouettes from "disc" on (a disc is an
// ellipse: a token, a dot, a shadow) say what they are and carry no name; their second part (a trunk, a roof, a hull) is drawn
// in the darker edge colour.

#include <cstdint>
#include <string>
#include <vector>

namespace atlasmake {

enum class eShape { Rect, Ellipse, Diamond, Ring, Disc, Tree, Snowman, Bird, Star, Wheel, House, Boat, Flower, Arrow };

struct sPoint {
    float fX = 0.0f;
    float fY = 0.0f;
};

struct sNamedPoint {
    uint32_t uColor = 0; // 0xRRGGBB
    sPoint Pos;
};

struct sSpriteRecipe {
    std::string sName;
    int iWidth = 0;
    int iHeight = 0;
    uint32_t uColor = 0; // 0xRRGGBB
    int iFrames = 1;
    float fFps = 10.0f;
    bool bPivotSet = false;
    sPoint Pivot;
    eShape Shape = eShape::Rect;
    std::vector<uint32_t> vFrameColors; // empty, or one per frame
    std::vector<sPoint> vBound;
    std::vector<sNamedPoint> vPoints;
    int iLine = 0;

    // The pivot as given, else the centre.
    sPoint GetPivot() const;
    // Frame k's colour.
    uint32_t GetFrameColor(int frame) const;
};

struct sAtlasRecipe {
    int iWidth = 512;
    std::vector<sSpriteRecipe> vSprites;
};

// Limits a recipe is checked against.
constexpr int kMaxSpriteSide = 2048;
constexpr int kMaxFrames = 256;
constexpr int kMinAtlasWidth = 64;
constexpr int kMaxAtlasSide = 4096;

// False with "line N: ..." in error for the first fault.
bool ParseRecipe(const std::string& text, sAtlasRecipe& recipe, std::string& error);
// Letters, digits and "_", 1 to 64 characters.
bool IsValidName(const std::string& name);

} // namespace atlasmake
