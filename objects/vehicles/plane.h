#pragma once

// The plane crosses the level on a fixed diagonal. A delivery pass comes in
// over the left edge, tells the object it was sent to that it passes over
// it (the object drops a package) and leaves over the right edge. A landing
// comes down toward the level's point "landing", rolls to a stop and waits;
// on TakeOff it warms up, rolls toward "takeoffing", climbs and leaves. It
// moves with the real frame time, not the fixed step.

#include <memory>
#include <string>

#include "engine/math2d.h"
#include "engine/tween.h"
#include "scene/game_object.h"
#include "scene/particle_effect.h"
#include "scene/sprite.h"
#include "scene/typed_object.h"

namespace qim {
class cSound;
}

enum PlaneState : int32_t {
    PLANE_IDLE = 1,
    PLANE_FLYING = 2,
    PLANE_APPROACH = 3,
    PLANE_ROLL_OUT = 4,
    PLANE_ON_GROUND = 5,
    PLANE_WARM_UP = 6,
    PLANE_TAKE_OFF_ROLL = 7,
    PLANE_CLIMB = 8,
};

class cPlane : public tTyped<OBJECT_TYPE_PLANE, cGameObject> {
public:
    // The flight's direction, a unit vector.
    static const qim::vec2 kDirection;
    static constexpr float kCruiseSpeed = 220.0f;
    static constexpr float kRightExitX = 1426.0f;

    explicit cPlane(cBaseWidget* owner);
    ~cPlane() override;

    void UpdateFrame(float dt) override;
    void Draw() override;
    void DrawEditor() override;
    void SetKind(const std::string& kind) override;
    // Never clicked.
    int HitTest(const qim::vec2& point) const override;
    int OnStateChanged(int oldState, int newState) override;

    // Puts the plane on the diagonal through the point, wholly left of the
    // level.
    virtual void SetTarget(const qim::vec2& point);
    // A delivery pass over the object.
    virtual void FlyTo(cObject* object);
    // A landing at the point "landing"; without one a warning and no flight.
    virtual void FlyWithLanding();
    virtual void TakeOff();

    const qim::vec2& GetGroundPoint() const { return m_Ground; }
    float GetSpeed() const { return m_fSpeed; }
    float GetAcceleration() const { return m_fAcceleration; }
    virtual float GetHeight() const { return m_fHeight; }
    cObject* GetTargetObject() const { return m_pTarget; }
    cObject* GetLandingNode() const { return m_pLanding; }
    cObject* GetTakeOffNode() const { return m_pTakeOff; }
    const cParticleEffect* GetSmoke() const { return m_pSmoke.get(); }

private:
    void Move(float dt);
    void StepFlight(float dt);
    void StepApproach(float dt);
    void StepClimb(float dt);
    // On the levels with a night landing: night and the first beacon lit.
    bool MayLand() const;

    qim::vec2 m_Ground;
    float m_fSpeed;
    float m_fAcceleration;
    float m_fHeight;
    cObject* m_pTarget;  // not owned
    cObject* m_pLanding; // not owned
    cObject* m_pTakeOff; // not owned
    std::unique_ptr<qim::cSound> m_pEngine;
    float m_fStartX;
    cSprite m_Shadow;
    qim::FloatTween m_WarmUp;
    std::unique_ptr<cParticleEffect> m_pSmoke;
};
