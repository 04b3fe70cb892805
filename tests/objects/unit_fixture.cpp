/*
 * Builds the starting scene for tests of units and checks the frames they draw. The strips have to
 * exist before a unit gets its kind, which names them, and a road before Order can look for a
 * route along it. Order then queues a job and sends the unit off, and TicksUntilStateChanges steps
 * the level until the unit moves on to another state.
 */
#include "tests/objects/unit_fixture.h"

#include <algorithm>

#include "app/format_string.h"
#include "engine/sound_manager.h"
#include "tests/support/audio_fixture.h"
#include "tests/support/golden.h"

namespace units_test {

using qim::vec2;

void cUnitFixture::MakeUnitSprites() {
    for (int i = 0; i < 8; ++i) {
        MakeStrip(FormatString("worker_run%i", i), 4, 24.0f, 40.0f);
        MakeStrip(FormatString("worker_bag%i", i), 4, 24.0f, 40.0f);
    }
    for (int i = 0; i < 3; ++i)
        MakeStrip(FormatString("worker_wait%i", i), 6, 24.0f, 40.0f);
    MakeStrip("worker_ill", 4, 24.0f, 40.0f);
    MakeStrip("worker_sink", 4, 24.0f, 30.0f);
    MakeStrip("worker_shadow", 1, 28.0f, 10.0f);
    MakeStrip("icon_exclamation", 2, 16.0f, 16.0f);
}

cRoad& cUnitFixture::MakeRoad(const std::vector<vec2>& points) {
    cRoad* road = static_cast<cRoad*>(Level().CreateObject(OBJECT_TYPE_ROAD, 0));
    for (const vec2& p : points)
        road->AddPoint(p);
    road->BuildGraph();
    return *road;
}

std::vector<vec2> cUnitFixture::Line(int n, float x0, float y0) {
    std::vector<vec2> points;
    for (int i = 0; i < n; ++i)
        points.push_back(vec2{x0 + 40.0f * static_cast<float>(i), y0});
    return points;
}

cTestMan* cUnitFixture::MakeUnitAtHome(cTestHome* home, const std::string& kind) {
    cTestMan* unit = Make<cTestMan>(home->GetPosition());
    unit->SetKind(kind);
    unit->SetHome(home);
    unit->SetState(UNIT_AT_HOME);
    return unit;
}

LevelJobHandle cUnitFixture::Order(cMan* unit, cGameObject* target) {
    Level().QueueJob(target, 0, unit->GetType());
    // The job just queued is taken from the end of the list, so nothing else may queue one in
    // between.
    const std::shared_ptr<LevelJob> job = Level().GetJobs().back();
    // As the level hands out jobs: the route found from the object, walked
    // the other way.
    PointList path = Level().FindPath(target, unit, false, false);
    std::reverse(path.begin(), path.end());
    job->m_pUnit = unit;
    // The unit learns of the job before it is sent. The message carries a bare pointer, while
    // SendTo gets the shared handle.
    unit->OnMessage(OBJECT_MSG_JOB_ASSIGNED, reinterpret_cast<intptr_t>(job.get()));
    unit->SendTo(path, job);
    return job;
}

int cUnitFixture::TicksUntilStateChanges(cMan* unit, int limit) {
    // Compared with the state on entry, so a unit that leaves it and returns within one tick goes
    // unnoticed.
    const int state = unit->GetState();
    for (int n = 1; n <= limit; ++n) {
        Tick();
        if (unit->GetState() != state)
            return n;
    }
    return -1;
}

void cUnitFixture::LoadSound(const std::string& name) {
    const std::vector<uint8_t> bytes = qim_test::Fixture("tone440.ogg");
    new qim::cSoundManager::cSoundBuffer(
        name, plat::AudioSampleLoad(bytes.data(), bytes.size(), 4, plat::AUDIO_SAMPLE_OVERRIDE_POS));
}

void cUnitFixture::ExpectObjectsGolden(const std::string& name, const std::vector<uint8_t>& got) {
    const std::string fixtures = qim_test::FixturesDir();
    // A failed ASSERT returns from this helper only; the calling test runs on, marked as failed.
    ASSERT_FALSE(fixtures.empty()) << "FAIRHAVEN_TEST_FIXTURES is not set";
    qim_test::ExpectImageGolden(fixtures + "/objects/" + name + ".png", name,
                                qim_test::ImageFromRgb(m_iFrameWidth, m_iFrameHeight, got));
}

} // namespace units_test
