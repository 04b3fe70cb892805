#pragma once

// A level description: a scene as readable text, one statement a line. The
// level compiler turns it into a level file, the dumper turns a level file
// back into it, and a dump compiles to the bytes it was made from.
//
//   # a comment, to the end of the line; blank lines are skipped
//   level "600"            the scene's name (required, before the first layer)
//   version 301            the file version (default 301; a level screen
//                          moves every object of a file of version 300 or
//                          less 171 units right when it loads it)
//   last_id 14             the highest object id used (default: the largest id
//                          given); objects made later take the ids after it
//   scene level            optional: level, map or base (the menu backdrop, the
//                          comics); refuses the types that scene cannot create,
//                          and for a level any name but "600" to "669"
//   layer 3                the objects that follow are drawn in layer 3 (0 to 9)
//   TYPE key=value ...     one object of the current layer
//     points X,Y X,Y ...   the points of the road above, in order (repeatable)
//
// TYPE is a class name such as decor, node, fly_decor, road or worker_base
// (the table in level_types.cpp) or its type id. Inside a layer the objects
// keep their order, which is the drawing order. Keys, in any order, each once:
//
//   id=N              object id; missing or 0 takes the next id after last_id
//   at=X,Y            position (0,0)
//   angle=A           in radians (0)
//   scale=S | SX,SY   (1,1)
//   name="..." kind="..." tag="..."   (empty)
//   data=N            (0); a node holds its parent's object id here
//   anchor=X,Y        fly_decor only (default: its position)
//
// A road takes only id=; its points follow on "points" lines. Numbers are
// decimal with a point, never a comma; a float may also be written as
// bits:XXXXXXXX, its IEEE bits in hexadecimal, which is how the dumper writes
// infinities and NaNs. Strings are in double quotes, with the escapes \" \\ \n
// \r \t and \xHH; other bytes stand as they are (UTF-8).

#include <cstdint>
#include <string>
#include <vector>

#include "tools/level/level_types.h"

namespace levelc {

constexpr int32_t kDefaultVersion = 301;
constexpr int kLayerCount = 10;
// What a level file's strings can hold (a 16-bit length, high bit clear).
constexpr size_t kMaxStringBytes = 32767;

struct sPoint {
    float fX = 0.0f;
    float fY = 0.0f;
};

struct sLevelObject {
    int iType = 0;
    int32_t iId = 0; // 0: the next free id
    int32_t iLayer = 0;
    std::string sName;
    std::string sKind;
    std::string sTag;
    int32_t iData = 0;
    sPoint Pos;
    float fAngle = 0.0f;
    sPoint Scale{1.0f, 1.0f};
    sPoint Anchor;               // fly_decor
    std::vector<sPoint> vPoints; // road
    int iLine = 0;               // where it was described; 0 when read from a file
};

struct sLevelText {
    std::string sName;
    int32_t iVersion = kDefaultVersion;
    bool bLastIdSet = false;
    int32_t iLastId = 0;
    eScene Scene = eScene::Any;
    std::vector<sLevelObject> vObjects;
};

// False with "line N: ..." in error at the first fault of form.
bool ParseLevelText(const std::string& text, sLevelText& level, std::string& error);

// The classes the reader knows, by name and by id; null for one it does not.
struct sTypeLookup {
    const sTypeInfo* (*pByName)(const std::string& name);
    const sTypeInfo* (*pById)(int id);
};
// ParseLevelText with a table of its own.
bool ParseLevelTextWith(const std::string& text, const sTypeLookup& types, sLevelText& level, std::string& error);

// The points of the description's road (none without a road), read by the
// same reader but without the game's table of classes, which it takes every
// other class name for: what the picture maker draws a level's road from.
// False at a fault of form, or for a second road.
bool ReadRoadPoints(const std::string& text, std::vector<sPoint>& points, std::string& error);

// The description in the form the dumper writes: header, then the objects
// under a "layer" line wherever the layer changes; fields at their defaults
// are left out.
std::string PrintLevelText(const sLevelText& level);

// Faults of content that would make a broken scene: ids given twice, ids
// above last_id, types the scene cannot create, a level named otherwise than
// "600" to "669". One "line N: ..." text each (objects read from a file have
// no line).
std::vector<std::string> CheckLevelText(const sLevelText& level);

// Text forms shared by the printer and the parser.
std::string FormatFloat(float value);
bool ParseFloat(const std::string& text, float& value);
std::string QuoteString(const std::string& bytes);

} // namespace levelc
