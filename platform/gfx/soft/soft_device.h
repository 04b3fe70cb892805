#pragma once

// The reference device: every pixel computed here, the same on every
// machine and for any number of threads. With a window it shows the picture
// through the window's SDL surface; without one it draws into memory only.

#include <atomic>

#include "platform/gfx/device_base.h"
#include "platform/gfx/soft/soft_raster.h"

struct SDL_Surface;
struct SDL_Rect;
union SDL_Event;

namespace plat {
namespace soft {

class cSoftDevice : public cDeviceBase {
public:
    // window null: a device without a window, config.iHeadless* in size.
    static HRes Create(SDL_Window* window, const PresentParams& params, const GfxConfig& config, IDevice** device);

    // Rasterises every draw made so far.
    void FinishDrawing();
    const cSoftRaster& Raster() const { return m_Raster; }
    // Off: every tile is drawn each frame (to measure what reuse saves).
    void SetTileReuse(bool on) { m_Raster.SetReuse(on); }
    // The parts of the picture the last present copied and reported to the
    // window (the whole picture after a new surface, a resize, an exposure
    // or a stretch).
    const std::vector<Rect>& PresentedRects() const { return m_vPresented; }
    std::string Describe() const override;

protected:
    HRes CreateBackBuffer(int width, int height) override;
    cTextureBase* NewTexture(int width, int height, int levels, uint32_t format, uint32_t pool) override;
    HRes DoDraw(uint32_t type, uint32_t primitiveCount, const uint8_t* vertices, uint32_t stride) override;
    void DoClear(const std::vector<Rect>& rects, uint32_t color) override;
    HRes DoPresent() override;
    void ReadFront(uint32_t* dest, int destPitchPixels, int width, int height) override;
    void OnStateChanged() override { m_bStateDirty = true; }

private:
    cSoftDevice(SDL_Window* window, int headlessWidth, int headlessHeight, int threads);
    ~cSoftDevice() override;
    uint32_t CurrentState();
    void ReleaseHeld();
    // The changed tiles as few rectangles, into m_vPresented.
    void CollectChangedRects(int width, int height);
    static int WatchWindow(void* self, SDL_Event* event);

    cSoftRaster m_Raster;
    bool m_bStateDirty = true;
    uint32_t m_uState = 0;
    std::vector<ITexture*> m_vHeld; // textures that pending draws read
    std::vector<uint32_t> m_vFront;
    int m_iFrontWidth = 0, m_iFrontHeight = 0;
    // The last picture went only to the window's surface, which then is the
    // front image (one copy a frame fewer).
    bool m_bFrontInSurface = false;
    // What the front image was last written to, to know when it must be
    // written whole: 0 nothing yet, 1 the window's surface, 2 m_vFront.
    int m_iFrontTarget = 0;
    SDL_Surface* m_pFrontSurface = nullptr;
    int m_iSurfaceW = 0, m_iSurfaceH = 0, m_iSurfacePitch = 0;
    // Set from SDL's event watch when the window's content was lost.
    std::atomic<bool> m_bShowWhole{true};
    std::vector<Rect> m_vPresented;
    std::vector<SDL_Rect> m_vSdlRects;
};

} // namespace soft
} // namespace plat
