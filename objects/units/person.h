#pragma once

// A civilian of the level, waiting in one of the rescue states until the
// player sends the unit that state needs; afterwards a vehicle takes it
// away or it walks to the nearest worker base, and counts as saved there.
// Without a base to reach it waits at a free "node_person<i>" spot. A few
// levels add rules of their own: a roof to be fetched from ("614", "631"),
// people who board a train or plane and disappear ("659", "628", "621",
// "669").

#include "objects/units/man.h"
#include "scene/typed_object.h"

class cPerson : public tTyped<OBJECT_TYPE_PERSON, cMan> {
public:
    // Work time 5 s (the time a unit serves it); home: a worker base.
    explicit cPerson(cBaseWidget* owner);

    // One of four looks, chosen by one draw.
    void SetKind(const std::string& kind) override;
    int OnStateChanged(int oldState, int newState) override;
    int Work(float amount) override;
    float GetRadius() override;
    // The road point nearest the node it stands on, when it has one.
    std::vector<int32_t> GetRoadNodes() override;
    void UpdateState() override;
    bool IsOnDuty() override;
    // 170, x 1.6 while the fast-units bonus runs.
    float GetSpeed() override;
    // Homeless, it looks for a free waiting spot first.
    bool GoHome() override;

private:
    // A named person on "614" or "631": one waiting to be fetched from a roof.
    bool IsRoofLevelPerson() const;
    bool GoToFreeSpot();
};
