#pragma once

// Showing parts of the window's back buffer without a swap, through
// GLX_MESA_copy_sub_buffer. A swap leaves the back buffer undefined; a
// copy leaves it as it was, so the back buffer always holds the last
// presented picture and a present need copy only what changed.

#include <SDL.h>

#include "platform/gfx/gl/loss_watch.h"

namespace plat {
namespace gl {

class cGlxCopy {
public:
    cGlxCopy() = default;
    cGlxCopy(const cGlxCopy&) = delete;
    cGlxCopy& operator=(const cGlxCopy&) = delete;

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
    bool TakeLost() { return m_Loss.TakeLost(); }

private:
    cLossWatch m_Loss;
    void* m_pDisplay = nullptr;
    unsigned long m_uDrawable = 0;
    void (*m_pCopy)(void* display, unsigned long drawable, int x, int y, int width, int height) = nullptr;
};

} // namespace gl
} // namespace plat
