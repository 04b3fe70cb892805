#include "platform/gfx/gl/glx_copy.h"

#include <SDL_syswm.h>

#include <cstring>

namespace plat {
namespace gl {

namespace {

// From GLX 1.3: glXQueryContext's attribute for the context's screen.
constexpr int kGlxScreen = 0x800C;

// An extension name as a whole word of a space-separated list.
bool HasWord(const char* list, const char* word) {
    const size_t n = std::strlen(word);
    for (const char* p = list; p && (p = std::strstr(p, word)) != nullptr; p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0'))
            return true;
    return false;
}

} // namespace

bool cGlxCopy::Start(SDL_Window* window, SDL_GLContext context) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !context || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    // The context may be EGL on an X11 window; GLX's own answers decide.
    auto current = reinterpret_cast<void* (*)()>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
    auto queryContext = reinterpret_cast<int (*)(Display*, void*, int, int*)>(SDL_GL_GetProcAddress("glXQueryContext"));
    auto extensions =
        reinterpret_cast<const char* (*)(Display*, int)>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    if (!current || !queryContext || !extensions || current() != context)
        return false;
    int screen = 0;
    if (queryContext(info.info.x11.display, context, kGlxScreen, &screen) != 0)
        return false;
    // The lookup gives an address for names the server lacks too: the
    // extension list decides.
    if (!HasWord(extensions(info.info.x11.display, screen), "GLX_MESA_copy_sub_buffer"))
        return false;
    m_pCopy = reinterpret_cast<decltype(m_pCopy)>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    if (!m_pCopy)
        return false;
    m_pDisplay = info.info.x11.display;
    m_uDrawable = info.info.x11.window;
    m_Loss.Start(window);
    return true;
#else
    (void)window;
    (void)context;
    return false;
#endif
}

void cGlxCopy::Copy(int x, int y, int width, int height) const {
    if (m_pCopy && width > 0 && height > 0)
        m_pCopy(m_pDisplay, m_uDrawable, x, y, width, height);
}

} // namespace gl
} // namespace plat
