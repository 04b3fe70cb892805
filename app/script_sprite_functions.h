#pragma once

// The game's script functions that sprite scripts and the locale call:
// createTextureInfoEx, addTextureInfoExNodes, addBoundInfoExNodes,
// addPointsInfoExNodes and updateTextures, with the table readers they share.
//
//   local r = createTextureInfoEx("btn_play")
//   addTextureInfoExNodes(r, "menu_atlas",
//       { { dx = 32, dy = 16, u = 0, v = 0.75, cu = 0.25, cv = 0.125, w = 64, h = 32 } }, 10)
//   addBoundInfoExNodes(r, { { x = -32, y = -16 }, { x = 32, y = -16 }, { x = 0, y = 16 } })
//   addPointsInfoExNodes(r, { { r = 255, g = 0, b = 0, x = 0, y = 14 } })
//
// Records reach scripts as light userdata; a handle is only used while the
// registry holds that record.

#include <cstdint>
#include <vector>

#include "app/texture_info.h"
#include "engine/math2d.h"

struct lua_State;

// One entry of a point table with a colour key.
struct sColorPoint {
    int r = 0, g = 0, b = 0;
    float x = 0.0f, y = 0.0f;
};

// Sets the globals. False without a state or when the state cannot take them.
bool RegisterSpriteScriptFunctions(lua_State* L);

// The table on top of the stack: "dx", "dy", "u", "v", "cu", "cv", "w", "h",
// missing fields 0. False when it is no table.
bool ReadFrameInfo(lua_State* L, sFrameNode& out);
// Argument 3 as an array of frame tables, elements 1 up to its length; an
// element that is no table gives an all-zero frame. False when argument 3
// is no table.
bool ReadFrameList(lua_State* L, std::vector<sFrameNode>& out);
// Argument 2 as an array of {x, y}; missing fields and non-tables give 0.
bool ReadPointList(lua_State* L, std::vector<qim::vec2>& out);
// The table on top of the stack: "r", "g", "b" as integers, "x", "y".
bool ReadColorPoint(lua_State* L, sColorPoint& out);
// Argument 2 as an array of colour points.
bool ReadColorPointList(lua_State* L, std::vector<sColorPoint>& out);

// 0xFF000000 + r x 65536 + g x 256 + b, each channel held to 0..255.
uint32_t ColorPointId(int r, int g, int b);
