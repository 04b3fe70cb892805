#pragma once

// The hostile units that live in a den: the marauder, who robs buildings,
// and the snake, who hides in them. The den sends one at home creeping to a
// building; a unit the player sends to one makes it panic near the road
// until the work on it is done, and then it flees home (or stands where it
// is without a den to reach).

#include <string>

#include "objects/buildings/service_buildings.h"
#include "objects/units/man.h"
#include "scene/typed_object.h"

class cBuild;

// A point moving in a straight line at a fixed speed.
struct LinearMover {
    qim::vec2 m_Start{0.0f, 0.0f};
    qim::vec2 m_Target{0.0f, 0.0f};
    qim::vec2 m_Current{0.0f, 0.0f};
    float m_fSpeed = 100.0f;
    float m_fElapsed = 0.0f;
    float m_fDuration = 0.0f;

    // Standing at the point.
    void Reset(const qim::vec2& point);
    // From where it is toward the goal; a goal under 1e-4 s away is reached at once.
    void MoveTo(const qim::vec2& goal);
    // 0 idle, 1 moving, 2 just arrived.
    int Step(float dt);
};

// What tells a marauder from a snake.
struct sHostileLooks {
    const char* m_sKind;      // whatever the level gives
    const char* m_sSprites;   // prefix of the walk, run and idle sprites
    const char* m_sFearSound; // when the work on it ends
    int32_t m_iNeededUnit;
    int32_t m_iPriceResource; // 100 of it
    bool m_bMarksRobbed;      // the building it enters counts as robbed
};

class cHostileUnit : public cMan {
public:
    // Seconds between two goals of the panic run.
    static constexpr float kPanicStep = 0.5f;

    // Home: a den.
    explicit cHostileUnit(cBaseWidget* owner);

    // Hidden while inside a building.
    void Draw() override;
    // The end of the work on it: home, and its cry.
    int OnMessage(int code, intptr_t param) override;
    bool IsKindOf(int type) const override;
    // Its own kind, whatever the level gives; work time 5 s; its looks.
    void SetKind(const std::string& kind) override;
    // Only standing or creeping: the 48 by 48 square about the position.
    int HitTest(const qim::vec2& point) const override;
    int OnStateChanged(int oldState, int newState) override;
    ResourceAmounts GetPrice() override;
    int GetNeededUnitType() override;
    // The unit's work on it makes it panic as it starts.
    int Work(float amount) override;
    float GetRadius() override;
    void UpdateState() override;
    // 12 while creeping to a building, else 170.
    float GetSpeed() override;
    // While panicking, along the run's leg.
    qim::vec2 GetDirection() override;
    // Only at home, and only to a building ready for an order that it can
    // reach; the building is kept as the target even when it cannot.
    virtual bool GoRob(cBuild* building);

    virtual const sHostileLooks& GetLooks() const = 0;

    // Chased off by the player's unit and not back at work since: running
    // home, home, or on a raid's way out again; not while the chase still
    // goes on, nor once robbing or standing in the way again.
    bool IsDrivenOff() const { return m_bChased && m_iState != UNIT_PANICKING; }

    cBuild* GetTargetBuilding() const { return m_pTargetBuilding; }
    const LinearMover& GetMover() const { return m_Mover; }
    float GetPanicTimer() const { return m_fPanicTimer; }
    const qim::vec2& GetPanicAnchor() const { return m_PanicAnchor; }

private:
    void Approach();
    void Panic();

    cBuild* m_pTargetBuilding;
    bool m_bChased = false;
    LinearMover m_Mover;
    float m_fPanicTimer;
    qim::vec2 m_PanicAnchor;
};

class cMarauder : public tTyped<OBJECT_TYPE_MARAUDER, cHostileUnit> {
public:
    using tTyped::tTyped;
    const sHostileLooks& GetLooks() const override;
};
