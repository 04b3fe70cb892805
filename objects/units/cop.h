#pragma once

// The police station's unit: it catches marauders, chasing one that moves,
// and frees robbed buildings.

#include "objects/units/emergency_unit.h"
#include "scene/typed_object.h"

class cCop : public tTyped<OBJECT_TYPE_COP, cEmergencyUnit> {
public:
    // Home: a police station.
    explicit cCop(cBaseWidget* owner);

    void SetKind(const std::string& kind) override;
    int OnStateChanged(int oldState, int newState) override;
    // The chase of a marauder; facing it while at work.
    void UpdateState() override;

    // The job's marauder is nearer than its radius; false without a job.
    virtual bool IsTouchingTarget();
    // The job's marauder no longer stands or creeps (it went into a building
    // or ran off); false without a job.
    virtual bool IsTargetGone();

private:
    cGameObject* JobObject() const;
    void Chase();
    // The marauder got away into a building: the order ends here.
    void GiveUp();
};
