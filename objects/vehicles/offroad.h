#pragma once

// The garage's off-road car drives to people waiting for it and to cargo
// and brings them home, raising dust that a trigger zone may colour and
// switch on and off.

#include "objects/vehicles/vehicle.h"
#include "scene/typed_object.h"

class cOffroad : public tTyped<OBJECT_TYPE_OFFROAD, cDustVehicle> {
public:
    static constexpr float kSpeed = 100.0f;

    // Work time 10 s, home a garage, 16 headings.
    explicit cOffroad(cBaseWidget* owner);

    // At home only beside a usable garage; never while happy.
    void Draw() override;
    void SetKind(const std::string& kind) override;
    int OnStateChanged(int oldState, int newState) override;
    void UpdateState() override;
    float GetSpeed() override;
    float GetWorkRate() override;

protected:
    // The drawing the off-road car and the crane share.
    void DrawDusty();
    // The person or the yield aboard, the job let go, home.
    void LoadAndGoHome(const std::shared_ptr<LevelJob>& job, cGameObject* object);
};

// The crane base's crane drives to barriers and other jobs and works them
// with a build look by the side it faces; it may carry a person home.
class cCrane : public cOffroad {
public:
    // Work time 10 s, home a crane base, 16 headings.
    explicit cCrane(cBaseWidget* owner);

    int GetType() const override;
    bool IsKindOf(int type) const override;
    void SetKind(const std::string& kind) override;
    int OnStateChanged(int oldState, int newState) override;
    // Starts working on arrival, before its path ends.
    void UpdateState() override;
    float GetSpeed() override;
    float GetWorkRate() override;
    void SetAfterimages(bool on) override;
};

// The build look of a crane facing the heading index (16 headings): the
// side, with "2" for the crane-only ruins.
const char* CraneBuildLook(int index, bool craneRuin);
