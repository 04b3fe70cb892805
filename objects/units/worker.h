#pragma once

// The player's general-purpose unit, living in a worker base: it clears
// barriers, builds and repairs, closes taps, gathers items, bonuses and
// animals, calls the plane's goods and carries dynamite to the barrier it
// belongs to. Its speed and work rate follow the shop's upgrades.

#include "objects/units/man.h"
#include "scene/typed_object.h"

// The worker's own meaning of state 19.
const int32_t WORKER_CARRYING_DYNAMITE = UNIT_STANDING;

class cWorker : public tTyped<OBJECT_TYPE_WORKER, cMan> {
public:
    // Work time 5 s (to untie it); home: a worker base.
    explicit cWorker(cBaseWidget* owner);

    // Its walks, waits and work actions.
    void SetKind(const std::string& kind) override;
    int OnStateChanged(int oldState, int newState) override;
    // Picking up dynamite and carrying it; else the unit's own step.
    void UpdateState() override;
    float GetSpeed() override;
    float GetWorkRate() override;
    // Animals and bonuses always go home with it.
    bool HasNothingToCarry(cGameObject* object) override;
    // Towards the dynamite's barrier while standing without a path.
    qim::vec2 GetDirection() override;

    cGameObject* GetDynamiteTarget() const { return m_pDynamiteTarget; }
    // The home it last left; kept when the home is let go.
    cGameObject* GetLastHome() const { return m_pLastHome; }

private:
    // The item was picked up: off to its barrier.
    void TakeDynamite(const std::shared_ptr<LevelJob>& job, cGameObject* target);
    void CarryDynamite();
    // Two workers of different bases out at once on level "610".
    void CheckTwoBases();

    cGameObject* m_pDynamiteTarget;
    cGameObject* m_pLastHome;
};
