#pragma once

// Units on a plain level in play: an engine core whose sounds go to the
// silent output on the test clock, a road built in code, homes and job
// objects of chosen types, the shared generator on a fixed seed, the
// player's bought upgrades, the level's bonus, and an application object
// that records achievements. Sprites are made in code with known frame
// counts.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/middle.h"
#include "app/middle_services.h"
#include "app/random.h"
#include "objects/buildings/unit_home.h"
#include "objects/item_side.h"
#include "objects/level_rules.h"
#include "objects/units/man.h"
#include "platform/audio/audio_null.h"
#include "scene/game_object.h"
#include "scene/level_widget.h"
#include "scene/road.h"
#include "tests/support/object_fixture.h"
#include "tests/support/scene_fixture.h"

namespace units_test {

// The generator on a seed of the test's choosing, and the player's data as
// key -> text.
class cUnitServices : public cMiddleServices {
public:
    cUnitServices() { SetMiddleServices(this); }
    ~cUnitServices() override { SetMiddleServices(nullptr); }

    int32_t Random(int32_t lo, int32_t hi) override {
        ++m_iDraws;
        return m_Generator.Random(lo, hi);
    }
    sProfileReading ReadProfileValue(const std::vector<std::string>& keys) override {
        sProfileReading reading;
        auto it = keys.size() == 1 ? m_Profile.find(keys[0]) : m_Profile.end();
        if (it != m_Profile.end()) {
            reading.m_bPresent = true;
            reading.m_sText = it->second;
        }
        return reading;
    }

    cRandomGenerator m_Generator;
    int m_iDraws = 0;
    std::map<std::string, std::string> m_Profile;
};

// The level's bonuses by kind, its building rules and the counters the
// objects keep on it.
class cTestRules : public cLevelRules {
public:
    cTestRules() { SetLevelRules(this); }
    ~cTestRules() override { SetLevelRules(nullptr); }
    bool IsBonusActive(int32_t kind) override { return m_Active.count(kind) != 0; }
    void AddBarriersLeft(int32_t delta) override { m_iBarriersLeft += delta; }
    int32_t GetBuildMaxUp() override { return m_iBuildMaxUp; }
    bool IsBuildDestroyEnabled() override { return m_bDestroyEnabled; }
    void OnBuildingRaised() override { ++m_iRaised; }
    void RespawnItem(cGameObject* item) override {
        m_vRespawned.push_back(item);
        cLevelRules::RespawnItem(item);
    }
    cGameObject* GetBuildMenuTarget() override { return m_pMenuTarget; }
    void SetRadarRepaired() override { m_bRadarRepaired = true; }
    void StartBonus(int32_t kind, cGameObject* pickup) override {
        m_vStartedBonuses.push_back(std::make_pair(kind, pickup));
    }
    void SetFailText(const std::string& key) override { m_vFailTexts.push_back(key); }
    void ClearBonfireKeptBurning() override { m_bBonfireKeptBurning = false; }
    // Each spot as (radius, on).
    int AddLightSpot(float radius, const std::string&, const qim::vec2&, int32_t) override {
        m_vLightSpots.push_back(std::make_pair(radius, false));
        return static_cast<int>(m_vLightSpots.size()) - 1;
    }
    void SetLightSpotEnabled(int index, bool enabled) override {
        m_vLightSpots.at(static_cast<size_t>(index)).second = enabled;
    }
    void OnPlaneLanded() override { ++m_iPlanesLanded; }
    bool IsRadarRepaired() override { return m_bRadarRepaired; }
    bool IsTutorialTextShown() override { return m_bTutorialTextShown; }

    std::map<int32_t, bool> m_Active;
    int32_t m_iBarriersLeft = 0;
    int32_t m_iBuildMaxUp = 2;
    bool m_bDestroyEnabled = false;
    int m_iRaised = 0;
    std::vector<cGameObject*> m_vRespawned;
    cGameObject* m_pMenuTarget = nullptr;
    bool m_bRadarRepaired = false;
    std::vector<std::pair<int32_t, cGameObject*>> m_vStartedBonuses;
    std::vector<std::string> m_vFailTexts;
    bool m_bBonfireKeptBurning = true;
    std::vector<std::pair<float, bool>> m_vLightSpots;
    int m_iPlanesLanded = 0;
    bool m_bTutorialTextShown = false;
};

// An item lying on the level: present or collected, and the barrier a
// dynamite item belongs to.
class cTestItem : public cGameObject, public cItemSide {
public:
    explicit cTestItem(cBaseWidget* owner) : cGameObject(owner) {}
    int GetType() const override { return OBJECT_TYPE_ITEM; }
    bool IsKindOf(int type) const override { return type == OBJECT_TYPE_ITEM || cGameObject::IsKindOf(type); }
    bool IsPresent() override { return m_bPresent; }
    void SetPresent(bool present) override { m_bPresent = present; }
    cGameObject* GetTargetBarrier() override { return m_pTarget; }

    bool m_bPresent = true;
    cGameObject* m_pTarget = nullptr;
};

// The application object as far as units reach it: unlocks, recorded.
class cAchievementsMiddle : public cMiddle {
public:
    int Init() override { return 0; }
    int GetLevelCount() override { return 70; }
    void UnlockAchievement(const std::string& id) override { m_vUnlocked.push_back(id); }
    void PopupAchieveMessage(const std::string& text) override { m_vPopups.push_back(text); }

    std::vector<std::string> m_vUnlocked;
    std::vector<std::string> m_vPopups;
};

// A building that houses units, of any type.
class cTestHome : public cGameObject, public cUnitHome {
public:
    cTestHome(cBaseWidget* owner, int type) : cGameObject(owner), m_iType(type) {}
    int GetType() const override { return m_iType; }
    bool IsKindOf(int type) const override { return type == m_iType || cGameObject::IsKindOf(type); }
    bool IsBurning() override { return m_bBurning; }
    bool IsRobbed() override { return m_bRobbed; }
    bool IsBuilt() override { return m_bBuilt; }
    int32_t GetUnitCount() override { return m_iUnits; }
    void SetUnitCount(int32_t count) override { m_iUnits = count; }
    // Work left: a unit cannot live there meanwhile.
    void StartWork(float seconds) {
        SetWorkTime(seconds);
        Work(0.0f);
    }

    int m_iType;
    bool m_bBurning = false;
    bool m_bRobbed = false;
    bool m_bBuilt = true;
    int32_t m_iUnits = 0;
};

// What a unit works on: a type, a kind, a work time and a yield.
class cTestTarget : public cGameObject {
public:
    cTestTarget(cBaseWidget* owner, int type) : cGameObject(owner), m_iType(type) {}
    int GetType() const override { return m_iType; }
    bool IsKindOf(int type) const override { return type == m_iType || cGameObject::IsKindOf(type); }
    ResourceAmounts GetProfit() override { return m_Profit; }
    int OnMessage(int code, intptr_t param) override {
        m_vMessages.push_back(code);
        return cGameObject::OnMessage(code, param);
    }
    int Count(int code) const {
        int n = 0;
        for (int c : m_vMessages)
            n += c == code ? 1 : 0;
        return n;
    }

    int m_iType;
    ResourceAmounts m_Profit;
    std::vector<int> m_vMessages;
};

// A unit whose home is a worker base, with the worker's directional walk
// and carry sets of the test sprites.
class cTestMan : public cMan {
public:
    explicit cTestMan(cBaseWidget* owner) : cMan(owner) { m_iBaseType = OBJECT_TYPE_WORKER_BASE; }
    void SetKind(const std::string& kind) override {
        cMan::SetKind(kind);
        AddNumberedAnimations("run", "worker_run", 8);
        AddNumberedAnimations("bag", "worker_bag", 8);
        AddAnimation("happy", "worker_wait1");
    }
    using cMan::GetLevelWidget;
    using cMan::StepWorkSound;
};

// A plain level that records posted events and floating texts, cancels jobs
// as the game does (a waiting job; a walking unit's job, the unit sent home)
// and can be put in play without running the mode change.
class cUnitLevel : public qim_test::cPlainLevel {
public:
    void PostEvent(int32_t code, intptr_t param) override {
        m_vPosted.push_back(std::make_pair(code, param));
        cPlainLevel::PostEvent(code, param);
    }
    void AddFloatingText(const std::string& text, const qim::vec2& point) override {
        m_vTexts.push_back(std::make_pair(text, point));
    }
    // What came in as income, in order.
    void AddResources(const ResourceAmounts& gained) override {
        m_vIncome.push_back(gained);
        cPlainLevel::AddResources(gained);
    }
    bool IsJobCancelled(const LevelJob& job) override {
        if (!job.m_pUnit)
            return true;
        cMan* unit = AsMan(job.m_pUnit);
        if (unit && unit->GetState() == UNIT_GOING_OUT) {
            unit->GoHome();
            return true;
        }
        return false;
    }
    // What the level would answer about the units that could come.
    int GetUnitAvailability(cGameObject*) override { return m_iAvailability; }
    bool IsNightActive() override { return m_bNight; }
    void EnterPlay() { m_iMode = WIDGET_MODE_PLAY; }
    void LeavePlay() { m_iMode = WIDGET_MODE_NONE; }
    void EnterEditor() { m_iMode = WIDGET_MODE_EDITOR; }
    void SetName(const std::string& name) { m_sLevelName = name; }
    // The events posted with that code, by parameter.
    std::vector<intptr_t> Posted(int32_t code) const {
        std::vector<intptr_t> params;
        for (const auto& event : m_vPosted)
            if (event.first == code)
                params.push_back(event.second);
        return params;
    }

    std::vector<std::pair<int32_t, intptr_t>> m_vPosted;
    std::vector<std::pair<std::string, qim::vec2>> m_vTexts;
    std::vector<ResourceAmounts> m_vIncome;
    int m_iAvailability = 1;
    bool m_bNight = false;
};

// The silent output on the test clock for the engine core made after it.
struct cQuietAudio {
    plat::cScopedNullAudio m_Audio;
};

class cUnitFixture : private cQuietAudio, public qim_test::cObjectFixture {
protected:
    // Software: a headless software device of the size draws the frames.
    explicit cUnitFixture(bool software = false, int width = 1366, int height = 768)
        : qim_test::cObjectFixture(software, width, height) {
        m_Services.m_Generator.SetSeed(12345);
        m_pLevel.reset(new cUnitLevel());
        m_pLevel->EnterPlay();
    }
    ~cUnitFixture() override { m_pLevel.reset(); }

    cUnitLevel& Level() { return *m_pLevel; }

    // The worker's test sprites: the walk and carry sets in 8 directions of
    // 4 frames, waiting variants of 6 frames, the shadow and the icon.
    void MakeUnitSprites();
    // A road through the points, its graph built.
    cRoad& MakeRoad(const std::vector<qim::vec2>& points);
    // n points along y = y0 every 40 units from x0.
    static std::vector<qim::vec2> Line(int n, float x0 = 0.0f, float y0 = 0.0f);

    template <class T, class... Args>
    T* Make(const qim::vec2& at, Args... args) {
        T* object = new T(m_pLevel.get(), args...);
        m_pLevel->AddObject(object, 0);
        object->SetPosition(at);
        return object;
    }
    cTestHome* MakeHome(const qim::vec2& at, int type = OBJECT_TYPE_WORKER_BASE) { return Make<cTestHome>(at, type); }
    cTestTarget* MakeTarget(const qim::vec2& at, int type, const std::string& kind = "", float work = 4.0f) {
        cTestTarget* target = Make<cTestTarget>(at, type);
        target->SetKind(kind);
        target->SetWorkTime(work);
        return target;
    }
    // A unit at home in the home (its unit count raised).
    cTestMan* MakeUnitAtHome(cTestHome* home, const std::string& kind = "worker");
    // Attaches every game object to the road, as the level's preparation does.
    void Prepare() { Level().PrepareLevel(); }
    // Queues a job on the target and sends the unit along the road to it.
    LevelJobHandle Order(cMan* unit, cGameObject* target);

    // One fixed step of the level in play.
    void Tick() { Level().TickPlay(); }
    // Steps until the unit's state differs from the one it had (at most
    // limit steps); the steps taken, or -1.
    int TicksUntilStateChanges(cMan* unit, int limit = 2000);
    // A sound of the name: the fixture tone, loaded as a buffer.
    void LoadSound(const std::string& name);
    // The frame against tests/fixtures/objects/<name>.png (written anew
    // with FAIRHAVEN_REGEN_GOLDENS=1).
    void ExpectObjectsGolden(const std::string& name, const std::vector<uint8_t>& got);

    // Made before the services: the application object installs itself as
    // the services when it is made, and the test's services must win.
    cAchievementsMiddle m_Middle;
    cUnitServices m_Services;
    cTestRules m_Rules;
    std::unique_ptr<cUnitLevel> m_pLevel;
};

} // namespace units_test
