/*
 * Builds the light spots and draws them as additive quads in one batch. A spot's phase drives both
 * its size and its colour, while the strength passed in scales the colour of them all. Nothing
 * here advances the phase, so the picture stands still unless the owner changes it between draws.
 */
#include "scene/light_spots.h"

#include <algorithm>
#include <cmath>

#include "engine/draw2d.h"
#include "engine/texture.h"

namespace {

const float kBreath = 15.0f;
const qim::sRectF kWholeTexture = {0.0f, 0.0f, 1.0f, 1.0f};

// A bright light at full strength would wrap round to a dark one.
uint32_t Channel(float value, float flicker, float strength) {
    // With value 1, flicker 0.04 and strength 1 this is 265, which the next line cuts to 255.
    const int c = qim::TruncToInt((value + flicker) * strength * 255.0f);
    return static_cast<uint32_t>(std::min(std::max(c, 0), 255));
}

} // namespace

int AddLightSpot(LightSpotList& lights, float radius, const std::string& textureName, const qim::vec2& centre,
                 int32_t rgb) {
    LightSpot spot;
    // A spot whose texture is not found is still stored, so indexes keep following the order of
    // the calls.
    spot.m_pTexture = qim::FindTexture(textureName);
    if (spot.m_pTexture) {
        spot.m_Rect = qim::sRectF{centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius};
        const uint32_t bits = static_cast<uint32_t>(rgb);
        spot.m_fRed = static_cast<float>((bits >> 16) & 0xFFu) / 255.0f;
        spot.m_fGreen = static_cast<float>((bits >> 8) & 0xFFu) / 255.0f;
        spot.m_fBlue = static_cast<float>(bits & 0xFFu) / 255.0f;
    }
    lights.push_back(spot);
    return static_cast<int>(lights.size()) - 1;
}

uint32_t GetLightSpotColor(const LightSpot& spot, float strength) {
    // Stays within 0 and 0.04 and swings six times while the size breathes once.
    const float flicker = 0.02f + 0.02f * std::sin(6.0f * spot.m_fPhase);
    return 0xFF000000u | Channel(spot.m_fRed, flicker, strength) << 16 |
           Channel(spot.m_fGreen, flicker, strength) << 8 | Channel(spot.m_fBlue, flicker, strength);
}

void RenderLightSpots(const LightSpotList& lights, float strength, qim::cRenderBatch* batch) {
    if (!batch)
        return;
    // Light adds to what it falls on: by day (strength 0) a spot adds
    // nothing, at night it brightens the ground round its source.
    qim::SetBlendMode(qim::BLEND_MODE_ADD, 0.0f);
    batch->Clear();
    for (const LightSpot& spot : lights) {
        if (!spot.m_bEnabled || !spot.m_pTexture)
            continue;
        // Width and height breathe a quarter turn apart round a fixed centre: at phase 0 the
        // rectangle is 30 wider and its height unchanged.
        const float c = kBreath * std::cos(spot.m_fPhase);
        const float s = kBreath * std::sin(spot.m_fPhase);
        const qim::sRectF rect{spot.m_Rect.x - c, spot.m_Rect.y - s, spot.m_Rect.width + 2.0f * c,
                               spot.m_Rect.height + 2.0f * s};
        batch->AddQuad(spot.m_pTexture, kWholeTexture, rect, GetLightSpotColor(spot, strength));
    }
    // The flush must come before the mode changes, or the quads would not be drawn additively.
    // Alpha blending is left set, whatever was set before.
    batch->Flush();
    qim::SetBlendMode(qim::BLEND_MODE_ALPHA, 0.0f);
}
