#pragma once

// The hover highlight of a level: every tick it takes the scene's hovered
// object when that is a game object and draws the sprite "highlight" over
// its click rectangle, breathing by two units: frame 1 while an order is
// possible (action status 0), frame 0 for any other status that is not
// negative, nothing for a negative one.

#include <cstdint>
#include <string>

#include "scene/object.h"

class cGameObject;

class cHighlight : public cObject {
public:
    explicit cHighlight(cBaseWidget* owner);

    void Update() override;
    void Draw() override;
    void DrawEditor() override;
    int GetType() const override;
    bool IsKindOf(int type) const override;
    // Takes the sprite "highlight" whatever the kind.
    void SetKind(const std::string& kind) override;
    qim::vec2 GetPosition() const override;
    // Empty, so that it is never hovered or picked.
    qim::sRectF GetRect(int frame) const override;
    float GetAngle() const override;
    qim::vec2 GetScale() const override;

    float GetPhase() const { return m_fPhase; }
    cGameObject* GetTarget() const { return m_pTarget; }
    int GetTargetStatus() const { return m_iTargetStatus; }

private:
    float m_fPhase;
    cGameObject* m_pTarget;
    int32_t m_iTargetStatus;
};
