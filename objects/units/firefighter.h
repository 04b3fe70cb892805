#pragma once

// The fire station's unit: it puts out burning buildings, plots and
// barriers, spraying foam along its heading while it works.

#include <memory>

#include "objects/units/emergency_unit.h"
#include "scene/particle_effect.h"
#include "scene/typed_object.h"

class cFirefighter : public tTyped<OBJECT_TYPE_FIREFIGHTER, cEmergencyUnit> {
public:
    // Home: a fire station.
    explicit cFirefighter(cBaseWidget* owner);
    ~cFirefighter() override;

    // The unit's step, then the foam's.
    void Update() override;
    // Facing away (sectors 1 to 3) the foam goes under the unit, else over it.
    void Draw() override;
    // Its looks, its one work action and the foam, made stopped.
    void SetKind(const std::string& kind) override;
    int OnStateChanged(int oldState, int newState) override;

    // Null before SetKind.
    cParticleEffect* GetFoam() const { return m_pFoam.get(); }
    // Added to the position when the foam starts, by heading sector.
    static qim::vec2 GetFoamOffset(int sector);

private:
    void StartFoam();

    std::unique_ptr<cParticleEffect> m_pFoam;
};
