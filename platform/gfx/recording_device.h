#pragma once

// A device object and a device that draw nothing and log every call, one
// text line each ("SetRenderState(22, 1)"), with results a test can script:
// creation attempts that fail, cooperative-level answers, failing presents,
// texture creations, locks or draws. States are kept, so Get calls answer
// as a real device would.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/device_base.h"

namespace plat {

class cCallLog {
public:
    void Add(std::string line) { m_vLines.push_back(std::move(line)); }
    const std::vector<std::string>& Lines() const { return m_vLines; }
    void Clear() { m_vLines.clear(); }
    // The next `times` calls named `call` return `result` and change nothing.
    void FailNext(const std::string& call, HRes result, int times = 1);
    // A scripted result for this call, if one is due.
    bool Scripted(const std::string& call, HRes& result);

private:
    std::vector<std::string> m_vLines;
    std::map<std::string, std::deque<HRes>> m_Scripts;
};

class cRecordingDevice : public cDeviceBase {
public:
    static cRecordingDevice* Create(std::shared_ptr<cCallLog> log, SDL_Window* window, const PresentParams& params,
                                    int clientWidth, int clientHeight);

    cCallLog& Log() { return *m_pLog; }
    std::shared_ptr<cDeviceLink> Link() const { return m_pLink; }
    // Answers for the coming TestCooperativeLevel calls, in order; when none
    // is queued the emulated state answers.
    void QueueCooperativeLevel(HRes result) { m_qCooperative.push_back(result); }
    // Tests: the device answers as one whose presents wait for the display
    // (without waiting).
    void SetPresentPacedForTests(bool paced) { m_bPacedForTests = paced; }
    bool IsPresentPaced() const override { return m_bPacedForTests || cDeviceBase::IsPresentPaced(); }
    std::string Describe() const override { return "the recording device"; }
    // The id a texture is logged with ("tex#1"); 0 for null.
    int TextureId(ITexture* texture) const;

    HRes TestCooperativeLevel() override;
    HRes Reset(PresentParams* params) override;
    HRes BeginScene() override;
    HRes EndScene() override;
    HRes Present(const Rect* src, const Rect* dest, SDL_Window* destWindow, const void* dirty) override;
    HRes GetDeviceCaps(DeviceCaps* caps) override;
    HRes GetDisplayMode(DisplayMode* mode) override;
    HRes GetDepthStencilSurface(ISurface** surface) override;
    HRes CreateDepthStencilSurface(uint32_t width, uint32_t height, uint32_t format, uint32_t multiSample,
                                   ISurface** surface) override;
    HRes CreateImageSurface(uint32_t width, uint32_t height, uint32_t format, ISurface** surface) override;
    HRes GetFrontBuffer(ISurface* dest) override;
    HRes SetRenderState(uint32_t state, uint32_t value) override;
    HRes SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value) override;
    HRes SetTransform(uint32_t state, const Matrix* matrix) override;
    HRes GetTransform(uint32_t state, Matrix* matrix) override;
    HRes SetViewport(const Viewport* viewport) override;
    HRes GetViewport(Viewport* viewport) override;
    HRes SetMaterial(const Material* material) override;
    HRes SetTexture(uint32_t stage, ITexture* texture) override;
    HRes SetVertexShader(uint32_t fvf) override;
    HRes CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format, uint32_t pool,
                       ITexture** texture) override;
    HRes DrawPrimitiveUP(uint32_t type, uint32_t primitiveCount, const void* vertices, uint32_t stride) override;
    HRes Clear(uint32_t count, const Rect* rects, uint32_t flags, uint32_t color, float z, uint32_t stencil) override;
    void OnWindowResized(int width, int height) override;
    void SimulateDeviceLost(bool lost) override;

protected:
    HRes CreateBackBuffer(int width, int height) override;
    cTextureBase* NewTexture(int width, int height, int levels, uint32_t format, uint32_t pool) override;
    HRes DoDraw(uint32_t type, uint32_t primitiveCount, const uint8_t* vertices, uint32_t stride) override;
    void DoClear(const std::vector<Rect>& rects, uint32_t color) override;
    HRes DoPresent() override { return kOk; }
    void ReadFront(uint32_t* dest, int destPitchPixels, int width, int height) override;

private:
    cRecordingDevice(std::shared_ptr<cCallLog> log, SDL_Window* window, int clientWidth, int clientHeight);
    HRes Done(const std::string& line, const std::string& call, HRes result);

    std::shared_ptr<cCallLog> m_pLog;
    std::deque<HRes> m_qCooperative;
    int m_iNextTexture = 1;
    bool m_bPacedForTests = false;
    friend class cRecordingTexture;
};

class cRecordingGfx : public IGfx {
public:
    cRecordingGfx();

    cCallLog& Log() { return *m_pLog; }
    std::shared_ptr<cCallLog> SharedLog() { return m_pLog; }
    // What GetAdapterDisplayMode reports (X8R8G8B8 by default).
    void SetDesktop(uint32_t width, uint32_t height, uint32_t format);
    // The device most recently made while it lives (not referenced), else null.
    cRecordingDevice* LastDevice() const;

    uint32_t AddRef() override { return ++m_uRefs; }
    uint32_t Release() override;
    uint32_t GetAdapterCount() override { return 1; }
    HRes GetAdapterDisplayMode(uint32_t adapter, DisplayMode* mode) override;
    HRes CheckDeviceFormat(uint32_t adapter, uint32_t devType, uint32_t adapterFormat, uint32_t usage,
                           uint32_t resourceType, uint32_t checkFormat) override;
    HRes CheckDepthStencilMatch(uint32_t adapter, uint32_t devType, uint32_t adapterFormat, uint32_t renderTargetFormat,
                                uint32_t depthStencilFormat) override;
    HRes GetDeviceCaps(uint32_t adapter, uint32_t devType, DeviceCaps* caps) override;
    HRes CreateDevice(uint32_t adapter, uint32_t devType, SDL_Window* focusWindow, uint32_t flags,
                      PresentParams* params, IDevice** device) override;

private:
    ~cRecordingGfx() override = default;
    std::shared_ptr<cCallLog> m_pLog;
    DisplayMode m_Desktop{1366, 768, 60, FMT_X8R8G8B8};
    std::shared_ptr<cDeviceLink> m_pLastLink;
    uint32_t m_uRefs = 1;
};

} // namespace plat
