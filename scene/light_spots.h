#pragma once

// Glowing textured rectangles that breathe and flicker with their phase:
// the level's night lights. The owner keeps them in a vector, advances the
// phases and switches them, and draws them all with one strength.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math2d.h"
#include "engine/render_batch.h"

namespace qim {
class cTexture;
}

struct LightSpot {
    bool m_bEnabled = true;
    std::shared_ptr<qim::cTexture> m_pTexture; // null: not drawn
    qim::sRectF m_Rect = {0.0f, 0.0f, 0.0f, 0.0f};
    float m_fRed = 1.0f;
    float m_fGreen = 1.0f;
    float m_fBlue = 1.0f;
    float m_fPhase = 0.0f; // radians
};

typedef std::vector<LightSpot> LightSpotList;

// A square of twice the radius on the centre in the colour's 0xRRGGBB, when
// the texture is registered; otherwise a spot without texture and white.
// The new spot's index either way.
int AddLightSpot(LightSpotList& lights, float radius, const std::string& textureName, const qim::vec2& centre,
                 int32_t rgb);
// Empties the batch, draws every enabled spot that has a texture, flushes;
// the blend mode is the caller's.
void RenderLightSpots(const LightSpotList& lights, float strength, qim::cRenderBatch* batch);
// A spot's colour at its phase and the strength: alpha 255, each channel
// (channel + flicker) x strength x 255 truncated and kept within 0..255.
uint32_t GetLightSpotColor(const LightSpot& spot, float strength);
