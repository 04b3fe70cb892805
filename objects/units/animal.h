#pragma once

// A cat or a dog lost on the level. It wanders the roads by itself, sits,
// looks around and now and then one of the level's animals meows or barks.
// The player pays to have it rescued: a worker gathers it and carries it
// home, or a helicopter lifts an animal tagged "heli". Rescued or lifted it
// is neither drawn nor updated again, and the level recounts its animals.

#include <cstdint>
#include <string>

#include "engine/math2d.h"
#include "engine/tween.h"
#include "scene/curve.h"
#include "scene/game_object.h"
#include "scene/road.h"
#include "scene/sprite.h"
#include "scene/typed_object.h"

enum AnimalState : int32_t {
    ANIMAL_RESCUED = 1,
    ANIMAL_IDLE = 2,
    ANIMAL_WALKING = 3,
    ANIMAL_RUNNING_OFF = 4,
    ANIMAL_SEARCHING = 5,
    ANIMAL_LIFTED = 7,
};

class cAnimal : public tTyped<OBJECT_TYPE_ANIMAL, cGameObject> {
public:
    // Set down at the heliport: the lifted animal is home.
    virtual void Release();
    static constexpr float kSpeed = 40.0f;
    static constexpr float kRadius = 32.0f;
    static constexpr int kDirections = 8;

    // Layer 6.
    explicit cAnimal(cBaseWidget* owner);
    ~cAnimal() override;

    // A walk along its path; the shared voice of the level's animals.
    void Update() override;
    // The shadow, then the animal; nothing once it is gone.
    void Draw() override;
    void DrawEditor() override;
    int OnMessage(int code, intptr_t param) override;
    // A cat or a dog of one of three looks, its price and its work; idle.
    void SetKind(const std::string& kind) override;
    int HitTest(const qim::vec2& point) const override;
    int OnStateChanged(int oldState, int newState) override;
    ResourceAmounts GetPrice() override;
    std::string GetHintText() override;
    int GetNeededUnitType() override;
    float GetRadius() override { return kRadius; }
    qim::sRectF GetClickRect() override;
    // The road point nearest to it.
    std::vector<int32_t> GetRoadNodes() override;

    virtual qim::vec2 GetDirection();
    virtual int GetDirectionIndex(const qim::vec2& direction);
    virtual void PlayAnimation(const std::string& name, int mode);
    virtual void UpdateAnimationDirection();
    // One of its three sitting animations, once.
    virtual void PlayIdle();
    virtual float SetPath(const PointList& points);
    virtual float GetSpeed() { return kSpeed; }
    // Off along the road to a point 2 to 10 links away; when there is none,
    // or a unit is on its way to it, it sits.
    virtual void Wander();

    bool NeedsHelicopter() const { return m_bNeedsHelicopter; }
    const std::string& GetJoySound() const { return m_sJoySound; }
    const std::string& GetAnimationBase() const { return m_sAnimationBase; }
    const curve<qim::vec2>& GetPath() const { return m_Path; }
    float GetPathPosition() const { return m_fPathPosition; }

private:
    bool IsGone() const { return m_iState == ANIMAL_RESCUED || m_iState == ANIMAL_LIFTED; }

    curve<qim::vec2> m_Path;
    float m_fPathPosition;
    qim::vec2 m_LastHeading;
    std::string m_sAnimationBase;
    int32_t m_iDirectionIndex;
    int32_t m_iDirectionCount;
    cSprite m_Shadow;
    ResourceAmounts m_Price;
    bool m_bNeedsHelicopter;
    std::string m_sJoySound;
};

cAnimal* AsAnimal(cObject* object);

// The one voice of all the level's animals: every 20 seconds one of them
// meows or barks. The level resets it with the level and arms it once per
// tick, so that it steps at most once a tick however many animals run it.
void ResetAnimalVoiceTimer();
void ArmAnimalVoiceTimer();
const qim::FloatTween& GetAnimalVoiceTimer();
bool IsAnimalVoiceTimerArmed();
