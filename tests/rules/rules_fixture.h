#pragma once

// The level screen on a headless engine core: the application object with
// its level buffers, services that record the windows opened and draw from
// a seeded generator, and simple stand-ins for a worker, its home and what
// it works on, which walk, house and take work as the game's classes do, in
// the simplest way and without pictures, for the rules that need no more.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/garden.h"
#include "app/middle.h"
#include "app/middle_services.h"
#include "app/random.h"
#include "objects/buildings/unit_home.h"
#include "objects/units/man.h"
#include "platform/audio/audio_null.h"
#include "rules/magic_widget.h"
#include "scene/game_object.h"
#include "tests/support/object_fixture.h"

namespace rules_test {

// The game's application object as far as the level screen reaches it: 70
// level buffers and the current level chosen by the test.
class cRulesMiddle : public cGarden {
public:
    cRulesMiddle() { CreateLevelBuffers(); }
    int Init() override { return 0; }
    int GetLevelCount() override { return 70; }
    int GetCurLevelIndex() override { return m_iCurrent; }
    void SetCurLevel(int index) override { m_iCurrent = index; }
    void UnlockAchievement(const std::string& id) override { m_vUnlocked.push_back(id); }

    int m_iCurrent = 0;
    std::vector<std::string> m_vUnlocked;
};

// A seeded generator, a settable developer flag, the windows asked for.
class cRulesServices : public cMiddleServices {
public:
    cRulesServices() { SetMiddleServices(this); }
    ~cRulesServices() override { SetMiddleServices(nullptr); }
    int32_t Random(int32_t lo, int32_t hi) override {
        ++m_iDraws;
        return m_Generator.Random(lo, hi);
    }
    int32_t GetDeveloperFlag() override { return m_iDeveloper; }
    int32_t ShowWindow(const std::string& name, int32_t mode) override {
        m_vWindows.push_back(name);
        return cMiddleServices::ShowWindow(name, mode);
    }

    cRandomGenerator m_Generator{12345};
    int m_iDraws = 0;
    int32_t m_iDeveloper = 0;
    std::vector<std::string> m_vWindows;
};

// A rectangle of the size about the position, for the homes' overlap test.
qim::sRectF RectAbout(const qim::vec2& at, float width, float height);

// A building that houses units (the worker base by default).
class cStandInHome : public cGameObject, public cUnitHome {
public:
    explicit cStandInHome(cBaseWidget* owner, int type = OBJECT_TYPE_WORKER_BASE) : cGameObject(owner), m_iType(type) {}
    int GetType() const override { return m_iType; }
    bool IsKindOf(int type) const override { return type == m_iType || cGameObject::IsKindOf(type); }
    qim::sRectF GetRect(int) const override { return RectAbout(GetPosition(), 80.0f, 60.0f); }
    int32_t GetUnitCount() override { return m_iUnits; }
    void SetUnitCount(int32_t count) override { m_iUnits = count; }

    int m_iType;
    int32_t m_iUnits = 0;
};

// A unit of a type living in a home type: the worker by default, with the
// worker's looks of the units atlas when they are loaded.
class cStandInUnit : public cMan {
public:
    explicit cStandInUnit(cBaseWidget* owner, int type = OBJECT_TYPE_WORKER, int home = OBJECT_TYPE_WORKER_BASE)
        : cMan(owner),
          m_iType(type) {
        m_iBaseType = home;
    }
    int GetType() const override { return m_iType; }
    bool IsKindOf(int type) const override { return type == m_iType || cMan::IsKindOf(type); }
    void SetKind(const std::string& kind) override;
    qim::sRectF GetRect(int) const override { return RectAbout(GetPosition(), 24.0f, 40.0f); }

    int m_iType;
};

// What a unit is ordered to: a type, a price, a work time, the unit kind it
// needs and, when set, the status it answers instead of its own.
class cStandInTarget : public cGameObject {
public:
    explicit cStandInTarget(cBaseWidget* owner, int type = OBJECT_TYPE_BARRIER) : cGameObject(owner), m_iType(type) {
        SetWorkTime(4.0f);
    }
    int GetType() const override { return m_iType; }
    bool IsKindOf(int type) const override { return type == m_iType || cGameObject::IsKindOf(type); }
    qim::sRectF GetRect(int) const override { return RectAbout(GetPosition(), 60.0f, 40.0f); }
    int HitTest(const qim::vec2& point) const override;
    int GetNeededUnitType() override { return m_iNeed; }
    ResourceAmounts GetPrice() override { return m_Price; }
    int GetActionStatus() override { return m_bStatusSet ? m_iStatus : cGameObject::GetActionStatus(); }
    std::string GetHintText() override { return m_sHint; }
    int OnMessage(int code, intptr_t param) override {
        m_vMessages.push_back(code);
        return cGameObject::OnMessage(code, param);
    }
    int Count(int code) const;
    void AnswerStatus(int status) {
        m_bStatusSet = true;
        m_iStatus = status;
    }

    int m_iType;
    int m_iNeed = OBJECT_TYPE_WORKER;
    ResourceAmounts m_Price;
    bool m_bStatusSet = false;
    int m_iStatus = 0;
    std::string m_sHint;
    std::vector<int> m_vMessages;
};

// The level screen with a few of its insides open to the tests.
class cTestLevelScreen : public cMagicWidget {
public:
    using cMagicWidget::PreviewBlockedPath;
    void SetLevelIndex(int index) { SetLevelBufferIndex(index); }
    void EnterPlay() { m_iMode = WIDGET_MODE_PLAY; }
    // The clock as a level end finds it.
    void SetClock(float elapsed, float limit) {
        m_Clock.m_fElapsed = elapsed;
        m_Clock.m_fTimeLimit = limit;
    }
    void SetCounters(int32_t people, int32_t built) {
        m_Counters.m_iPeopleAtRisk = people;
        m_Counters.m_iBuiltCount = built;
    }
    // Every hint a click showed, in order.
    void ShowObjectHint(cGameObject* object, const std::string& text, float seconds) override {
        m_vHints.push_back(std::make_pair(object, text));
        cMagicWidget::ShowObjectHint(object, text, seconds);
    }
    std::vector<std::pair<cGameObject*, std::string>> m_vHints;
    // Nothing in a level arms the lightning; the tests do.
    void ArmLightning(float seconds) { m_Night.m_fNextStrike = seconds; }
    ObjectList& MeteorNodes() { return m_Meteors.m_vMeteorNodes; }
};

// Money first, then the other kinds: a price or a stock.
ResourceAmounts Money(int32_t money, int32_t wood = 0);

struct cQuietAudio {
    plat::cScopedNullAudio m_Audio;
};

class cRulesFixture : private cQuietAudio, public qim_test::cObjectFixture {
protected:
    explicit cRulesFixture(bool software = false, int width = 1366, int height = 768);
    ~cRulesFixture() override;

    cTestLevelScreen& Level() { return *m_pLevel; }

    // A file under {StaticPath}.
    void WriteStatic(const std::string& relative, const std::string& text);
    // A level file of that name with no objects in buffer index, loaded
    // (its set-up runs).
    void LoadEmptyLevel(const std::string& name, int index = 0);
    // The level described in the level tool's text form, loaded and
    // prepared; false with a failure.
    bool LoadLevelText(const std::string& text, int index = 0);
    // data/levels/<file> of the data set in buffer index, and its level
    // script copied to {StaticPath}/level/.
    bool PutDataLevel(const std::string& file, const std::string& script, int index);

    // A road of n points 40 units apart along y from x0, its graph built.
    cRoad& MakeRoad(int n, float x0 = 0.0f, float y = 0.0f);
    template <class T, class... Args>
    T* Make(const qim::vec2& at, Args... args) {
        T* object = new T(m_pLevel.get(), args...);
        m_pLevel->AddObject(object, 0);
        object->SetPosition(at);
        return object;
    }
    cStandInUnit* MakeWorker(const qim::vec2& at);

    void Tick() { Level().TickPlay(); }
    // Steps until the unit's state is the one asked (at most limit steps);
    // the steps taken, or -1.
    int TicksUntilState(cMan* unit, int state, int limit = 3000);

    cRulesServices m_Services;
    cRulesMiddle m_Middle;
    std::unique_ptr<cTestLevelScreen> m_pLevel;
};

} // namespace rules_test
