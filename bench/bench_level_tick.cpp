// The fixed step of a busy level: the level screen with 500 of the game's
// own objects (a worker base, 50 workers, 50 ruined houses they are sent to
// build, 40 built houses paying their income, 358 trees beside the road) on
// a 100-point road, its clock running, its tasks counted at every event.
// The same level is stepped in play and paused (the engine's pause counter
// up, as a window that pauses the game leaves it), in the same run. The
// sprites are the data set's, so that the objects have their real sizes.
// The step's budget is 1/30 s; the closing line gives the share of it.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/script_sprite_functions.h"
#include "app/sprite_lookup.h"
#include "bench/bench_report.h"
#include "engine/game.h"
#include "engine/path.h"
#include "engine/script.h"
#include "objects/level_objects.h"
#include "objects/units/man.h"
#include "platform/audio/audio_null.h"
#include "platform/host/fake/fake_host.h"
#include "platform/host/host.h"
#include "rules/magic_widget.h"
#include "scene/road.h"

namespace {

using qim::vec2;

const int kWorkers = 50;
const int kRuins = 50;
const int kBuilt = 40;
const int kObjects = 500;
const int kRoadPoints = 100;
// Fifteen seconds: one income, every worker still on its way or at work.
const int kTicks = 450;
const float kStep = 1.0f / 30.0f;
const double kBudgetMs = 1000.0 / 30.0;

// The engine core on the fake host in a folder of its own, the data set's
// atlases loaded, the level screen focused.
struct sWorld {
    sWorld() {
        char folder[] = "/tmp/fh-bench-XXXXXX";
        if (mkdtemp(folder))
            m_sFolder = folder;
        qim::SetPathMacro(qim::PathMacro::StaticPath, FAIRHAVEN_BUILT_DATA);
        qim::SetPathMacro(qim::PathMacro::AppPath, m_sFolder + "/app");
        plat::SetHostBackend(&m_Host);
        m_pGame.reset(new qim::cGame());
        m_pGame->Resize(1366, 768);
        qim::CreateScript();
        RegisterSpriteScriptFunctions(qim::GetScriptState());
        for (const char* atlas : {"units", "buildings", "barriers"})
            if (LoadTexture(qim::cPath(std::string("{StaticPath}/texture/atlas/") + atlas), false) != 0)
                m_bSpritesMissing = true;
        m_pLevel = new cMagicWidget(); // the engine core owns it
        // Without the application object nothing is loaded: the level is
        // built here.
        m_pGame->SetFocus("level");
    }
    ~sWorld() {
        m_pGame.reset();
        qim::DestroyScript();
        plat::SetHostBackend(nullptr);
        if (!m_sFolder.empty())
            std::system(("rm -rf '" + m_sFolder + "'").c_str());
    }

    template <class T = cGameObject>
    T* Make(int type, int layer, const vec2& at, const std::string& kind, const std::string& tag = "") {
        cObject* object = CreateLevelObject(type, m_pLevel);
        m_pLevel->AddObject(object, 0);
        m_pLevel->SetObjectLayer(object, layer);
        object->SetPosition(at);
        object->SetTag(tag);
        object->SetKind(kind);
        return static_cast<T*>(object);
    }

    // The level afresh, every worker sent to a ruin near the road's end.
    void Build() {
        cMagicWidget& level = *m_pLevel;
        level.ClearLevel();
        level.SetLevelSize(40.0f * kRoadPoints, 768.0f);
        cRoad* road = static_cast<cRoad*>(level.CreateObject(OBJECT_TYPE_ROAD, 0));
        for (int i = 0; i < kRoadPoints; ++i)
            road->AddPoint(vec2{40.0f * static_cast<float>(i), 300.0f});
        Make(OBJECT_TYPE_WORKER_BASE, 5, vec2{40.0f, 330.0f}, "");
        for (int i = 0; i < kWorkers; ++i)
            Make(OBJECT_TYPE_WORKER, 6, vec2{30.0f + static_cast<float>(i % 5) * 5.0f, 320.0f}, "");
        std::vector<cGameObject*> ruins;
        for (int i = 0; i < kRuins; ++i)
            ruins.push_back(Make(OBJECT_TYPE_BUILD, 5, vec2{2900.0f + 20.0f * static_cast<float>(i), 430.0f}, "house"));
        for (int i = 0; i < kBuilt; ++i)
            Make(OBJECT_TYPE_BUILD, 5, vec2{200.0f + 45.0f * static_cast<float>(i), 430.0f}, "house", "0");
        const int trees = kObjects - 2 - kWorkers - kRuins - kBuilt;
        for (int i = 0; i < trees; ++i)
            Make(OBJECT_TYPE_BARRIER, 5,
                 vec2{11.0f * static_cast<float>(i), 600.0f + static_cast<float>(i % 3) * 40.0f}, "tree00");
        level.PrepareLevel();
        level.AddTask(OBJECT_TYPE_BUILD, "house", kRuins + kBuilt, "TaskHouse", 0);
        level.AddTask(TASK_EXIT_REACHED, "", 1, "TaskFreeWay", 0);
        ResourceAmounts stock;
        stock.Set(RESOURCE_WOOD, 100000);
        level.SetResources(stock);
        level.SetMode(WIDGET_MODE_PLAY);
        for (cGameObject* ruin : ruins)
            level.OnObjectClick(ruin);
        m_pGame->m_iPauseCounter = 0;
    }

    int Working() const {
        int working = 0;
        for (cObject* worker : m_pLevel->FindObjectsByType(OBJECT_TYPE_WORKER, -1))
            working += worker->GetState() == UNIT_GOING_OUT || worker->GetState() == UNIT_WORKING ? 1 : 0;
        return working;
    }

    plat::cScopedNullAudio m_Audio;
    plat::fake::cFakeHost m_Host;
    std::string m_sFolder;
    std::unique_ptr<qim::cGame> m_pGame;
    cMagicWidget* m_pLevel = nullptr;
    bool m_bSpritesMissing = false;
};

sWorld& World() {
    static sWorld s_World;
    return s_World;
}

int g_iWorkingAtStart = 0;
int g_iWorkingAtEnd = 0;
int g_iIncomeSeen = 0;

void BM_PlayStep(benchmark::State& state) {
    World().Build();
    // The orders are dispatched at the first step.
    World().m_pGame->Update(kStep);
    g_iWorkingAtStart = World().Working();
    const int before = World().m_pLevel->GetResources().Get(RESOURCE_MONEY);
    for (auto _ : state)
        World().m_pGame->Update(kStep);
    g_iWorkingAtEnd = World().Working();
    g_iIncomeSeen = World().m_pLevel->GetResources().Get(RESOURCE_MONEY) - before;
}

void BM_PausedStep(benchmark::State& state) {
    World().Build();
    World().m_pGame->Update(kStep);
    World().m_pGame->m_iPauseCounter = 1;
    for (auto _ : state)
        World().m_pGame->Update(kStep);
    World().m_pGame->m_iPauseCounter = 0;
}

BENCHMARK(BM_PlayStep)->Iterations(kTicks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PausedStep)->Iterations(kTicks)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    bench::cRecordingReporter* reporter = nullptr;
    if (!bench::RunBenchmarks(argc, argv, reporter))
        return 1;
    const double busy = reporter->Milliseconds("BM_PlayStep");
    const double paused = reporter->Milliseconds("BM_PausedStep");
    if (World().m_bSpritesMissing || busy <= 0.0 || paused <= 0.0 || g_iWorkingAtStart != kWorkers ||
        g_iWorkingAtEnd != kWorkers || g_iIncomeSeen <= 0) {
        std::printf("RESULT level_tick incomplete (sprites %s, working %d then %d of %d, income %d)\n",
                    World().m_bSpritesMissing ? "missing" : "loaded", g_iWorkingAtStart, g_iWorkingAtEnd, kWorkers,
                    g_iIncomeSeen);
        return 1;
    }
    std::printf("RESULT level_tick objects=%d units_working=%d income=%d play_us=%.1f paused_us=%.2f "
                "play_share_of_budget=%.2f%%\n",
                kObjects, kWorkers, g_iIncomeSeen, busy * 1000.0, paused * 1000.0, busy / kBudgetMs * 100.0);
    return 0;
}
