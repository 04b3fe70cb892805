#pragma once

// A script host with the sprite script functions, a live log and a temporary
// {StaticPath}; the texture and sprite registries are emptied afterwards.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/script_sprite_functions.h"
#include "app/texture_info.h"
#include "engine/texture.h"
#include "tests/support/png_io.h"
#include "tests/support/script_fixture.h"

namespace qim_test {

class cSpriteFixture : public qim_test::cScriptFixture {
protected:
    void SetUp() override {
        cScriptFixture::SetUp();
        ASSERT_TRUE(RegisterSpriteScriptFunctions(L()));
    }
    void TearDown() override {
        cScriptFixture::TearDown();
        ClearTextureInfoRegistry();
        qim::ClearTextureRegistry();
    }

    // A w x h PNG of one colour below the static folder ("texture/a.png");
    // returns its OS path.
    std::string WriteImage(const std::string& relative, int w, int h, uint32_t argb = 0xFF336699u) {
        qim_test::cImage image;
        image.m_iWidth = w;
        image.m_iHeight = h;
        image.m_vPixels.assign(static_cast<size_t>(w) * h, argb);
        const std::string path = m_Folders.WriteFile("static/" + relative, "");
        EXPECT_TRUE(qim_test::WritePng(path, image)) << path;
        return path;
    }
    std::string WriteStatic(const std::string& relative, const std::string& text) {
        return m_Folders.WriteFile("static/" + relative, text);
    }

    bool Logged(const std::string& text) const {
        for (const std::string& line : Lines())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
};

} // namespace qim_test
