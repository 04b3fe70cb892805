#pragma once

// Showing parts of the window's back buffer without a swap, through
// GLX_MESA_copy_sub_buffer. A swap leaves the back buffer undefined; a
// copy leaves it as it was, so the back buffer always holds the last
// presented picture and a present need copy only what changed.

#include <SDL.h>

#include <atomic>

namespace plat {
namespace gl {

class cGlxCopy {
public:
    cGlxCopy() = default;
    cGlxCopy(const cGlxCopy&) = delete;
    cGlxCopy& operator=(const cGlxCopy&) = delete;
    ~cGlxCopy();

    // True where the window is an X11 one, the current context (which must
    // be context) is GLX and its display and screen give the extension.
    // Only then does it watch the window's events.
    bool Start(SDL_Window* window, SDL_GLContext context);
    bool Available() const { return m_pCopy != nullptr; }
    // A band of the back buffer to the window, in window coordinates (rows
    // from the bottom). It flushes the context's drawing first.
    void Copy(int x, int y, int width, int height) const;
    // The window system may have dropped what the window showed since the
    // last call.
    bool TakeLost() { return m_bLost.exchange(false); }

private:
    static int Watch(void* self, SDL_Event* event);

    SDL_Window* m_pWindow = nullptr;
    void* m_pDisplay = nullptr;
    unsigned long m_uDrawable = 0;
    void (*m_pCopy)(void* display, unsigned long drawable, int x, int y, int width, int height) = nullptr;
    std::atomic<bool> m_bLost{true};
};

} // namespace gl
} // namespace plat
