#pragma once

// Frames drawn through the engine's 2D drawing (sprite batch, draw set-up,
// textures from the registry) on whatever device the renderer holds. The
// software device's pictures of them are the golden PNGs in
// tests/fixtures/render; the OpenGL device must come close to them.

#include <ostream>
#include <string>
#include <vector>

namespace qim_test {

struct cRenderScene {
    std::string m_sName; // also the golden's file name
    int m_iWidth;
    int m_iHeight;
    // Pixel-snapped, untextured or texel-for-texel drawing only: OpenGL must
    // match exactly.
    bool m_bExact;
    void (*m_pfnDraw)(void* context);
};

const std::vector<cRenderScene>& RenderScenes();

// Test names and messages show the scene by name.
inline void PrintTo(const cRenderScene& scene, std::ostream* os) { *os << scene.m_sName; }

// Textures the scenes use, registered anew (the registry is emptied by the
// fixture after each test). Needs the renderer with its device.
void RegisterSceneTextures();

} // namespace qim_test
