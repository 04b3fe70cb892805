#pragma once

// A vertical fill bar in two skins, a small one and a big one. The blend
// cross-fades between them and slides the bar from one place and size to
// the other; the fill grows from the lower edge. Used for the bonfire's
// thermometer and the medic place's cure bar, which stand beside their
// object in either skin: the positions are points of the level, drawn where
// the owner's camera shows them.

#include <string>

#include "app/sprite_lookup.h"
#include "engine/math2d.h"
#include "engine/render_batch.h"

class cBaseWidget;

struct DualProgressSkin {
    // "<skin>_back" and "<skin>_progress".
    SpriteInfoEx m_Back;
    SpriteInfoEx m_Progress;
    qim::vec2 m_Position = {683.0f, 384.0f};
};

class DualProgressBar {
public:
    // The owners keep the value within the range; the range is not empty.
    float m_fMinimum = 0.0f;
    float m_fMaximum = 1.0f;
    float m_fValue = 0.0f;
    DualProgressSkin m_A;
    DualProgressSkin m_B;
    // 0 shows skin B alone, 1 skin A alone.
    float m_fBlend = 0.0f;
    // Per second; stopped when the blend reaches an end.
    float m_fBlendSpeed = 0.0f;

    // Skin A's pair of sprites, then skin B's, and the two places.
    void Setup(const std::string& skinA, float ax, float ay, const std::string& skinB, float bx, float by);
    // The blend moves by speed x dt and stays within 0..1; at 0 or 1 the
    // speed becomes 0.
    void StepBlend(float dt);
    // Both skins stand at the point: the small one there, the big one with
    // its lower left corner on the small one's, so that it grows up and
    // away from the side the small one stands on.
    void PlaceAt(const qim::vec2& point);
    // All four sprites known.
    bool IsReady() const;
    // The back's rectangle as it is drawn (GUI units: the position through
    // the view's camera; as it stands without a view). Nothing unless ready.
    qim::sRectF GetBackRect(const cBaseWidget* view = nullptr) const;
    // Adds the quads of the skins that show; no flush. Nothing unless ready.
    void Draw(qim::cRenderBatch* batch, const cBaseWidget* view = nullptr) const;

private:
    // The blended position where the view shows it.
    qim::vec2 DrawnPosition(const cBaseWidget* view) const;
};
