#pragma once

// What the road and water vehicles share beyond the unit: the sort point at
// the foot of the picture, no new order on the way home, the rocking drawn
// in the editor too, and a person carried home. The off-road car, the
// rescue dog and the crane also raise dust that can be coloured and
// switched on and off.

#include <cstdint>
#include <memory>
#include <string>

#include "objects/effects/dust.h"
#include "objects/units/man.h"
#include "scene/particle_effect.h"

class cVehicle : public cMan {
public:
    explicit cVehicle(cBaseWidget* owner);

    void DrawEditor() override;
    // The middle of the current frame's lower edge.
    qim::vec2 GetSortPoint() const override;
    // Not while on its way home.
    bool CanTakeOrder() override;

    cMan* GetCarriedPerson() const { return m_pCarried; }

protected:
    // At home and its home usable, or anywhere else.
    bool IsShownAtHome();
    // The after-images, then the picture turned and offset.
    void DrawVehicle();
    // The carried person is put down at the home, sent home and counted
    // (5504 with the man's type); the tag becomes the one given unless
    // null. False when nobody was carried.
    bool DeliverCarried(const char* tag);
    // The job's object, or null.
    cGameObject* GetJobObject() const;

    cMan* m_pCarried; // not owned
};

class cDustVehicle : public cVehicle {
public:
    explicit cDustVehicle(cBaseWidget* owner);
    ~cDustVehicle() override;

    // The dust fades in and out in this colour (ARGB; its alpha is not used).
    virtual void SetDustColor(uint32_t color);
    // Every emitter at its rate, or none; remembered as the dust flag.
    virtual void SetDustEmission(bool on);
    virtual bool IsDustEmitting();

    const cParticleEffect* GetDust() const { return m_Dust.Get(); }

protected:
    // Made with its emission off, at the vehicle.
    void CreateDust(const std::string& info, const std::string& options);
    // The emitters at the point, the effect one step on.
    void StepDust(const qim::vec2& at);
    void RenderDust();
    // Emitting at the rate again when dust is wanted.
    void ResumeDust();
    // No new particles for a while; the dust flag stays.
    void PauseDust();

    cDust m_Dust;
};
