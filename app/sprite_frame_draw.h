#pragma once

// A sprite's texture made ready and one of its frames drawn turned and
// scaled: what a scene sprite and the records that fly a sprite over the
// windows share.

#include <cstdint>
#include <string>

#include "app/sprite_lookup.h"
#include "engine/math2d.h"
#include "engine/render_batch.h"

// The view of the sprite (an unknown one is logged); its file texture is
// marked wanted and, with loadNow, loaded at once.
SpriteInfoEx LoadSpriteInfo(const std::string& name, bool loadNow);

// The frame scaled about its pivot, then turned by the angle (radians), at
// the point; not snapped. Nothing without a batch, a texture or that frame.
void AddTransformedFrame(qim::cRenderBatch* batch, const SpriteInfoEx& info, int frame, float angle,
                         const qim::vec2& point, const qim::vec2& scale, uint32_t color);
