#pragma once

// The flying rescue unit and its heliport. Once the heliport is built the
// helicopter flies in from outside the level and lands on it; afterwards it
// takes the level's orders: it starts its rotor, climbs, flies straight to
// the order's object, hovers while the work runs, lifts a person, an animal
// or an item, flies back, lands and unloads at the heliport.

#include <memory>
#include <string>

#include "engine/math2d.h"
#include "engine/tween.h"
#include "objects/buildings/build.h"
#include "scene/level_widget.h"
#include "scene/object.h"
#include "scene/sprite.h"
#include "scene/typed_object.h"

class cHeliport : public tTyped<OBJECT_TYPE_HELIPORT, cBuild> {
public:
    using tTyped::tTyped;

    void SetKind(const std::string& kind) override;
    // Built once from its ruin for 50 wood in 6 s.
    void ApplyLevel() override;
};

enum HelicopterState : int32_t {
    HELI_WAITING = 0,
    HELI_PARKED = 1,
    HELI_ENGINE_START = 2,
    HELI_CLIMB = 3,
    HELI_FLIGHT = 4,
    HELI_OVER_TARGET = 5,
    HELI_LANDING = 6,
    HELI_ENGINE_STOP = 7,
};

class cHelicopter : public tTyped<OBJECT_TYPE_HELICOPTER, cObject> {
public:
    static constexpr float kCruiseHeight = 100.0f;
    static constexpr float kLowHeight = 40.0f;
    static constexpr float kCruiseSpeed = 190.0f;

    explicit cHelicopter(cBaseWidget* owner);
    ~cHelicopter() override;

    void Update() override;
    void Draw() override;
    void DrawEditor() override;
    int OnMessage(int code, intptr_t param) override;
    void SetKind(const std::string& kind) override;
    // The body, lifted from its shadow by the height.
    qim::vec2 GetPosition() const override;

    // Out of the level over its edge.
    virtual void FlyAway();
    virtual float GetTargetDistance() const;
    // The level's order (null: none); the next parked step starts it.
    virtual void SetOrder(const std::shared_ptr<LevelJob>& job);

    cHeliport* GetHeliport() const { return m_pHeliport; }
    void SetHeliport(cHeliport* heliport) { m_pHeliport = heliport; }
    std::shared_ptr<LevelJob> GetOrder() const { return m_Order.lock(); }
    cObject* GetCarried() const { return m_pCarried; }
    virtual float GetHeight() const { return m_fHeight; }
    float GetSpeed() const { return m_fSpeed; }
    float GetTimer() const { return m_fTimer; }
    const qim::vec2& GetFlightTarget() const { return m_Target; }
    const qim::vec2& GetStoredPosition() const { return m_Position; }
    bool IsPickedUp() const { return m_bPickedUp; }
    bool IsLeaving() const { return m_bLeaving; }
    int32_t GetDirectionFrame() const { return m_Direction.m_Value; }

private:
    // The step of the tick: faster while the level's bonus runs.
    float StepSeconds() const;
    // A point on the circle round the level, beyond its corners.
    qim::vec2 PickEdgePoint() const;
    void StepFlight(float dt);
    void StepOverTarget(float dt);
    void BeginFlight();
    void Unload();
    cLevelWidget* Level() const;

    cHeliport* m_pHeliport; // not owned
    LevelJobHandle m_Order;
    cObject* m_pCarried; // not owned
    float m_fTimer;
    float m_fHeight;
    qim::vec2 m_Start;
    qim::vec2 m_Target;
    float m_fDistance;
    float m_fSpeed;
    float m_fAcceleration;
    bool m_bLeaving;
    bool m_bPickedUp;
    qim::IntTween m_Direction;
    cSprite m_Rotor0;
    cSprite m_Rotor1;
    cSprite m_Shadow;
};
