// The fixed tick of a busy level: the level screen with 500 objects (a
// worker base, 50 workers, 449 objects to work on) on a 100-point road,
// once with every worker walking a long route and once with all of them
// idle at home, in the same run. The tick's budget is 1/30 s; the closing
// line gives the busy tick's share of it.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/format_string.h"
#include "app/texture_info.h"
#include "bench/bench_report.h"
#include "engine/game.h"
#include "engine/image_data.h"
#include "engine/path.h"
#include "engine/texture.h"
#include "objects/man.h"
#include "objects/unit_home.h"
#include "platform/audio/audio_null.h"
#include "platform/host/fake/fake_host.h"
#include "platform/host/host.h"
#include "rules/magic_widget.h"
#include "scene/road.h"

namespace {

using qim::vec2;

const int kWorkers = 50;
const int kObjects = 500;
const int kRoadPoints = 100;
const int kTicks = 1500;
const double kBudgetMs = 1000.0 / 30.0;

class cBenchHome : public cGameObject, public cUnitHome {
public:
    explicit cBenchHome(cBaseWidget* owner) : cGameObject(owner) {}
    int GetType() const override { return OBJECT_TYPE_WORKER_BASE; }
    bool IsKindOf(int type) const override { return type == OBJECT_TYPE_WORKER_BASE || cGameObject::IsKindOf(type); }
};

class cBenchWorker : public cMan {
public:
    explicit cBenchWorker(cBaseWidget* owner) : cMan(owner) { m_iBaseType = OBJECT_TYPE_WORKER_BASE; }
    int GetType() const override { return OBJECT_TYPE_WORKER; }
    bool IsKindOf(int type) const override { return type == OBJECT_TYPE_WORKER || cMan::IsKindOf(type); }
    void SetKind(const std::string& kind) override {
        cMan::SetKind(kind);
        AddNumberedAnimations("run", "worker_run", 8);
    }
};

class cBenchTarget : public cGameObject {
public:
    explicit cBenchTarget(cBaseWidget* owner) : cGameObject(owner) { SetWorkTime(4.0f); }
    int GetType() const override { return OBJECT_TYPE_BARRIER; }
    bool IsKindOf(int type) const override { return type == OBJECT_TYPE_BARRIER || cGameObject::IsKindOf(type); }
    int GetNeededUnitType() override { return OBJECT_TYPE_WORKER; }
};

// The engine core on the fake host in a folder of its own, the level on it.
struct sWorld {
    sWorld() {
        char folder[] = "/tmp/fh-bench-XXXXXX";
        if (mkdtemp(folder))
            m_sFolder = folder;
        qim::SetPathMacro(qim::PathMacro::StaticPath, m_sFolder + "/static");
        qim::SetPathMacro(qim::PathMacro::AppPath, m_sFolder + "/app");
        plat::SetHostBackend(&m_Host);
        m_pGame.reset(new qim::cGame());
        m_pGame->Resize(1366, 768);
        MakeSprites();
        m_pLevel.reset(new cMagicWidget());
    }
    ~sWorld() {
        m_pLevel.reset();
        m_pGame.reset();
        plat::SetHostBackend(nullptr);
        if (!m_sFolder.empty())
            std::system(("rm -rf '" + m_sFolder + "'").c_str());
    }

    void MakeSprites() {
        qim::cImageData image(qim::IMAGE_FORMAT_R8G8B8A8, 64, 64, 1);
        qim::cTexturePtr texture = qim::CreateTextureFromImage("bench", &image);
        std::vector<sFrameNode> frames;
        for (int k = 0; k < 4; ++k)
            frames.push_back(sFrameNode{12.0f, 2.0f, k / 16.0f, 0.0f, 1.0f / 16.0f, 0.25f, 24.0f, 40.0f});
        std::vector<std::string> names = {"worker_shadow", "icon_exclamation"};
        for (int i = 0; i < 8; ++i)
            names.push_back(FormatString("worker_run%i", i));
        for (int i = 0; i < 3; ++i)
            names.push_back(FormatString("worker_wait%i", i));
        for (const std::string& name : names) {
            cTextureInfoExPtr record = CreateTextureInfoEx(name);
            record->SetTexture(texture);
            record->SetFrames(8.0f, frames.data(), static_cast<int>(frames.size()));
        }
    }

    // The level afresh: the units idle at home, or each on a long walk.
    void Build(bool walking) {
        cMagicWidget& level = *m_pLevel;
        level.ClearLevel();
        level.SetLevelSize(40.0f * kRoadPoints, 768.0f);
        cRoad* road = static_cast<cRoad*>(level.CreateObject(OBJECT_TYPE_ROAD, 0));
        for (int i = 0; i < kRoadPoints; ++i)
            road->AddPoint(vec2{40.0f * static_cast<float>(i), 300.0f});
        cBenchHome* home = new cBenchHome(&level);
        level.AddObject(home, 0);
        home->SetPosition(vec2{0.0f, 310.0f});
        std::vector<cBenchWorker*> workers;
        for (int i = 0; i < kWorkers; ++i) {
            cBenchWorker* worker = new cBenchWorker(&level);
            level.AddObject(worker, 0);
            worker->SetPosition(vec2{0.0f, 300.0f});
            worker->SetKind("worker");
            workers.push_back(worker);
        }
        for (int i = 1 + kWorkers; i < kObjects; ++i) {
            cBenchTarget* target = new cBenchTarget(&level);
            level.AddObject(target, 0);
            target->SetPosition(vec2{40.0f * static_cast<float>(i % kRoadPoints), 340.0f + 2.0f * (i / kRoadPoints)});
        }
        level.PrepareLevel();
        for (cBenchWorker* worker : workers) {
            worker->SetHome(home);
            worker->SetState(UNIT_AT_HOME);
        }
        if (walking)
            for (size_t i = 0; i < workers.size(); ++i) {
                // Up and down the whole road, each from its own point.
                PointList path;
                for (int leg = 0; leg < 4; ++leg) {
                    path.push_back(vec2{40.0f * static_cast<float>(i), 300.0f});
                    path.push_back(vec2{40.0f * (kRoadPoints - 1), 300.0f});
                }
                workers[i]->SendTo(path, LevelJobHandle());
            }
        level.SetMode(WIDGET_MODE_PLAY);
    }

    plat::cScopedNullAudio m_Audio;
    plat::fake::cFakeHost m_Host;
    std::string m_sFolder;
    std::unique_ptr<qim::cGame> m_pGame;
    std::unique_ptr<cMagicWidget> m_pLevel;
};

sWorld& World() {
    static sWorld s_World;
    return s_World;
}

int g_iStillWalking = 0;

void BM_BusyTick(benchmark::State& state) {
    World().Build(true);
    for (auto _ : state)
        World().m_pLevel->TickPlay();
    g_iStillWalking = 0;
    for (cObject* worker : World().m_pLevel->FindObjectsByType(OBJECT_TYPE_WORKER, -1))
        g_iStillWalking += worker->GetState() == UNIT_GOING_OUT ? 1 : 0;
}

void BM_IdleTick(benchmark::State& state) {
    World().Build(false);
    for (auto _ : state)
        World().m_pLevel->TickPlay();
}

BENCHMARK(BM_BusyTick)->Iterations(kTicks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleTick)->Iterations(kTicks)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    bench::cRecordingReporter* reporter = nullptr;
    if (!bench::RunBenchmarks(argc, argv, reporter))
        return 1;
    const double busy = reporter->Milliseconds("BM_BusyTick");
    const double idle = reporter->Milliseconds("BM_IdleTick");
    if (busy <= 0.0 || idle <= 0.0 || g_iStillWalking != kWorkers) {
        std::printf("RESULT level_tick incomplete (walking at the end: %d of %d)\n", g_iStillWalking, kWorkers);
        return 1;
    }
    std::printf("RESULT level_tick objects=%d units=%d busy_us=%.1f idle_us=%.1f busy_share_of_budget=%.2f%%\n",
                kObjects, kWorkers, busy * 1000.0, idle * 1000.0, busy / kBudgetMs * 100.0);
    return 0;
}
