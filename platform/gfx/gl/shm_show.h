#pragma once

// Showing frames through the X server's shared memory, from a thread of its
// own. The driver's own present puts its image and then waits for the server
// to have taken it, with the rasteriser idle meanwhile. Here a present hands
// the frame's target over and returns: the thread waits for the frame to be
// drawn, reads the changed parts into one shared image (which therefore
// always holds the last picture shown) and puts them into the window, while
// the next frame is drawn into the other target.

#include <SDL.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/gfx/gfx_values.h"
#include "platform/gfx/gl/gl_functions.h"
#include "platform/gfx/gl/loss_watch.h"

namespace plat {
namespace gl {

class cShmShow {
public:
    cShmShow() = default;
    cShmShow(const cShmShow&) = delete;
    cShmShow& operator=(const cShmShow&) = delete;
    ~cShmShow();

    // True where the window is an X11 one whose pixels are 32-bit words in
    // this machine's order with red, green and blue in bytes 2, 1 and 0, the
    // server shares memory with us, and a context sharing context's objects
    // (context is current, and is again on return) can be current on the
    // thread without a drawable. Only then does it watch the window's events.
    bool Start(SDL_Window* window, SDL_GLContext context, const cGlFunctions& gl);
    bool Available() const { return m_bStarted; }
    // Shows what was handed over, then lets go of the thread, its context
    // and the image; Start may follow.
    void Stop();

    // Hands over a frame: once the commands before it are done, the rows
    // from the top of texture's read rectangles go into the image, and the
    // image's put rectangles into the window. texture is width x height, as
    // the window; nothing may write it until the next Show or Finish has
    // returned. Returns once the frame before has been read and put.
    // False, with nothing handed over, where the image cannot be made.
    bool Show(GLuint texture, int width, int height, std::vector<Rect> read, std::vector<Rect> put);
    // Returns once every frame handed over is in the window.
    void Finish();
    // The window system may have dropped what the window showed since the
    // last call.
    bool TakeLost() { return m_Loss.TakeLost(); }

private:
    struct sJob {
        GLuint m_uTexture = 0;
        void* m_pFence = nullptr;
        int m_iWidth = 0, m_iHeight = 0;
        std::vector<Rect> m_vRead, m_vPut;
    };

    void Run();
    // On the thread: the image sized to the frame; the last put taken.
    bool SizeImage(int width, int height);
    void WaitPut();
    void DropImage();
    // Waits until no job is handed over and not yet put.
    void WaitIdle(std::unique_lock<std::mutex>& lock);

    const cGlFunctions* m_pGl = nullptr;
    PFNGLFENCESYNCPROC m_pFenceSync = nullptr;
    PFNGLCLIENTWAITSYNCPROC m_pClientWaitSync = nullptr;
    PFNGLDELETESYNCPROC m_pDeleteSync = nullptr;
    int (*m_pMakeCurrent)(void* display, unsigned long draw, unsigned long read, void* context) = nullptr;

    SDL_GLContext m_pContext = nullptr; // ours, sharing the device's objects
    void* m_pGlxDisplay = nullptr;      // the connection the contexts live on
    void* m_pDisplay = nullptr;         // the thread's own connection
    unsigned long m_uWindow = 0;
    void* m_pVisual = nullptr;
    int m_iDepth = 0;
    void* m_pGc = nullptr;
    void* m_pImage = nullptr; // XImage over the shared segment
    void* m_pSegment = nullptr;
    int m_iImageWidth = 0, m_iImageHeight = 0;
    int m_iCompletion = 0; // the completion event's type
    bool m_bPutPending = false;
    GLuint m_uFbo = 0;

    bool m_bStarted = false;
    std::thread m_Thread;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_bHasJob = false, m_bBusy = false, m_bStop = false, m_bFailed = false;
    bool m_bBroken = false; // the server would not take an image
    sJob m_Job;
    cLossWatch m_Loss;
};

} // namespace gl
} // namespace plat
