#pragma once

// The kennel's rescue dog runs and swims: it searches ruins, fetches people
// waiting for it on land and in the water (bringing a swimmer to the shore
// point "rescuedogwater"), chases snakes and digs out collectibles.

#include "objects/vehicles/vehicle.h"
#include "scene/typed_object.h"

class cRescueDog : public tTyped<OBJECT_TYPE_RESCUE_DOG, cDustVehicle> {
public:
    // The crowd data that marks a polygon as water.
    static constexpr int32_t kWaterData = 2097;
    static constexpr float kRunSpeed = 180.0f;
    static constexpr float kSwimSpeed = 50.0f;
    // Seconds the empty-ruin icon shows.
    static constexpr float kIconSeconds = 3.0f;

    // Work time 10 s, home a kennel.
    explicit cRescueDog(cBaseWidget* owner);

    void Draw() override;
    // Tagged "knotted", freed in a second.
    void SetKind(const std::string& kind) override;
    int OnStateChanged(int oldState, int newState) override;
    void UpdateState() override;
    float GetSpeed() override;
    float GetWorkRate() override;
    void SetAfterimages(bool on) override;

    bool IsSwimming() const { return m_bSwimming; }
    bool IsVisible() const { return m_bVisible; }
    float GetIconTimer() const { return m_fIconTimer; }
    cObject* GetWater() const { return m_pWater; }
    cGameObject* GetRememberedTarget() const { return m_pRemembered; }

private:
    void FindWater();
    void StepWater();
    void FinishWork(cGameObject* object);
    void StartWork(cGameObject* object);
    // To the shore point with the swimmer aboard.
    void SwimAshore();
    // The carried swimmer set down to walk home, the tasks recounted.
    void LandCarried();
    void DrawPersonOver(cMan* person);

    cObject* m_pWater; // not owned
    bool m_bSwimming;
    bool m_bLanding; // on its way to the shore point with a swimmer
    cGameObject* m_pRemembered; // not owned
    bool m_bVisible;
    float m_fIconTimer;
};
