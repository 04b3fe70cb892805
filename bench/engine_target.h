#pragma once

// One drawing device in one window with the engine's renderer on it, and the
// sprite texture of the benchmarks' scene: what the benchmarks that draw
// through the engine share.

#include <SDL.h>

#include <cstdio>
#include <functional>
#include <string>

#include "bench/bench_run.h"
#include "bench/sprite_scene.h"
#include "engine/draw2d.h"
#include "engine/image_data.h"
#include "engine/render.h"
#include "engine/texture.h"

namespace bench {

// White, opaque in the middle, fading out towards a round edge; stored
// blue, green, red, alpha as the engine's images are.
inline qim::cImageData SpriteImage() {
    qim::cImageData image(qim::IMAGE_FORMAT_R8G8B8A8, kSprite, kSprite, 1);
    uint8_t* p = image.GetLevelData(0);
    for (int y = 0; y < kSprite; ++y)
        for (int x = 0; x < kSprite; ++x, p += 4) {
            p[0] = p[1] = p[2] = 255;
            p[3] = SpriteAlpha(x, y);
        }
    return image;
}

// One device in one window, with the engine's renderer on it.
class cTarget {
public:
    cTarget(bool gl, bool linear) : m_bGl(gl), m_bLinear(linear) {}
    ~cTarget() {
        qim::ClearTextureRegistry();
        qim::DestroyRender();
        if (m_pDevice)
            m_pDevice->Release();
        if (m_pWindow)
            SDL_DestroyWindow(m_pWindow);
    }

    bool Open() {
        plat::PresentParams pp;
        if (!OpenDevice(m_bGl, m_pWindow, m_pDevice, pp))
            return false;
        qim::CreateRender();
        qim::cDeviceRecord& record = qim::g_pRender->GetDeviceRecord();
        record.m_pDevice = m_pDevice;
        record.m_PresentParams = pp;
        qim::g_pRender->SetScreenRect(qim::sIntRect{0, 0, kWidth, kHeight});
        qim::g_pRender->SetHardwareDefaults();
        qim::cImageData image = SpriteImage();
        m_pTexture = qim::CreateTextureFromImage("sprite", &image);
        qim::cDeviceTexture* device = m_pTexture->GetDeviceTexture();
        if (!device)
            return false;
        // The renderer samples a texture as the texture says.
        device->m_iFilter = m_bLinear ? qim::TEXTURE_FILTER_LINEAR : qim::TEXTURE_FILTER_POINT;
        return true;
    }

    const char* Mode() const { return m_bGl ? "opengl" : "software"; }
    bool IsLinear() const { return m_bLinear; }
    plat::IDevice* Device() const { return m_pDevice; }
    const qim::cTexturePtr& Texture() const { return m_pTexture; }

private:
    bool m_bGl;
    bool m_bLinear;
    SDL_Window* m_pWindow = nullptr;
    plat::IDevice* m_pDevice = nullptr;
    qim::cTexturePtr m_pTexture;
};

// A benchmark's main: the options parsed, the scene printed, then on the
// software device and on OpenGL (or only the one asked for) a target opened
// and handed to run, which measures two peers; a target that cannot open
// gives a zero RESULT line for each of them. 1 without a display, 2 for bad
// options.
inline int RunOnDevices(int argc, char** argv, const char* program, const char* const peers[2],
                        const std::function<void(cTarget&, const sOptions&)>& run) {
    sOptions options;
    if (!ParseOptions(argc, argv, program, "soft|gl", options))
        return 2;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "%s: no display (%s); run it under tests/support/with-xvfb\n", program, SDL_GetError());
        return 1;
    }
    PrintScene(options);
    for (bool gl : {false, true}) {
        if (!options.m_sOnly.empty() && options.m_sOnly != (gl ? "gl" : "soft"))
            continue;
        cTarget target(gl, options.m_bLinear);
        if (!target.Open()) {
            for (int i = 0; i < 2; ++i)
                std::printf("RESULT peer=%s mode=%s n=0 fps=0 sprites_per_s=0 (could not start: %s)\n", peers[i],
                            target.Mode(), SDL_GetError());
            continue;
        }
        run(target, options);
        std::fflush(stdout);
    }
    SDL_Quit();
    return 0;
}

} // namespace bench
