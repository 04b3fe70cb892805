#pragma once

// The cable lift that evacuates the people tagged "lift" who wait for it.
// It rides straight between two named nodes of the level, "lift_base" near
// its base and "lift_target" where the people wait, not along the road:
// given an order it rides out, calls the person over, takes the person
// aboard, rides back and lets the person out to go home. While it rides,
// the decoration named "lift_end" (its wheel) turns.

#include "objects/effects/dust.h"
#include "objects/units/man.h"
#include "scene/typed_object.h"

class cDecor;

class cLift : public tTyped<OBJECT_TYPE_LIFT, cMan> {
public:
    // Work time 10 s, home a lift base, 16 directions; at home (state 1).
    explicit cLift(cBaseWidget* owner);
    ~cLift() override;

    void Draw() override;
    void DrawEditor() override;
    void SetKind(const std::string& kind) override;
    qim::vec2 GetSortPoint() const override;
    int OnStateChanged(int oldState, int newState) override;
    int GetActionStatus() override;
    void UpdateState() override;
    bool CanTakeOrder() override;
    bool IsOnDuty() override;
    float GetSpeed() override;
    float GetWorkRate() override;
    // To "lift_base"; false, logged, when the level has no such node.
    bool GoHome() override;

    // Along the two points to the first node of the name; false when none.
    virtual bool GoToNamedPoint(const std::string& name);
    // Off to the people's node with the job as its order.
    virtual void TakeOrder(const std::shared_ptr<LevelJob>& job);

    void SetDustColor(uint32_t color);
    void SetDustEmission(bool on);
    bool IsDustEmitting();

    // The wheel the level's set-up found; not owned.
    cDecor* GetWheel() const { return m_pWheel; }
    void SetWheel(cDecor* wheel) { m_pWheel = wheel; }
    cMan* GetCarried() const { return m_pCarried; }
    const cDust& GetDust() const { return m_Dust; }

private:
    // The person is brought to the lift and taken aboard.
    void Fetch(cMan* person, const std::shared_ptr<LevelJob>& job);
    // The person aboard steps out at the base.
    void Unload();
    bool IsHomeReady();
    // The first node of the name, or null.
    cObject* FindNamedNode(const std::string& name) const;

    cDecor* m_pWheel;
    cMan* m_pCarried;
    cDust m_Dust;
};

// The level's lifts find the wheel named "lift_end" they turn.
void AttachLiftWheels(cBaseWidget* level);
