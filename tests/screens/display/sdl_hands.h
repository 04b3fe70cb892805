#pragma once

// The player's hands on the real window: the X server's pointer moved,
// buttons, keys and text as the window system's events, each followed by a
// frame on the test's clock; and the part of a screenshot under a GUI
// rectangle.

#include <SDL.h>

#include <cstring>
#include <string>

#include "engine/render_batch.h"
#include "platform/host/sdl/sdl_host.h"
#include "tests/screens/play_through.h"
#include "tests/support/real_window.h"

namespace play_test {

class cSdlHands : public cPlayerHands {
public:
    explicit cSdlHands(qim_test::cClockedSdlHost& host) : m_Host(host) {}
    void Frame() override { qim_test::ClockedFrame(m_Host); }
    void MovePointer(int x, int y) override { SDL_WarpMouseInWindow(plat::sdl::GetSdlWindow(), x, y); }
    void Button(bool down, int x, int y) override { qim_test::PushSdlButton(down, 0, x, y); }
    // Enter, Escape and Backspace.
    void Key(int vk) override {
        const SDL_Scancode scancode = vk == 13   ? SDL_SCANCODE_RETURN
                                      : vk == 27 ? SDL_SCANCODE_ESCAPE
                                                 : SDL_SCANCODE_BACKSPACE;
        for (Uint32 type : {static_cast<Uint32>(SDL_KEYDOWN), static_cast<Uint32>(SDL_KEYUP)}) {
            SDL_Event e;
            std::memset(&e, 0, sizeof(e));
            e.type = type;
            e.key.windowID = WindowId();
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.scancode = scancode;
            e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
            SDL_PushEvent(&e);
        }
        Frame();
    }
    void Type(const std::string& utf8) override {
        SDL_Event e;
        std::memset(&e, 0, sizeof(e));
        e.type = SDL_TEXTINPUT;
        e.text.windowID = WindowId();
        std::strncpy(e.text.text, utf8.c_str(), sizeof(e.text.text) - 1);
        SDL_PushEvent(&e);
        Frame();
    }

private:
    static Uint32 WindowId() { return SDL_GetWindowID(plat::sdl::GetSdlWindow()); }
    qim_test::cClockedSdlHost& m_Host;
};

// The part of a picture (rows from the top) under a GUI rectangle (y up).
inline qim_test::cImage Crop(const qim_test::cImage& image, const qim::sRectF& r) {
    qim_test::cImage out;
    const int x0 = static_cast<int>(r.x);
    const int y0 = image.m_iHeight - static_cast<int>(r.y + r.height);
    out.m_iWidth = static_cast<int>(r.width);
    out.m_iHeight = static_cast<int>(r.height);
    for (int y = 0; y < out.m_iHeight; ++y)
        for (int x = 0; x < out.m_iWidth; ++x)
            out.m_vPixels.push_back(image.m_vPixels[static_cast<size_t>((y0 + y) * image.m_iWidth + x0 + x)]);
    return out;
}

} // namespace play_test
