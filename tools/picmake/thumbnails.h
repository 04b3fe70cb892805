#pragma once

// The levels' thumbnails: each level's background, as the build made it,
// shrunk into small pictures of an atlas, so that a redrawn background gives
// new thumbnails without anyone drawing them. One directive a line:
//
//   # a comment; blank lines are skipped
//   atlas NAME [width N]           first: the atlas NAME.png and NAME.lua
//                                  (width a power of two, 64 to 4096; 1024)
//   thumbnail PREFIX W H window X Y W H [frame DRAWING]
//                                  a sprite PREFIX<level> of W by H for
//                                  every level: the level's picture fills
//                                  the window (from the frame's lower-left
//                                  corner, y up), cut in its middle to the
//                                  window's shape; the drawing
//                                  ART/DRAWING.svg (the whole frame) is
//                                  laid over it
//   levels FIRST LAST RECIPE       the levels FIRST to LAST, whose
//                                  pictures are named by their numbers in
//                                  the picture recipe RECIPE.txt
//                                  ("texture__back": made in texture/back/)
//
// A level's picture is read back from the files the picture maker wrote:
// the picture itself, or its cuts put together again where the recipe cut
// them.

#include <string>
#include <vector>

#include "tools/atlasmake/atlas_draw.h"

namespace picmake {

struct sThumbKind {
    std::string sPrefix;
    int iWidth = 0, iHeight = 0;
    int iWindowX = 0, iWindowY = 0, iWindowWidth = 0, iWindowHeight = 0;
    std::string sFrame; // empty: none
};

struct sThumbLevels {
    int iFirst = 0, iLast = 0;
    std::string sRecipe;
};

struct sThumbRecipe {
    std::string sAtlas;
    int iAtlasWidth = 1024;
    std::vector<sThumbKind> vKinds;
    std::vector<sThumbLevels> vLevels;
};

// False with "line N: ..." in error for the first fault.
bool ParseThumbnails(const std::string& text, sThumbRecipe& recipe, std::string& error);
// Every sprite's name, kind by kind, level by level.
std::vector<std::string> ThumbnailNames(const sThumbRecipe& recipe);
// The folder a picture recipe fills ("texture__back" -> "texture/back").
std::string PictureFolder(const std::string& recipe);
// The picture name of the recipe pictures/RECIPE.txt as the picture maker
// wrote it under data/<its folder>: whole, or its cuts put together. False
// with a message in error.
bool ReadMadePicture(const std::string& pictures, const std::string& data, const std::string& recipe,
                     const std::string& name, atlasmake::cCanvas& picture, std::string& error);
// The middle of the picture with the shape of w by h, averaged down (or
// up) to w by h pixels: every pixel the mean of the part it covers.
atlasmake::cCanvas Shrink(const atlasmake::cCanvas& picture, int w, int h);
// The atlas of the recipe text to outDir/NAME.png and outDir/NAME.lua.
// source names the recipe in the sprite script's header. False with a
// message in error.
bool MakeThumbnails(const std::string& text, const std::string& source, const std::string& pictures,
                    const std::string& data, const std::string& art, const std::string& outDir, std::string& error);

} // namespace picmake
