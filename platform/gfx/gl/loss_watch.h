#pragma once

// Whether the window system may have dropped what a window showed since
// the last look: set by the window's events (as seen by SDL's event watch),
// and at the start, when nothing was shown yet.

#include <SDL.h>

#include <atomic>

#include "platform/gfx/device_base.h"

namespace plat {
namespace gl {

class cLossWatch {
public:
    cLossWatch() = default;
    cLossWatch(const cLossWatch&) = delete;
    cLossWatch& operator=(const cLossWatch&) = delete;
    ~cLossWatch() { Stop(); }

    void Start(SDL_Window* window) {
        Stop();
        m_pWindow = window;
        m_bLost = true;
        SDL_AddEventWatch(&cLossWatch::Watch, this);
    }
    void Stop() {
        if (m_pWindow)
            SDL_DelEventWatch(&cLossWatch::Watch, this);
        m_pWindow = nullptr;
    }
    bool TakeLost() { return m_bLost.exchange(false); }

private:
    static int Watch(void* self, SDL_Event* event) {
        auto* w = static_cast<cLossWatch*>(self);
        if (EventMayLoseShownPicture(event, w->m_pWindow))
            w->m_bLost = true;
        return 0;
    }

    SDL_Window* m_pWindow = nullptr;
    std::atomic<bool> m_bLost{true};
};

} // namespace gl
} // namespace plat
