/*
 * Shows finished frames in an X11 window by reading a texture back into shared memory and having
 * the X server copy it from there, on a thread with its own GL context and X connection. Show
 * fences the drawing and hands over one job; Run waits for the fence, reads the changed rectangles
 * into the image and puts them to the window. The job, its flags and the condition variable sit
 * under one mutex. The image and the connection have no lock of their own: the calling side uses
 * them only after WaitIdle, or once the thread is joined.
 */
#include "platform/gfx/gl/shm_show.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>

namespace plat {
namespace gl {

namespace {

// X errors on our own connections are answers (a window gone, a segment the
// server cannot attach); Xlib's default would end the program. Errors on
// any other connection go to whoever handled them before.
std::mutex g_ErrorsMutex;
std::vector<Display*> g_vOurs;
XErrorHandler g_pPrevious = nullptr;
bool g_bHandlerSet = false;
// One flag for all connections in g_vOurs. A probe clears it, makes a request that waits for the
// server's reply, then reads it.
std::atomic<bool> g_bErred{false};

// Xlib has one error handler for the whole process, so ownership is looked up per display. The
// lock is released before the previous handler is called, so foreign code never runs under it.
int OnXError(Display* display, XErrorEvent* e) {
    {
        std::lock_guard<std::mutex> lock(g_ErrorsMutex);
        if (std::find(g_vOurs.begin(), g_vOurs.end(), display) != g_vOurs.end()) {
            g_bErred = true;
            return 0;
        }
    }
    return g_pPrevious ? g_pPrevious(display, e) : 0;
}

void Adopt(Display* display) {
    std::lock_guard<std::mutex> lock(g_ErrorsMutex);
    g_vOurs.push_back(display);
    // Installed once and left in place. Installing it again would store OnXError as its own
    // predecessor, and passing an error on would then recurse without end.
    if (!g_bHandlerSet) {
        g_pPrevious = XSetErrorHandler(&OnXError);
        g_bHandlerSet = true;
    }
}

void Disown(Display* display) {
    std::lock_guard<std::mutex> lock(g_ErrorsMutex);
    g_vOurs.erase(std::remove(g_vOurs.begin(), g_vOurs.end(), display), g_vOurs.end());
}

bool LittleEndian() {
    const uint32_t one = 1;
    uint8_t first;
    std::memcpy(&first, &one, 1);
    return first == 1;
}

// A rectangle wholly outside comes back inverted, not empty: left 700, right 720 in a width of 640
// gives 700 to 640. Callers must therefore test right > left and bottom > top before using it.
Rect Clipped(const Rect& r, int width, int height) {
    return Rect{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, width), std::min(r.bottom, height)};
}

} // namespace

cShmShow::~cShmShow() { Stop(); }

bool cShmShow::Start(SDL_Window* window, SDL_GLContext context, const cGlFunctions& gl) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (m_bStarted || !window || !context || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 ||
        !LittleEndian())
        return false;
    // Fences tell the thread when a frame is drawn: OpenGL 3.2 or ARB_sync.
    GLint major = 0, minor = 0;
    gl.GetIntegerv(GL_MAJOR_VERSION, &major);
    gl.GetIntegerv(GL_MINOR_VERSION, &minor);
    // Contexts older than 3.0 don't know these two queries and raise an error. It is dropped here
    // so that it doesn't surface in a later check, and both values stay 0.
    gl.GetError();
    // Version 3.2 gives 32 and passes; 3.1 gives 31 and needs the extension.
    if (major * 10 + minor < 32 && !SDL_GL_ExtensionSupported("GL_ARB_sync"))
        return false;
    m_pFenceSync = reinterpret_cast<PFNGLFENCESYNCPROC>(SDL_GL_GetProcAddress("glFenceSync"));
    m_pClientWaitSync = reinterpret_cast<PFNGLCLIENTWAITSYNCPROC>(SDL_GL_GetProcAddress("glClientWaitSync"));
    m_pDeleteSync = reinterpret_cast<PFNGLDELETESYNCPROC>(SDL_GL_GetProcAddress("glDeleteSync"));
    m_pMakeCurrent = reinterpret_cast<decltype(m_pMakeCurrent)>(SDL_GL_GetProcAddress("glXMakeContextCurrent"));
    auto current = reinterpret_cast<void* (*)()>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
    // An EGL context fails the last test, since GLX then doesn't report it as current.
    if (!m_pFenceSync || !m_pClientWaitSync || !m_pDeleteSync || !m_pMakeCurrent || !current || current() != context)
        return false;
    Display* sdl = info.info.x11.display;
    // A second connection to the same server keeps the thread's requests and completion events
    // apart from SDL's.
    Display* own = XOpenDisplay(DisplayString(sdl));
    if (!own)
        return false;
    Adopt(own);
    m_pDisplay = own;
    m_uWindow = info.info.x11.window;
    XWindowAttributes a;
    int major_, minor_;
    Bool pixmaps;
    g_bErred = false;
    // The masks, depth and byte order together mean that a pixel lies in memory as blue, green,
    // red and a fourth byte, which is what ReadPixels writes in Run on a little-endian machine.
    // Other layouts would need a conversion, so they are turned down.
    const bool usable = XShmQueryVersion(own, &major_, &minor_, &pixmaps) && XGetWindowAttributes(own, m_uWindow, &a) &&
                        !g_bErred && (a.depth == 24 || a.depth == 32) && a.visual->red_mask == 0xFF0000 &&
                        a.visual->green_mask == 0xFF00 && a.visual->blue_mask == 0xFF &&
                        ImageByteOrder(own) == LSBFirst;
    if (!usable) {
        Stop();
        return false;
    }
    m_pVisual = a.visual;
    m_iDepth = a.depth;
    // The server assigns extension event numbers at run time, so the type has to be worked out per
    // connection.
    m_iCompletion = XShmGetEventBase(own) + ShmCompletion;
    m_pGc = XCreateGC(own, m_uWindow, 0, nullptr);
    // A context of the device's share group, for the thread alone.
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    m_pContext = SDL_GL_CreateContext(window);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    // Creating a context also makes it current here. The caller's must be put back, both for its
    // own drawing and because a context can be current in only one thread at a time.
    SDL_GL_MakeCurrent(window, context);
    if (!m_pContext) {
        Stop();
        return false;
    }
    m_pGl = &gl;
    m_pGlxDisplay = sdl;
    m_bFailed = false;
    m_bBusy = true; // until the thread has its context
    m_Thread = std::thread([this] { Run(); });
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        WaitIdle(lock);
    }
    if (m_bFailed) {
        Stop();
        return false;
    }
    m_bStarted = true;
    m_Loss.Start(window);
    return true;
#else
    (void)window;
    (void)context;
    (void)gl;
    return false;
#endif
}

void cShmShow::Stop() {
    // After a failed Start this is skipped, as neither the loss watch nor a job exists yet; the
    // rest copes with whatever part was set up.
    if (m_bStarted) {
        m_Loss.Stop();
        Finish();
    }
    if (m_Thread.joinable()) {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            // Set under the mutex so that the thread can't miss it between testing its condition
            // and going to sleep.
            m_bStop = true;
        }
        m_Changed.notify_all();
        m_Thread.join();
    }
    m_bStarted = false;
    // The order matters from here: the thread has ended and let go of its context, and the image
    // must be detached while the connection is still open.
    DropImage();
    if (m_pContext) {
        SDL_GL_DeleteContext(m_pContext);
        m_pContext = nullptr;
    }
    auto* own = static_cast<Display*>(m_pDisplay);
    if (own) {
        if (m_pGc)
            XFreeGC(own, static_cast<GC>(m_pGc));
        XCloseDisplay(own);
        // Only after the close, so that errors reported while closing still count as ours.
        Disown(own);
    }
    m_pGc = nullptr;
    m_pDisplay = nullptr;
    m_bStop = false;
    m_bBroken = false;
}

// Returns before the pixels are read, so the texture must keep its picture until the job is done.
// The image lasts between jobs: put may include areas read earlier, but after a change of size
// everything shown must be read anew. With put empty it only waits for the job before.
bool cShmShow::Show(GLuint texture, int width, int height, std::vector<Rect> read, std::vector<Rect> put) {
    if (!m_bStarted || m_bBroken)
        return false;
    // The frame's last commands go to the rasteriser before any waiting.
    void* fence = nullptr;
    if (!put.empty()) {
        // The flush that follows is required: a fence still unsent in this context might never
        // signal to the thread waiting in another.
        fence = m_pFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        m_pGl->Flush();
    }
    std::unique_lock<std::mutex> lock(m_Mutex);
    WaitIdle(lock);
    if (put.empty())
        return true;
    // Only here, with the thread idle, does this side touch the connection.
    if ((width != m_iImageWidth || height != m_iImageHeight) && !SizeImage(width, height)) {
        m_pDeleteSync(static_cast<GLsync>(fence));
        // Every later Show then returns false at once, until Stop clears the flag.
        m_bBroken = true;
        return false;
    }
    m_Job.m_uTexture = texture;
    m_Job.m_pFence = fence;
    m_Job.m_iWidth = width;
    m_Job.m_iHeight = height;
    m_Job.m_vRead = std::move(read);
    m_Job.m_vPut = std::move(put);
    m_bHasJob = true;
    lock.unlock();
    m_Changed.notify_all();
    return true;
}

void cShmShow::Finish() {
    if (!m_bStarted)
        return;
    std::unique_lock<std::mutex> lock(m_Mutex);
    WaitIdle(lock);
    WaitPut();
}

void cShmShow::WaitIdle(std::unique_lock<std::mutex>& lock) {
    m_Changed.wait(lock, [this] { return !m_bHasJob && !m_bBusy; });
}

void cShmShow::Run() {
    const cGlFunctions& gl = *m_pGl;
    // No drawable is bound, as the thread only reads through its framebuffer object. That object
    // is made here because framebuffer objects, unlike textures, aren't shared between contexts.
    const bool current = m_pMakeCurrent(m_pGlxDisplay, 0, 0, m_pContext) != 0;
    if (current)
        gl.GenFramebuffers(1, &m_uFbo);
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bFailed = !current;
        m_bBusy = false;
    }
    m_Changed.notify_all();
    if (!current)
        return;
    for (;;) {
        sJob job;
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            m_Changed.wait(lock, [this] { return m_bHasJob || m_bStop; });
            // A job already handed over is still carried out before the thread ends.
            if (m_bStop && !m_bHasJob)
                break;
            job = std::move(m_Job);
            // Both flags change under one lock, so WaitIdle can't see a moment in which the job
            // looks finished.
            m_bHasJob = false;
            m_bBusy = true;
        }
        auto fence = static_cast<GLsync>(job.m_pFence);
        for (;;) {
            // The timeout is in nanoseconds, so each wait lasts up to a second and is repeated. A
            // failed wait also ends the loop.
            const GLenum r = m_pClientWaitSync(fence, 0, 1000000000ull);
            if (r != GL_TIMEOUT_EXPIRED)
                break;
        }
        m_pDeleteSync(fence);
        // The server may still be reading the image for the last put.
        WaitPut();
        auto* image = static_cast<XImage*>(m_pImage);
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, m_uFbo);
        gl.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, job.m_uTexture, 0);
        gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
        gl.PixelStorei(GL_PACK_ROW_LENGTH, image->bytes_per_line / 4);
        // The target's first row is the picture's top, as the image's.
        for (const Rect& raw : job.m_vRead) {
            const Rect r = Clipped(raw, job.m_iWidth, job.m_iHeight);
            // The target address skips whole rows, then pixels of 4 bytes: with 2560 bytes a line,
            // top 2 and left 10 start at 2 * 2560 + 40 = 5160.
            if (r.right > r.left && r.bottom > r.top)
                gl.ReadPixels(r.left, r.top, r.right - r.left, r.bottom - r.top, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                              image->data + (size_t)r.top * image->bytes_per_line + (size_t)r.left * 4);
        }
        // Left attached, the texture's storage would live on after the device deleted it.
        gl.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        auto* own = static_cast<Display*>(m_pDisplay);
        std::vector<Rect> puts;
        for (const Rect& raw : job.m_vPut) {
            const Rect r = Clipped(raw, job.m_iWidth, job.m_iHeight);
            if (r.right > r.left && r.bottom > r.top)
                puts.push_back(r);
        }
        // Only the last put asks for word of completion: the server takes
        // them in order.
        for (size_t i = 0; i < puts.size(); ++i) {
            const Rect& r = puts[i];
            XShmPutImage(own, m_uWindow, static_cast<GC>(m_pGc), image, r.left, r.top, r.left, r.top,
                         (unsigned)(r.right - r.left), (unsigned)(r.bottom - r.top), i + 1 == puts.size());
        }
        XFlush(own);
        // Written before m_bBusy is cleared under the mutex, so whoever then finds the thread idle
        // also sees the right value.
        m_bPutPending = !puts.empty();
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_bBusy = false;
        }
        m_Changed.notify_all();
    }
    gl.DeleteFramebuffers(1, &m_uFbo);
    m_uFbo = 0;
    m_pMakeCurrent(m_pGlxDisplay, 0, 0, nullptr);
}

void cShmShow::WaitPut() {
    auto* own = static_cast<Display*>(m_pDisplay);
    if (!m_bPutPending || !own)
        return;
    m_bPutPending = false;
    // A put the server refused (the window gone) sends no word: give up
    // after a second rather than wait for ever.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    for (;;) {
        XEvent e;
        // The queue is emptied before polling, because events Xlib has already read no longer make
        // the socket readable. Events of other types are discarded.
        while (XPending(own)) {
            XNextEvent(own, &e);
            if (e.type == m_iCompletion)
                return;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return;
        pollfd p{ConnectionNumber(own), POLLIN, 0};
        poll(&p, 1, (int)left.count());
    }
}

// Needs the thread idle. The size is recorded only on success; after a failure it stays 0 by 0 and
// no image is held.
bool cShmShow::SizeImage(int width, int height) {
    WaitPut();
    DropImage();
    auto* own = static_cast<Display*>(m_pDisplay);
    auto* seg = new XShmSegmentInfo{};
    XImage* image =
        XShmCreateImage(own, static_cast<Visual*>(m_pVisual), (unsigned)m_iDepth, ZPixmap, nullptr, seg, width, height);
    // Run copies 4 bytes a pixel, so any other pixel size would not fit the rows.
    if (!image || image->bits_per_pixel != 32) {
        if (image)
            XDestroyImage(image);
        delete seg;
        return false;
    }
    seg->shmid = shmget(IPC_PRIVATE, (size_t)image->bytes_per_line * height, IPC_CREAT | 0600);
    void* at = seg->shmid >= 0 ? shmat(seg->shmid, nullptr, 0) : (void*)-1;
    if (at == (void*)-1) {
        if (seg->shmid >= 0)
            shmctl(seg->shmid, IPC_RMID, nullptr);
        XDestroyImage(image);
        delete seg;
        return false;
    }
    seg->shmaddr = image->data = static_cast<char*>(at);
    seg->readOnly = False;
    g_bErred = false;
    // XShmAttach only queues the request. XSync waits until the server has handled it, so a
    // refusal has reached OnXError before the flag is read.
    const bool attached = XShmAttach(own, seg) && (XSync(own, False), !g_bErred);
    // Gone once both sides have let go of it.
    shmctl(seg->shmid, IPC_RMID, nullptr);
    m_pImage = image;
    m_pSegment = seg;
    if (!attached) {
        m_pSegment = nullptr;
        shmdt(at);
        image->data = nullptr;
        XDestroyImage(image);
        m_pImage = nullptr;
        delete seg;
        return false;
    }
    m_iImageWidth = width;
    m_iImageHeight = height;
    return true;
}

void cShmShow::DropImage() {
    WaitPut();
    auto* own = static_cast<Display*>(m_pDisplay);
    auto* seg = static_cast<XShmSegmentInfo*>(m_pSegment);
    if (seg && own) {
        XShmDetach(own, seg);
        // Makes sure the server has handled the detach before the memory goes on this side.
        XSync(own, False);
    }
    if (seg)
        shmdt(seg->shmaddr);
    if (m_pImage) {
        // The pixels belong to the segment, already unmapped above, so the image must not keep a
        // pointer to them when it is destroyed.
        static_cast<XImage*>(m_pImage)->data = nullptr;
        XDestroyImage(static_cast<XImage*>(m_pImage));
    }
    delete seg;
    m_pImage = nullptr;
    m_pSegment = nullptr;
    m_iImageWidth = m_iImageHeight = 0;
}

} // namespace gl
} // namespace plat
