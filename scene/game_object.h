#pragma once

// The base of every level object the player acts on: buildings, barriers,
// items, bonuses, generators, animals and all units. It keeps the object's
// unit places (how many units it takes, how many are coming, how many have
// arrived), answers the level's questions about an order (can a unit be
// sent, at what price, for what yield, how long the work takes), shows a
// hint popup while the pointer rests on it, draws its work progress and the
// icons of the units on their way, and hit-tests against the sprite's bound
// polygon.

#include <cstdint>
#include <string>
#include <vector>

#include "scene/level_services.h"
#include "scene/object.h"
#include "scene/resource_amounts.h"

class cGameObject;
class cNode;
class cSprite;

// Answers of GetActionStatus.
enum ActionStatus : int32_t {
    ACTION_ALL_PLACES_TAKEN = -2,
    ACTION_POSSIBLE = 0,
    ACTION_NO_ROUTE = 1,
    ACTION_TOO_EXPENSIVE = 2,
    ACTION_NO_UNIT_FREE = 3,
    ACTION_REFUSED_IN_DARK = 4,
};

// Answers of Work.
enum WorkResult : int32_t {
    WORK_IDLE = 0, // also: just finished
    WORK_RUNNING = 1,
    WORK_STARTED = 2,
};

class cGameObject : public cObject {
public:
    explicit cGameObject(cBaseWidget* owner);
    // Hides the object's popup.
    ~cGameObject() override;

    // Clears the available flag once a unit is on its way; refreshes the
    // popup every 15 ticks.
    void Update() override;
    // The work progress bar and the icons of the units on their way.
    void DrawOverlay() override;
    // Also a line to each child.
    void DrawDebug() override;
    int OnMessage(int code, intptr_t param) override;
    int GetType() const override;
    bool IsKindOf(int type) const override;
    // 1 inside the bound polygon (neither scaled nor turned), else strictly
    // inside the frame rectangle.
    int HitTest(const qim::vec2& point) const override;
    bool IsAvailable() const override;

    // The reply to 5100: non-zero keeps the old state.
    virtual int OnStateChanged(int oldState, int newState);
    // The level's shake effect, 0..1.
    virtual void OnShakeProgress(float progress);
    // What an order on the object would meet (ActionStatus).
    virtual int GetActionStatus();
    virtual ResourceAmounts GetPrice();
    virtual ResourceAmounts GetProfit();
    virtual std::string GetHintText();
    // The ObjectTypeId of the unit that serves the object; 0 none.
    virtual int GetNeededUnitType();
    virtual std::string GetExtraText();
    // Runs the work timer (WorkResult); sends itself 5105 when it runs out.
    virtual int Work(float dt);
    virtual float GetWorkProgress();
    virtual void SetWorkTime(float seconds);
    virtual qim::sRectF GetBounds(int unused);
    // Half the frame width without children, else 0.
    virtual float GetRadius();
    // The rectangle w by w / 2.5 on the position, grown by 0.3 w each side.
    virtual qim::sRectF GetClickRect();
    virtual std::vector<int32_t> GetRoadNodes();
    virtual int GetChildCount();
    virtual cNode* GetChild(int i);
    // The child nearest to the point (the first of equals), else the
    // position. The unit is the one that comes to or leaves from the entry
    // (null when none is known); buildings that dock units by name or take
    // some units at a door of their own choose by it.
    virtual qim::vec2 GetEntryPoint(const qim::vec2& from, const cObject* unit = nullptr);
    virtual bool IsUnit();
    // Sets "<name prefix>i" from the sprites "<sprite prefix>i", i < n.
    virtual void AddNumberedAnimations(const std::string& namePrefix, const std::string& spritePrefix, int n);

    // For the level: reachability cache, road points, popup, unit places.
    int GetReachability() const { return m_iReachability; }
    bool IsReachabilityStale() const { return m_bReachabilityStale; }
    void InvalidateReachability() { m_bReachabilityStale = true; }
    std::vector<int32_t>& GetRoadPointList() { return m_vRoadPoints; }
    HintPopupHandle GetHintPopup() const { return m_hHintPopup; }
    void SetHintPopup(HintPopupHandle popup) { m_hHintPopup = popup; }
    int GetHintTimer() const { return m_iHintTimer; }
    void SetHintTimer(int ticks) { m_iHintTimer = ticks; }
    bool IsWorking() const { return m_bWorking; }
    int GetCapacity() const { return m_iCapacity; }
    void SetCapacity(int capacity) { m_iCapacity = capacity; }
    int GetArrived() const { return m_iArrived; }
    int GetOnTheWay() const { return m_iOnTheWay; }
    void SetOnTheWay(int32_t count) { m_iOnTheWay = count; }
    // Cleared while a unit is on its way; a tutorial may offer the object again.
    void SetAvailable(bool available) { m_bAvailable = available; }
    float GetWorkTime() const { return m_fWorkTime; }
    float GetWorkTimeLeft() const { return m_fWorkTimeLeft; }
    const qim::vec2& GetProgressBarOffset() const { return m_ProgressBarOffset; }
    void SetProgressBarOffset(const qim::vec2& offset) { m_ProgressBarOffset = offset; }
    const qim::vec2& GetUnitIconOffset() const { return m_UnitIconOffset; }
    void SetUnitIconOffset(const qim::vec2& offset) { m_UnitIconOffset = offset; }

    // The owner's level services (the default without an owner); never null.
    cLevelServices* GetLevel() const { return m_pLevel; }

    // Ticks between two refreshes of a shown popup.
    static constexpr int kHintRefreshTicks = 15;

protected:
    cLevelServices* m_pLevel;
    int32_t m_iReachability;
    std::vector<int32_t> m_vRoadPoints;
    bool m_bReachabilityStale;
    bool m_bWorking;
    int32_t m_iCapacity;
    int32_t m_iArrived;
    int32_t m_iOnTheWay;
    bool m_bAvailable;
    float m_fWorkTimeLeft;
    float m_fWorkTime;
    HintPopupHandle m_hHintPopup;
    int32_t m_iHintTimer;
    qim::vec2 m_ProgressBarOffset;
    qim::vec2 m_UnitIconOffset;
};
