#pragma once

// The train that runs again and again along a straight track across the
// level, and the railway station the player builds on it. The train brakes
// for closed barriers on its track and waits until they open, stops at
// built stations, and leaves the level at the far edge to come back after
// its data's seconds. At a station it waits a moment, unloads goods that
// fly to the station's items, or, on the two evacuation levels, takes up to
// ten people of the crowd aboard per visit.

#include <memory>
#include <string>
#include <vector>

#include "objects/buildings/build.h"
#include "objects/vehicles/flying_cargo.h"
#include "scene/typed_object.h"

class cTerminal;

enum TrainState : int32_t {
    TRAIN_OUTSIDE = 0,
    TRAIN_RUNNING = 1,
    TRAIN_AT_BARRIER = 2,
    TRAIN_AT_STATION = 3,
};

class cTrain : public tTyped<OBJECT_TYPE_TRAIN, cObject> {
public:
    // The direction of the track (down and to the right).
    static const qim::vec2 kDirection;
    // Units per second at full speed.
    static constexpr float kSpeed = 70.0f;
    static constexpr int kWagonKinds = 5;

    // Waiting outside (state 0, set without a message).
    explicit cTrain(cBaseWidget* owner);
    ~cTrain() override;

    void Update() override;
    // Every wagon, the last first.
    void Draw() override;
    // The picture and the track.
    void DrawEditor() override;
    int OnMessage(int code, intptr_t param) override;
    // The wagons from the tag's letters l, g, f, w and p.
    void SetKind(const std::string& kind) override;

    // The track across the level through the position, with the barriers
    // and stations on it.
    virtual void SetupTrack();
    // Minus the spacings of the first count wagons.
    virtual qim::vec2 GetWagonOffset(int count) const;
    // Reset: back to the track start at full speed; else from a standstill.
    virtual void Restart(bool reset);

    float GetSpeedFactor() const { return m_fSpeed; }
    const qim::vec2& GetTrackStart() const { return m_TrackStart; }
    const qim::vec2& GetTrackEnd() const { return m_TrackEnd; }
    float GetRestartTimer() const { return m_fRestartTimer; }
    const std::vector<int32_t>& GetWagons() const { return m_vWagons; }
    const std::vector<qim::vec2>& GetBounces() const { return m_vBounces; }
    const std::vector<cGameObject*>& GetObstacles() const { return m_vObstacles; }
    cGameObject* GetBlocker() const { return m_pBlocker; }
    const std::vector<cTerminal*>& GetStations() const { return m_vStations; }
    cTerminal* GetLastStation() const { return m_pLastStation; }

private:
    void Run();
    // The station the train is near, or null.
    cTerminal* FindNearStation() const;
    // The first closed obstacle in reach, or null.
    cGameObject* FindNearObstacle() const;
    // The drawn rectangle of the wagon.
    qim::sRectF GetWagonRect(int index) const;

    float m_fSpeed;
    qim::vec2 m_TrackStart;
    qim::vec2 m_TrackEnd;
    float m_fRestartTimer;
    std::vector<int32_t> m_vWagons;
    qim::vec2 m_aSpacing[kWagonKinds];
    float m_fBouncePhase;
    std::vector<qim::vec2> m_vBounces;
    std::vector<cGameObject*> m_vObstacles; // not owned
    cGameObject* m_pBlocker;                // not owned
    std::vector<cTerminal*> m_vStations;    // not owned
    cTerminal* m_pLastStation;              // not owned
    bool m_bStopSound;
};

class cTerminal : public tTyped<OBJECT_TYPE_TERMINAL, cBuild> {
public:
    // Seconds a train stops at a built station without goods.
    static constexpr float kWaitSeconds = 2.0f;
    // People taken aboard per visit.
    static constexpr int kBoardingPlaces = 10;

    explicit cTerminal(cBaseWidget* owner);
    ~cTerminal() override;

    // The flying goods, then the building.
    void Draw() override;
    // The income tick passes a station by.
    int OnMessage(int code, intptr_t param) override;
    void SetKind(const std::string& kind) override;
    int HitTest(const qim::vec2& point) const override;
    int GetActionStatus() override;
    std::string GetHintText() override;
    // A ruin costs 50 wood and 8 s to build; built, trains wait 2 s.
    void ApplyLevel() override;

    virtual void ResetBoarding();
    // 1 while the train must wait, 0 when it may go.
    virtual int UpdateBoarding(float dt);

    float GetBoardingTimer() const { return m_fBoardingTimer; }
    float GetWaitTime() const { return m_fWaitTime; }
    const FlyingCargoList* GetFlyingGoods() const { return m_pGoods.get(); }

private:
    bool IsBoardingLevel() const;
    int UnloadGoods(float dt);
    int BoardCrowd();

    float m_fBoardingTimer;
    float m_fWaitTime;
    std::unique_ptr<FlyingCargoList> m_pGoods;
};

// The level's first train, or null.
cTrain* FindFirstTrain(const cBaseWidget* level);

// The segment meets the rectangle: it crosses one of its edges.
bool SegmentIntersectsRect(const qim::vec2& a, const qim::vec2& b, const qim::sRectF& rect);
