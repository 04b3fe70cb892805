#pragma once

// Small drawing helpers the game's controls share over sprite views: a
// frame's size and pivot, a frame drawn into a rectangle, and a texture
// made ready to draw now.

#include <cstdint>

#include "app/sprite_lookup.h"
#include "engine/render_batch.h"
#include "engine/texture.h"

// Whether the sprite has a texture and the frame.
bool HasSpriteFrame(const SpriteInfoEx& info, int frame);
// Zero for a frame the sprite lacks.
qim::vec2 GetSpriteFrameSize(const SpriteInfoEx& info, int frame);
qim::vec2 GetSpriteFramePivot(const SpriteInfoEx& info, int frame);
// The frame's picture stretched over the rectangle; with snap, its corner
// and size rounded down to whole units first. Nothing for a frame the
// sprite lacks or without a batch.
void DrawSpriteFrame(qim::cRenderBatch* batch, const SpriteInfoEx& info, int frame, const qim::sRectF& rect,
                     uint32_t color, bool snap);
// A file texture marked wanted and read now, so that a control shows its
// picture from its first frame on. Memory textures need nothing.
void LoadTextureNow(const qim::cTexturePtr& texture);
// White with the alpha of the fraction (0 to 1, truncated).
uint32_t WhiteWithAlpha(float alpha);
