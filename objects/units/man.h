#pragma once

// The base of every unit that walks or drives the level's road: the workers
// and the emergency services the player sends, the people waiting to be
// rescued, marauders and snakes, and the road vehicles. A unit follows a
// path keyed by distance at its speed, carries out one job (an order of the
// level) on the job's object, lives in a home building to which it returns
// with its cargo, and changes its look with its state: directional
// animations by heading, idle animations by weight, work animations and
// sounds by what it works on, after-images while the level's speed bonus
// runs. The level holds the jobs; a unit keeps only a handle, which turns
// empty when its job is cancelled or removed.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math2d.h"
#include "scene/curve.h"
#include "scene/game_object.h"
#include "scene/level_widget.h"
#include "scene/resource_amounts.h"
#include "scene/sprite.h"
#include "scene/typed_object.h"

namespace qim {
class cSound;
class cTexture;
} // namespace qim

// The states every unit shares (cObject's state); subclasses add their own
// meanings for 19 to 22.
enum UnitState : int32_t {
    UNIT_AT_HOME = 1,
    UNIT_GOING_OUT = 2,
    UNIT_WORKING = 3,
    UNIT_WAITING = 4,
    UNIT_RETURNING = 5,
    UNIT_HOMELESS = 6,
    UNIT_ILL = 7,
    UNIT_KNOTTED = 8,
    UNIT_AWAIT_HELICOPTER = 9,
    UNIT_SINKING = 10,
    UNIT_ON_ROOF = 11,
    UNIT_CARRIED = 12,
    UNIT_RUNNING = 13,
    UNIT_HAPPY = 14,
    UNIT_AWAIT_OFFROAD = 15,
    UNIT_AWAIT_LIFT = 16,
    UNIT_AWAIT_RESCUE_DOG = 17,
    UNIT_SINKING_AWAIT_RESCUE_DOG = 18,
    UNIT_STANDING = 19,
    UNIT_APPROACHING = 20,
    UNIT_ROBBING = 21,
    UNIT_PANICKING = 22,
};

// What a person waiting in a rescue state asks for: the unit that serves
// it, the price of the order and the key of its hint.
struct sRescueNeed {
    int32_t m_iUnitType;
    int32_t m_iResource; // ResourceKind
    int32_t m_iAmount;
    const char* m_sHintKey;
};

// Null for a state that is not a rescue state (7 to 11, 15 to 18).
const sRescueNeed* FindRescueNeed(int32_t state);

// Which animation and sound a unit uses when it starts working on an object.
struct WorkAction {
    int32_t m_iTargetType = 0; // the object's type id; 0 any
    std::string m_sTargetKind; // a prefix of the object's kind; "" any
    std::string m_sAnimation;  // base name of a directional set
    int32_t m_iPlayMode = 3;   // AnimationPlayMode
    std::string m_sSound;
    float m_fSoundDelay = 0.0f;  // work time (at rate 1) before the first strike
    float m_fSoundPeriod = 0.0f; // work time between strikes; 0 or less: once at the start
};

// One idle animation of a state, picked by chance.
struct StateAnimationEntry {
    std::string m_sName; // animation and sprite name
    float m_fWeight;     // 0..1, tested against a fresh random number
};

// A fading copy of the unit's picture.
struct AfterimageRecord {
    std::shared_ptr<qim::cTexture> m_pTexture;
    qim::vec2 m_aTexCorners[4];
    qim::vec2 m_aCorners[4]; // in level units
    float m_fLife;           // seconds left
};

class cMan : public tTyped<OBJECT_TYPE_MAN, cGameObject> {
public:
    // Seconds an after-image lives.
    static constexpr float kAfterimageLife = 0.7f;
    // Seconds a unit waits before it goes home.
    static constexpr float kWaitSeconds = 5.0f;

    // Layer 6; draws the bobbing phase and then the idle timer.
    explicit cMan(cBaseWidget* owner);
    // The work sound goes; a strike that plays once plays on.
    ~cMan() override;

    void Update() override;
    void Draw() override;
    void DrawEditor() override;
    int OnMessage(int code, intptr_t param) override;
    // The shadow and the exclamation icon.
    void SetKind(const std::string& kind) override;
    // Only in the rescue states.
    int HitTest(const qim::vec2& point) const override;
    // Never vetoes.
    int OnStateChanged(int oldState, int newState) override;
    // A unit tagged "lift" asks the level's lift.
    int GetActionStatus() override;
    ResourceAmounts GetPrice() override;
    // The state's key (else the kind), then the price line.
    std::string GetHintText() override;
    int GetNeededUnitType() override;
    // 48 by 32 about the position.
    qim::sRectF GetClickRect() override;
    // The road point kept while working, else the nearest one.
    std::vector<int32_t> GetRoadNodes() override;
    bool IsUnit() override;

    // The job's object is nearer than both radii and the margin.
    virtual bool IsNearTarget(float margin);
    // One fixed step of the state machine.
    virtual void UpdateState();
    virtual bool CanTakeOrder();
    // Counts as a free or saved unit for the level.
    virtual bool IsOnDuty();
    // Units per second along the path.
    virtual float GetSpeed();
    virtual float GetWorkRate();
    // Keys every point at the distance walked from the first; the length.
    virtual float SetPath(const PointList& points);
    // On the way (state 2) along the path to serve the job.
    virtual void SendTo(const PointList& points, const LevelJobHandle& job);
    // To the nearest usable home: Returning, or Homeless when none can be
    // reached; false then, and without a home type (logged, no change).
    virtual bool GoHome();
    // Runs a random road path n links long from the object (Running).
    virtual bool RunTo(cGameObject* object, int links);
    virtual bool HasNothingToCarry(cGameObject* object);
    virtual cGameObject* GetHome();
    virtual void SetHome(cGameObject* home);
    // Work actions, state animations and after-images (man_looks.cpp).
    virtual void AddWorkAction(const WorkAction& action);
    virtual void StartWorkAction();
    virtual void AddStateAnimation(int32_t state, const std::string& name, float weight);
    virtual void StartStateAnimation(int32_t state);
    // A unit vector; (0, 0) when there is no heading.
    virtual qim::vec2 GetDirection();
    virtual int GetDirectionIndex(const qim::vec2& direction);
    // "<name><sector>" from the start in the mode.
    virtual void PlayAnimation(const std::string& name, int mode);
    // The set of the current heading, keeping the frame.
    virtual void UpdateAnimationDirection();
    virtual void SetAfterimages(bool on);
    virtual void AddAfterimage();
    virtual void DrawAfterimages();
    virtual void ClearAfterimages();

    // The default home test: a building, not burning, not robbed, built and
    // without work left.
    static bool IsFreeHome(cGameObject* building);

    // State.
    // Empty once the level let go of the job (done, cancelled, removed).
    std::shared_ptr<LevelJob> GetJob() const { return m_Job.lock(); }
    const curve<qim::vec2>& GetPath() const { return m_Path; }
    float GetPathPosition() const { return m_fPathPosition; }
    int32_t GetRoadPoint() const { return m_iRoadPoint; }
    const std::string& GetAnimationBase() const { return m_sAnimationBase; }
    int32_t GetDirectionCount() const { return m_iDirectionCount; }
    void SetDirectionCount(int32_t count) { m_iDirectionCount = count; }
    float GetWaitTimer() const { return m_fWaitTimer; }
    const ResourceAmounts& GetCargo() const { return m_Cargo; }
    int32_t GetCargoType() const { return m_iCargoType; }
    int32_t GetBaseType() const { return m_iBaseType; }
    void SetBaseType(int32_t type) { m_iBaseType = type; }
    void SetBaseMatch(const ObjectFilter& match) { m_pIsBaseMatch = match; }
    bool IsRoadBlocker() const { return m_bRoadBlocker; }
    void SetRoadBlocker(bool blocker) { m_bRoadBlocker = blocker; }
    bool HasAfterimages() const { return m_bAfterimages; }
    const std::vector<AfterimageRecord>& GetAfterimages() const { return m_vAfterimages; }
    bool IsBobbing() const { return m_bBobbing; }
    bool HasFemaleVoice() const { return m_bFemaleVoice; }
    void SetFemaleVoice(bool female) { m_bFemaleVoice = female; }
    float GetIdleTimer() const { return m_fIdleTimer; }
    // Shadow, after-images and picture, without the exclamation icon.
    void DrawFigure();
    // The icon held on rather than pulsing, as a carrier draws its person:
    // shown while the idle timer is at least 0.1.
    void DrawSteadyExclamation();
    const std::vector<WorkAction>& GetWorkActions() const { return m_vWorkActions; }
    // Null while no strike repeats.
    qim::cSound* GetWorkSound() const { return m_pWorkSound.get(); }
    float GetWorkSoundCountdown() const { return m_fSoundCountdown; }
    const std::map<int32_t, std::vector<StateAnimationEntry>>& GetStateAnimations() const { return m_StateAnimations; }

protected:
    // The level the unit stands in; null on another scene.
    cLevelWidget* GetLevelWidget() const { return m_pLevelWidget; }
    // One draw of the game's generator as a number in [0, 1).
    static float DrawChance();
    // 1.6 while the level's fast-units bonus runs, else 1.
    static float GetBonusFactor();
    // On the level of that name, in play.
    bool IsPlayingLevel(const char* name) const;
    // Walks the path one step; at its end the state after the walk.
    void WalkStep();
    // The step of the repeating work sound by the tick's work amount.
    void StepWorkSound(float amount);
    // The after-images age; one is added every second tick while on.
    void StepAfterimages();
    void StepBobbing();
    void DrawExclamation(float alpha);
    // The reactions of the state change that every unit shares.
    void LeaveState(int oldState, int newState);
    void EnterState(int oldState, int newState);
    void PlayJoy(int oldState, int newState);

    cLevelWidget* m_pLevelWidget;
    LevelJobHandle m_Job;
    cGameObject* m_pHome;
    curve<qim::vec2> m_Path;
    float m_fPathPosition;
    int32_t m_iRoadPoint;
    std::string m_sAnimationBase;
    int32_t m_iDirectionIndex;
    int32_t m_iDirectionCount;
    cSprite m_Shadow;
    float m_fWaitTimer;
    ResourceAmounts m_Cargo;
    int32_t m_iCargoType;
    std::vector<WorkAction> m_vWorkActions;
    std::unique_ptr<qim::cSound> m_pWorkSound;
    float m_fSoundCountdown;
    float m_fSoundPeriod;
    float m_fSoundFade;
    std::map<int32_t, std::vector<StateAnimationEntry>> m_StateAnimations;
    int32_t m_iBaseType;
    ObjectFilter m_pIsBaseMatch;
    bool m_bRoadBlocker;
    bool m_bAfterimages;
    int32_t m_iAfterimageTicks;
    std::vector<AfterimageRecord> m_vAfterimages;
    bool m_bBobbing;
    float m_fBobPhase;
    bool m_bFemaleVoice;
    cSprite m_Exclamation;
    float m_fIdleTimer;
};

// The unit's side of an object, or null.
cMan* AsMan(cObject* object);

// The points as a path whose key times are the distances walked; its length.
float SetPathPoints(curve<qim::vec2>& path, const PointList& points);
// The heading along the path at t with two keys or more, else the given
// one; as a unit vector (zero when not longer than 1.1920929e-7).
qim::vec2 PathHeading(const curve<qim::vec2>& path, float t, const qim::vec2& otherwise);
