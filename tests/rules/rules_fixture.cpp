/*
 * Builds small levels for the rule tests and steps them tick by tick. LoadEmptyLevel and
 * LoadLevelText set the level index and then load a stream made in memory, after which a test adds
 * its road, units and targets to the loaded level. PutDataLevel only fills a level buffer and
 * copies the script, so the level still has to be loaded from there. Where a level text cannot be
 * read or compiled, the test is marked as failed and false comes back.
 */
#include "tests/rules/rules_fixture.h"

#include <filesystem>
#include <fstream>

#include "engine/path.h"
#include "scene/level_file.h"
#include "scene/road.h"
#include "tests/support/temp_folders.h"
#include "tools/level/level_build.h"
#include "tools/level/level_io.h"

namespace rules_test {

using qim::vec2;

// The position is the centre: 60 x 40 about (500, 500) starts at (470, 480).
qim::sRectF RectAbout(const vec2& at, float width, float height) {
    return qim::sRectF{at.x - width / 2.0f, at.y - height / 2.0f, width, height};
}

void cStandInUnit::SetKind(const std::string& kind) {
    cMan::SetKind(kind);
    AddNumberedAnimations("run", "worker_run", 8);
    AddNumberedAnimations("bag", "worker_bag", 8);
}

// The edges themselves miss: for a target at (500, 500), x = 470 gives 0 and x = 470.5 gives 1
// when y is inside.
int cStandInTarget::HitTest(const vec2& point) const {
    const qim::sRectF r = GetRect(-1);
    return point.x > r.x && point.x < r.x + r.width && point.y > r.y && point.y < r.y + r.height ? 1 : 0;
}

int cStandInTarget::Count(int code) const {
    int n = 0;
    for (int c : m_vMessages)
        n += c == code ? 1 : 0;
    return n;
}

ResourceAmounts Money(int32_t money, int32_t wood) {
    ResourceAmounts amounts;
    amounts.Set(RESOURCE_MONEY, money);
    amounts.Set(RESOURCE_WOOD, wood);
    return amounts;
}

cRulesFixture::cRulesFixture(bool software, int width, int height) : qim_test::cObjectFixture(software, width, height) {
    // The application object installs itself as the services: the test's
    // recording ones go back in.
    SetMiddleServices(&m_Services);
    m_pLevel.reset(new cTestLevelScreen());
}

// The level goes first, while m_Middle and m_Services are still alive.
cRulesFixture::~cRulesFixture() { m_pLevel.reset(); }

void cRulesFixture::WriteStatic(const std::string& relative, const std::string& text) {
    std::string root = qim::GetPathMacro(qim::PathMacro::StaticPath);
    std::replace(root.begin(), root.end(), '\\', '/');
    const std::filesystem::path path = std::filesystem::path(root) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A header with just the name is the whole file. Unlike LoadLevelText this does not call
// PrepareLevel.
void cRulesFixture::LoadEmptyLevel(const std::string& name, int index) {
    qim::cByteStream stream;
    LevelFileHeader header;
    header.m_sLevelName = name;
    WriteLevelFileHeader(stream, header);
    Level().SetLevelIndex(index);
    Level().LoadLevel(stream);
}

bool cRulesFixture::LoadLevelText(const std::string& text, int index) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!levelc::CompileLevelText(text, bytes, error)) {
        ADD_FAILURE() << error;
        return false;
    }
    qim::cByteStream stream;
    stream.GetData() = bytes;
    Level().SetLevelIndex(index);
    Level().LoadLevel(stream);
    Level().PrepareLevel();
    return true;
}

bool cRulesFixture::PutDataLevel(const std::string& file, const std::string& script, int index) {
    const std::string data = qim_test::FixturesDir() + "/../../data/";
    std::string text, error;
    if (!levelc::ReadWholeFile(data + "levels/" + file, text)) {
        ADD_FAILURE() << "cannot read " << file;
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!levelc::CompileLevelText(text, bytes, error)) {
        ADD_FAILURE() << error;
        return false;
    }
    m_Middle.GetLevelBuffer(index)->GetData() = bytes;
    WriteStatic("level/" + script, qim_test::cTempFolders::ReadFile(data + "level/" + script));
    return true;
}

// An existing road is extended, so a second call appends its points to the earlier ones. The graph
// is built once the last point is in.
cRoad& cRulesFixture::MakeRoad(int n, float x0, float y) {
    cRoad* road = Level().GetRoad();
    if (!road)
        road = static_cast<cRoad*>(Level().CreateObject(OBJECT_TYPE_ROAD, 0));
    for (int i = 0; i < n; ++i)
        road->AddPoint(vec2{x0 + 40.0f * static_cast<float>(i), y});
    road->BuildGraph();
    return *road;
}

cStandInUnit* cRulesFixture::MakeWorker(const vec2& at) {
    cStandInUnit* unit = Make<cStandInUnit>(at);
    unit->SetKind("worker");
    return unit;
}

// Steps before it looks, so a unit already in the state still costs one tick and the smallest
// count returned is 1.
int cRulesFixture::TicksUntilState(cMan* unit, int state, int limit) {
    for (int n = 1; n <= limit; ++n) {
        Tick();
        if (unit->GetState() == state)
            return n;
    }
    return -1;
}

} // namespace rules_test
