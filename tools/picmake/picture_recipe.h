#pragma once

// A picture recipe: whole pictures (particle textures, background tiles,
// map textures) drawn from simple shapes, one directive a line.
//
//   # a comment; blank lines are skipped
//   picture NAME W H                 starts a picture, written as NAME.png
//   fill COLOUR                      the whole picture
//   rect X Y W H COLOUR
//   ellipse CX CY RX RY COLOUR
//   blob CX CY R COLOUR              a soft disc: the colour's alpha at the
//                                    centre, falling to nothing at R
//   gradient X Y W H COLOUR COLOUR across|up
//                                    from the first colour to the second,
//                                    left to right or bottom to top
//   triangle X1 Y1 X2 Y2 X3 Y3 COLOUR
//   roads LEVEL [FILL EDGE]          the road of the level description
//                                    LEVEL, a file of the levels folder:
//                                    every link of its points (two points
//                                    at most 48 apart, as the game links
//                                    them) a band 36 wide with an edge 3
//                                    wide, its joints and ends round, so
//                                    bends and crossings are one road; in
//                                    c9a66b edged a88650 unless given
//   roadarea X Y W H FILL EDGE       after a roads line: the links with both
//   roadarea X Y W H none            ends in the rectangle in another
//                                    surface (a snow track, a street), or
//                                    not painted at all (a boat's lane on
//                                    the water); the first area that holds
//                                    a link takes it
//   cut NAME X Y W H                 writes that part of the picture as
//                                    NAME.png (a picture with cuts is
//                                    written only as its cuts)
//
// Coordinates are whole pixels from the lower-left corner, y up, as texture
// coordinates count them; a colour is RRGGBB (opaque) or RRGGBBAA. Each
// shape is laid over what the lines before it drew on a transparent
// picture; a fill, rect, ellipse or triangle of alpha 00 erases instead. Names are letters, digits and "_".

#include <cstdint>
#include <string>
#include <vector>

#include "tools/atlasmake/atlas_draw.h"

namespace picmake {

enum class eKind { Fill, Rect, Ellipse, Blob, Gradient, Triangle, Roads };

// A road's colours: the band and its edge, 0xAARRGGBB.
struct sRoadSurface {
    uint32_t uFill = 0xFFC9A66Bu;
    uint32_t uEdge = 0xFFA88650u;
};

struct sRoadArea {
    int iX = 0, iY = 0, iWidth = 0, iHeight = 0;
    bool bPainted = true;
    sRoadSurface Surface;
};

struct sRoadPoint {
    float fX = 0.0f;
    float fY = 0.0f;
};

// A link of two road points and how it is painted: kUnpainted, the road's
// own surface (kRoadSurface), or the surface of area n (n).
struct sRoadLink {
    static constexpr int kUnpainted = -2;
    static constexpr int kRoadSurface = -1;
    int iFrom = 0, iTo = 0;
    int iSurface = kRoadSurface;
};

constexpr int kRoadHalfWidth = 18;
constexpr int kRoadEdgeWidth = 3;

struct sShape {
    eKind Kind = eKind::Fill;
    std::vector<int> vArgs;       // the numbers, in order
    uint32_t aColors[2] = {0, 0}; // 0xAARRGGBB
    bool bUp = false;             // gradient: bottom to top
    int iLine = 0;
    // roads: the description read, its road's points, the road's own
    // surface and its areas
    std::string sLevel;
    std::vector<sRoadPoint> vPoints;
    sRoadSurface Surface;
    std::vector<sRoadArea> vAreas;
};

struct sCut {
    std::string sName;
    int iX = 0, iY = 0, iWidth = 0, iHeight = 0;
};

struct sPictureRecipe {
    std::string sName;
    int iWidth = 0;
    int iHeight = 0;
    std::vector<sShape> vShapes;
    std::vector<sCut> vCuts;
    std::string sJpeg; // empty: no JPEG copy
};

constexpr int kMaxPictureSide = 4096;

// False with "line N: ..." in error for the first fault. A roads line reads
// its level description from the folder levels.
bool ParsePictures(const std::string& text, std::vector<sPictureRecipe>& pictures, std::string& error,
                   const std::string& levels = std::string());
// The links of a roads shape's points, as the game's road graph links them,
// each with the surface it is painted in.
std::vector<sRoadLink> RoadLinks(const sShape& roads);
// The picture's shapes alone.
atlasmake::cCanvas DrawPicture(const sPictureRecipe& picture);
// The drawing art/NAME.svg where there is one, its shapes over it. False
// with a message in error when the drawing does not read.
bool DrawPicture(const sPictureRecipe& picture, const std::string& art, atlasmake::cCanvas& canvas, std::string& error);
// The part of the canvas; parts outside it are transparent.
atlasmake::cCanvas CutCanvas(const atlasmake::cCanvas& canvas, const sCut& cut);
// The canvas as a JPEG file, its transparency laid on white.
bool WriteCanvasJpeg(const atlasmake::cCanvas& canvas, const std::string& path, std::string& error);
// Every picture to outDir/NAME.png, drawn from the folder art where it has a
// drawing (none when art is empty). The same recipe and drawings give the
// same bytes. Roads lines read their descriptions from the folder levels.
bool MakePictures(const std::string& text, const std::string& outDir, std::string& error,
                  const std::string& art = std::string(), const std::string& levels = std::string());

} // namespace picmake
