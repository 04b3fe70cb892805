#pragma once

// One drawing device in one window with the engine's renderer on it, and the
// sprite texture of the benchmarks' scene: what the benchmarks that draw
// through the engine share.

#include <SDL.h>

#include <cstdio>
#include <functional>
#include <string>

#include "bench/sprite_scene.h"
#include "engine/draw2d.h"
#include "engine/image_data.h"
#include "engine/render.h"
#include "engine/texture.h"
#include "platform/gfx/gl/gl_device.h"
#include "platform/gfx/soft/soft_device.h"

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
    explicit cTarget(bool gl) : m_bGl(gl) {}
    ~cTarget() {
        qim::ClearTextureRegistry();
        qim::DestroyRender();
        if (m_pDevice)
            m_pDevice->Release();
        if (m_pWindow)
            SDL_DestroyWindow(m_pWindow);
    }

    bool Open() {
        m_pWindow = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, m_bGl ? SDL_WINDOW_OPENGL : 0);
        if (!m_pWindow)
            return false;
        plat::PresentParams pp{};
        pp.BackBufferFormat = plat::FMT_A8R8G8B8;
        pp.BackBufferCount = 1;
        pp.SwapEffect = plat::SWAPEFFECT_COPY;
        pp.hDeviceWindow = m_pWindow;
        pp.Windowed = 1;
        plat::GfxConfig c;
        c.iSwapInterval = 0;
        plat::HRes r = m_bGl ? plat::gl::CreateGlDevice(m_pWindow, pp, c, false, &m_pDevice)
                             : plat::soft::cSoftDevice::Create(m_pWindow, pp, c, &m_pDevice);
        if (plat::Failed(r))
            return false;
        qim::CreateRender();
        qim::cDeviceRecord& record = qim::g_pRender->GetDeviceRecord();
        record.m_pDevice = m_pDevice;
        record.m_PresentParams = pp;
        qim::g_pRender->SetScreenRect(qim::sIntRect{0, 0, kWidth, kHeight});
        qim::g_pRender->SetHardwareDefaults();
        qim::cImageData image = SpriteImage();
        m_pTexture = qim::CreateTextureFromImage("sprite", &image);
        return m_pTexture->GetDeviceTexture() != nullptr;
    }

    const char* Mode() const { return m_bGl ? "opengl" : "software"; }
    plat::IDevice* Device() const { return m_pDevice; }
    const qim::cTexturePtr& Texture() const { return m_pTexture; }

private:
    bool m_bGl;
    SDL_Window* m_pWindow = nullptr;
    plat::IDevice* m_pDevice = nullptr;
    qim::cTexturePtr m_pTexture;
};

// A benchmark's main: on the software device, then on OpenGL (argument
// "soft" or "gl": only that one), a target opened and handed to run, which
// measures two peers; a target that cannot open gives a zero RESULT line for
// each of them. 1 without a display.
inline int RunOnDevices(int argc, char** argv, const char* program, const char* const peers[2],
                        const std::function<void(cTarget&)>& run) {
    const std::string only = argc > 1 ? argv[1] : "";
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "%s: no display (%s); run it under tests/support/with-xvfb\n", program, SDL_GetError());
        return 1;
    }
    for (bool gl : {false, true}) {
        if (!only.empty() && only != (gl ? "gl" : "soft"))
            continue;
        cTarget target(gl);
        if (!target.Open()) {
            for (int i = 0; i < 2; ++i)
                std::printf("RESULT peer=%s mode=%s n=0 fps=0 sprites_per_s=0 (could not start: %s)\n", peers[i],
                            target.Mode(), SDL_GetError());
            continue;
        }
        run(target);
        std::fflush(stdout);
    }
    SDL_Quit();
    return 0;
}

} // namespace bench
