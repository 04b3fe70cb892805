#pragma once

// The level's effect records on an engine core: the game's generator on a
// fixed seed (or answering from a list first), the sounds asked for read
// from the log (no sound is loaded), sprites made in code, and for pictures
// the data set's atlases, particle pictures and particle looks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "app/middle_services.h"
#include "app/particle_info.h"
#include "app/random.h"
#include "engine/path.h"
#include "engine/script.h"
#include "engine/texture.h"
#include "scene/particle_system.h"
#include "tests/support/golden.h"
#include "tests/support/object_fixture.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temp_folders.h"
#include "tools/picmake/picture_recipe.h"

namespace level_effects_test {

const float kTick = 1.0f / 30.0f;

class cEffectsServices : public cMiddleServices {
public:
    cEffectsServices() { SetMiddleServices(this); }
    ~cEffectsServices() override { SetMiddleServices(nullptr); }
    int32_t Random(int32_t lo, int32_t hi) override {
        ++m_iDraws;
        if (m_Next.empty())
            return m_Generator.Random(lo, hi);
        const int32_t value = m_Next.front();
        m_Next.pop_front();
        return value;
    }
    cRandomGenerator m_Generator{12345};
    std::deque<int32_t> m_Next;
    int m_iDraws = 0;
};

class cEffectsFixture : public qim_test::cObjectFixture {
protected:
    explicit cEffectsFixture(bool software = false, int width = 1366, int height = 768)
        : cObjectFixture(software, width, height) {
        ResetParticleRandom();
        m_Core.TakeLog();
    }
    // The particle pictures registered as textures and conf/particles.lua
    // run.
    bool LoadDataParticles() {
        const std::string data = qim_test::FixturesDir() + "/../../data";
        std::string folder = qim::GetPathMacro(qim::PathMacro::StaticPath) + "/texture/particles";
        std::replace(folder.begin(), folder.end(), '\\', '/');
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        std::string error;
        const std::string recipe = qim_test::cTempFolders::ReadFile(data + "/pictures/texture__particles.txt");
        if (recipe.empty() || !picmake::MakePictures(recipe, folder, error)) {
            ADD_FAILURE() << error;
            return false;
        }
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (LoadTexture(qim::cPath("{StaticPath}/texture/particles/" + entry.path().stem().string()), false) != 0)
                return false;
        return RegisterParticleScriptFunctions(qim::GetScriptState()) &&
               qim::luafile(qim::cPath(data + "/conf/particles.lua")) == 0;
    }

    // The frame against tests/fixtures/objects/<name>.png; with
    // FAIRHAVEN_REGEN_GOLDENS=1 the picture is written instead.
    void ExpectEffectsGolden(const std::string& name, const std::vector<uint8_t>& got) {
        qim_test::ExpectImageGolden(qim_test::FixturesDir() + "/objects/" + name + ".png", name,
                                    qim_test::ImageFromRgb(m_iFrameWidth, m_iFrameHeight, got));
    }

    static qim::Matrix4 Identity() {
        qim::Matrix4 m = {};
        for (int i = 0; i < 4; ++i)
            m.m[i][i] = 1.0f;
        return m;
    }

    cEffectsServices m_Services;
};

} // namespace level_effects_test
