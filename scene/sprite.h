#pragma once

// A sprite with its own frame counter: the view of a sprite record and the
// animation that names its current frame, drawn pixel-snapped or turned and
// scaled. Stepping the counter is the owner's business.

#include <cstdint>
#include <string>

#include "app/sprite_lookup.h"
#include "engine/math2d.h"
#include "engine/render_batch.h"
#include "scene/frame_animation.h"

class cSprite {
public:
    // Looks the sprite up (logging an unknown one), asks for its texture
    // (and loads it now with loadNow), and starts the counter in the mode at
    // frame 0.
    void Init(const std::string& name, int mode, bool loadNow);

    // (point - pivot, size) of the frame; all zero for a frame the sprite
    // does not have.
    qim::sRectF GetFrameRect(int frame, const qim::vec2& point) const;
    // The current frame at the point, its rectangle rounded down to whole
    // units. Nothing without a texture or a current frame.
    void Draw(qim::cRenderBatch* batch, const qim::vec2& point, uint32_t color) const;
    // The current frame scaled about its pivot, then turned by the angle
    // (radians), at the point; not snapped.
    void DrawTransformed(float angle, qim::cRenderBatch* batch, const qim::vec2& point, const qim::vec2& scale,
                         uint32_t color) const;

    bool HasFrame(int frame) const { return frame >= 0 && frame < m_Info.m_iFrameCount && m_Info.m_pFrames; }

    SpriteInfoEx m_Info;
    cFrameAnimation m_Animation;
};
