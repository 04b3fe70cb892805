/*
 * Sets up the global renderer with a chosen device for one test and takes it down afterwards. The
 * constructor fills the present parameters, creates the renderer and its screen rectangle, then
 * makes the device. NewDevice and UseDevice both store the device in m_pDevice, copy it into the
 * renderer's record through Publish and then set the hardware defaults. ReleaseDevice gives back
 * the one reference held and publishes the null. Log lines and recorded calls are drained by
 * reading: what one call returns, the next does not.
 */
#include "tests/support/render_fixture.h"

#include "engine/console.h"
#include "engine/texture.h"
#include "platform/gfx/soft/soft_device.h"

namespace qim_test {

cRenderFixture::cRenderFixture(eTestDevice device, int width, int height, bool autoDepth)
    : m_pLog(new qim::cLog(1366.0f, 768.0f)),
      m_eDevice(device),
      m_iWidth(width),
      m_iHeight(height),
      m_bAutoDepth(autoDepth),
      m_Params{} {
    // Asking for depth also changes the colour format: 16-bit R5G6B5 with D16 depth, otherwise
    // 32-bit colour with alpha.
    m_Params.BackBufferFormat = autoDepth ? plat::FMT_R5G6B5 : plat::FMT_A8R8G8B8;
    m_Params.BackBufferCount = 1;
    m_Params.SwapEffect = plat::SWAPEFFECT_COPY;
    m_Params.Windowed = 1;
    m_Params.EnableAutoDepthStencil = autoDepth ? 1 : 0;
    m_Params.AutoDepthStencilFormat = autoDepth ? (uint32_t)plat::FMT_D16 : 0u;
    qim::CreateRender();
    // A height of 0 gives a rectangle 1 high, while m_iHeight keeps the 0.
    qim::g_pRender->SetScreenRect(qim::sIntRect{0, 0, width, height < 1 ? 1 : height});
    if (device != eTestDevice::None)
        NewDevice();
    // Set-up lines are dropped, so the first TakeLog of a test starts with its own.
    TakeLog();
}

cRenderFixture::~cRenderFixture() {
    // Textures are global: the next test starts with an empty registry.
    qim::ClearTextureRegistry();
    // Must come before DestroyRender, because clearing the record needs the renderer.
    ReleaseDevice();
    qim::DestroyRender();
}

void cRenderFixture::NewDevice() {
    // A held device is kept; call ReleaseDevice first to get a fresh one.
    if (m_pDevice)
        return;
    if (m_eDevice == eTestDevice::Recording) {
        m_pCalls = std::make_shared<plat::cCallLog>();
        m_pDevice = plat::cRecordingDevice::Create(m_pCalls, nullptr, m_Params, m_iWidth, m_iHeight);
    } else if (m_eDevice == eTestDevice::Software) {
        plat::GfxConfig config;
        config.iHeadlessWidth = m_iWidth;
        config.iHeadlessHeight = m_iHeight;
        config.iSoftThreads = 1;
        plat::soft::cSoftDevice::Create(nullptr, m_Params, config, &m_pDevice);
    }
    Publish();
    qim::g_pRender->SetHardwareDefaults();
    // Forgets the calls made by creation and defaults, so TakeCalls starts with the test's.
    if (m_pCalls)
        m_pCalls->Clear();
}

void cRenderFixture::UseDevice(plat::IDevice* device) {
    ReleaseDevice();
    // With the kind set to None, Recording returns null instead of casting a device of unknown
    // type.
    m_eDevice = eTestDevice::None;
    m_pCalls.reset();
    m_pDevice = device;
    if (m_pDevice)
        m_pDevice->AddRef();
    Publish();
    qim::g_pRender->SetHardwareDefaults();
}

void cRenderFixture::Publish() {
    qim::cDeviceRecord& record = qim::g_pRender->GetDeviceRecord();
    record.m_pDevice = m_pDevice;
    record.m_PresentParams = m_Params;
    record.m_pDepthStencil = nullptr;
}

void cRenderFixture::ReleaseDevice() {
    if (!m_pDevice)
        return;
    m_pDevice->Release();
    m_pDevice = nullptr;
    if (qim::g_pRender)
        Publish();
}

plat::cRecordingDevice* cRenderFixture::Recording() const {
    return m_eDevice == eTestDevice::Recording ? static_cast<plat::cRecordingDevice*>(m_pDevice) : nullptr;
}

std::vector<std::string> cRenderFixture::TakeCalls() {
    std::vector<std::string> lines;
    if (m_pCalls) {
        lines = m_pCalls->Lines();
        m_pCalls->Clear();
    }
    return lines;
}

int cRenderFixture::TextureId(const qim::cDeviceTexture* texture) const {
    plat::cRecordingDevice* d = Recording();
    return d && texture ? d->TextureId(texture->m_pTexture) : 0;
}

std::vector<std::string> cRenderFixture::TakeLog() {
    const std::vector<std::string>& all = m_pLog->GetConsole()->GetLines();
    // If the console now holds fewer lines than were seen, say 4 after 10, the start is capped at
    // 4 and the result is empty.
    std::vector<std::string> fresh(all.begin() + (std::ptrdiff_t)std::min(m_uLogSeen, all.size()), all.end());
    m_uLogSeen = all.size();
    return fresh;
}

bool cRenderFixture::Logged(const std::string& text) {
    // TakeLog marks all new lines as seen, even those after a match, so a second call cannot find
    // them.
    for (const std::string& line : TakeLog())
        if (line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0)
            return true;
    return false;
}

bool cRenderFixture::Frame(void (*draw)(void* context), void* context, std::vector<uint8_t>& rgbTopDown) {
    if (!m_pDevice || plat::Failed(m_pDevice->BeginScene()))
        return false;
    draw(context);
    m_pDevice->EndScene();
    if (plat::Failed(m_pDevice->Present(nullptr, nullptr, nullptr, nullptr)))
        return false;
    int width = 0, height = 0;
    return ReadFrameTopDown(rgbTopDown, width, height) && width == m_iWidth && height == m_iHeight;
}

std::string RenderGoldenDir() {
    const std::string fixtures = FixturesDir();
    // An unset directory stays empty instead of turning into "/render".
    return fixtures.empty() ? fixtures : fixtures + "/render";
}

} // namespace qim_test
