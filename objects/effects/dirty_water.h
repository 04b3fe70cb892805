#pragma once

// A dirty-water overlay over the ground that fades in or out (a closed tap
// clears it). The level counts the overlays still there; one that has
// faded out to nothing leaves the count. Its data's four decimal digits say
// which corners are opaque: thousands top-left, hundreds top-right, tens
// bottom-right, units bottom-left (1111 the whole overlay, 1100 fading out
// toward the bottom).

#include "scene/object.h"
#include "scene/typed_object.h"

class cDirtyWater : public tTyped<OBJECT_TYPE_DIRTY_WATER, cObject> {
public:
    // Opaque, layer 1; the level counts one more.
    explicit cDirtyWater(cBaseWidget* owner);

    void Update() override;
    void Draw() override;
    void SetKind(const std::string& kind) override;

    // Fades in (true) or out (false) by one alpha a second.
    virtual void SetFadeDirection(bool in);

    float GetAlpha() const { return m_fAlpha; }
    float GetFadeSpeed() const { return m_fFadeSpeed; }

private:
    float m_fAlpha;
    float m_fFadeSpeed;
};
