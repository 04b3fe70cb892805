#pragma once

// Doubles for scene-screen tests: an object that records what its scene does
// to it, a scene that records its mode handlers, and an engine core on the
// fake host (for the log, the batch, the GUI and the cursor).

#include <gtest/gtest.h>

#include <lua.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/middle_services.h"
#include "engine/path.h"
#include "engine/render_batch.h"
#include "engine/script.h"
#include "engine/window.h"
#include "scene/level_widget.h"
#include "scene/object.h"
#include "scene/scene_widget.h"
#include "scene/weather_particles.h"
#include "tests/support/golden.h"
#include "tests/support/gui_fixture.h"

namespace qim_test {

typedef std::vector<std::string> SceneJournal;

// Writes "<what> <name>" into the journal for every call the scene makes;
// HitTest answers m_iHit, GetType m_iType, and the destructor counts itself.
class cProbe : public cObject {
public:
    cProbe(cBaseWidget* owner, const std::string& name, SceneJournal* journal = nullptr, int* deletions = nullptr)
        : cObject(owner),
          m_pJournal(journal),
          m_pDeletions(deletions) {
        m_sName = name;
    }
    ~cProbe() override {
        if (m_pDeletions)
            ++*m_pDeletions;
    }

    void Update() override {
        Note("update");
        ++m_iUpdates;
        // A copy: the hook may clear the scene, which deletes this object.
        const std::function<void()> hook = m_fnOnUpdate;
        if (hook)
            hook();
    }
    void UpdateFrame(float dt) override {
        ++m_iFrames;
        m_fLastDt = dt;
    }
    void Draw() override { Note("draw"); }
    void DrawOverlay() override { Note("overlay"); }
    int HitTest(const qim::vec2& point) const override {
        m_LastHitPoint = point;
        return m_iHit;
    }
    int OnMessage(int code, intptr_t) override {
        m_vMessages.push_back(code);
        return 0;
    }
    int GetType() const override { return m_iType; }
    qim::vec2 GetSortPoint() const override { return m_SortPoint; }

    int Count(int code) const {
        int n = 0;
        for (int m : m_vMessages)
            n += m == code ? 1 : 0;
        return n;
    }

    int m_iHit = 0;
    int m_iType = OBJECT_TYPE_OBJECT;
    int m_iUpdates = 0;
    int m_iFrames = 0;
    float m_fLastDt = 0.0f;
    qim::vec2 m_SortPoint = {0.0f, 0.0f};
    mutable qim::vec2 m_LastHitPoint = {0.0f, 0.0f};
    std::vector<int> m_vMessages;
    std::function<void()> m_fnOnUpdate;

private:
    void Note(const char* what) {
        if (m_pJournal)
            m_pJournal->push_back(std::string(what) + " " + m_sName);
    }

    SceneJournal* m_pJournal;
    int* m_pDeletions;
};

// One input a scene got: the handler ("loading", "play", "editor"), the code,
// and for 5500 and 5501 the mode pair.
struct sInput {
    std::string m_sHandler;
    int m_iCode;
    intptr_t m_iParam;
    int32_t m_iOld;
    int32_t m_iNew;
};

// A scene that journals its loading and editor handlers and its play-mode
// events, answers 5500 with m_iLeaveAnswer, runs m_fnOnPlayEvent before the
// base play handler, and records clicks.
class cRecordingScene : public cBaseWidget {
public:
    explicit cRecordingScene(const std::string& name = "scene", SceneJournal* journal = nullptr)
        : cBaseWidget(name),
          m_pJournal(journal) {}

    void RenderLoading(qim::cRenderBatch*) override { Note("render loading"); }
    void TickLoading() override { Note("tick loading"); }
    int OnLoadingEvent(int code, intptr_t param) override { return Record("loading", code, param); }
    void RenderEditor(qim::cRenderBatch*) override { Note("render editor"); }
    void TickEditor() override { Note("tick editor"); }
    int OnEditorEvent(int code, intptr_t param) override { return Record("editor", code, param); }
    int OnPlayEvent(int code, intptr_t param) override {
        const int answer = Record("play", code, param);
        if (answer != 0)
            return answer;
        if (m_fnOnPlayEvent)
            m_fnOnPlayEvent(code, param);
        return cBaseWidget::OnPlayEvent(code, param);
    }
    int OnObjectClick(cObject* object) override {
        m_vClicks.push_back(object);
        return 0;
    }

    // Play-mode events other than the engine's input codes, in delivery order.
    std::vector<int> SceneCodes(const std::string& handler = "play") const {
        std::vector<int> codes;
        for (const sInput& input : m_vInputs)
            if (input.m_sHandler == handler && input.m_iCode >= 5000)
                codes.push_back(input.m_iCode);
        return codes;
    }

    std::vector<sInput> m_vInputs;
    std::vector<cObject*> m_vClicks;
    int m_iLeaveAnswer = 0;
    std::function<void(int, intptr_t)> m_fnOnPlayEvent;

private:
    void Note(const char* what) {
        if (m_pJournal)
            m_pJournal->push_back(what);
    }
    int Record(const char* handler, int code, intptr_t param) {
        sInput input{handler, code, param, -1, -1};
        if (code == SCENE_EVENT_LEAVE_MODE || code == SCENE_EVENT_ENTER_MODE) {
            const int32_t* pair = reinterpret_cast<const int32_t*>(param);
            input.m_iOld = pair[0];
            input.m_iNew = pair[1];
        }
        m_vInputs.push_back(input);
        if (m_pJournal)
            m_pJournal->push_back(std::string(handler) + " " + std::to_string(code));
        return code == SCENE_EVENT_LEAVE_MODE ? m_iLeaveAnswer : 0;
    }

    SceneJournal* m_pJournal;
};

// The data set's window script data/gui/<file> run into the window as the
// application loads windows: the script, then its FillWindow with the
// window. Failures are reported to the test.
inline bool FillWindowFromData(qim::cWindow* window, const std::string& file) {
    const std::string script = qim_test::FixturesDir() + "/../../data/gui/" + file;
    if (qim::luafile(qim::cPath(script)) != 0) {
        ADD_FAILURE() << "cannot run " << script;
        return false;
    }
    lua_State* L = qim::GetScriptState();
    lua_getglobal(L, "FillWindow");
    lua_pushlightuserdata(L, window);
    if (lua_pcall(L, 1, 0, 0) != 0) {
        ADD_FAILURE() << file << ": " << lua_tostring(L, -1);
        lua_pop(L, 1);
        return false;
    }
    return true;
}

// The smallest rectangle around the batch's vertices first .. first + count.
inline qim::sRectF VertexBounds(const qim::cRenderBatch& batch, int first, int count) {
    float left = 1e30f, right = -1e30f, bottom = 1e30f, top = -1e30f;
    for (int i = first; i < first + count && i < batch.GetVertexCount(); ++i) {
        const qim::cVertex& v = batch.GetVertices()[i];
        left = std::min(left, v.x);
        right = std::max(right, v.x);
        bottom = std::min(bottom, v.y);
        top = std::max(top, v.y);
    }
    return qim::sRectF{left, bottom, right - left, top - bottom};
}

// A level scene without the game's rules: every task count 0, no night.
class cPlainLevel : public cLevelWidget {
public:
    explicit cPlainLevel(const std::string& name = "level") : cLevelWidget(name) {}
    int32_t GetTaskProgress(const LevelTask&) override { return 0; }
    bool IsSpecialRulesLevel() override { return false; }
    bool IsNightActive() override { return false; }
    bool IsObjectLit(cGameObject*) override { return false; }
};

// Services with a settable developer flag, installed for the test's length.
class cTestServices : public cMiddleServices {
public:
    cTestServices() { SetMiddleServices(this); }
    ~cTestServices() override { SetMiddleServices(nullptr); }
    int32_t GetDeveloperFlag() override { return m_iDeveloper; }
    const sPathPreview* GetPathPreview() override { return m_Preview.m_vPoints.empty() ? nullptr : &m_Preview; }

    int32_t m_iDeveloper = 0;
    sPathPreview m_Preview;
};

// Weather particles installed for the test's length.
class cTestWeather : public cWeatherParticles {
public:
    cTestWeather() { SetWeatherParticles(this); }
    ~cTestWeather() { SetWeatherParticles(nullptr); }
};

// The engine core of the window size, with the scene made after it and
// deleted before it.
template <class tScene>
class cSceneFixture : public ::testing::Test {
protected:
    explicit cSceneFixture(int width = 1366, int height = 768) : m_Core(false, width, height) {}
    void SetUp() override { m_pScene.reset(new tScene()); }
    void TearDown() override { m_pScene.reset(); }

    tScene& Scene() { return *m_pScene; }
    // In the client pixels of the window, y down.
    void SetCursor(int x, int y) { m_Core.Host().SetCursorClientPos(x, y); }
    // Every console line so far, without colour codes.
    bool Logged(const std::string& line) {
        const std::vector<std::string> fresh = m_Core.TakeLog();
        m_vLog.insert(m_vLog.end(), fresh.begin(), fresh.end());
        for (const std::string& l : m_vLog)
            if (l == line)
                return true;
        return false;
    }

    qim_test::cGuiCore m_Core;
    cTestServices m_Services;
    cTestWeather m_Weather;
    std::unique_ptr<tScene> m_pScene;
    std::vector<std::string> m_vLog;
};

} // namespace qim_test
