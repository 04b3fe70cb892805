/*
 * Sets up an engine core for GUI tests, draws its frames and collects the log lines and sound
 * requests it produces. The constructor installs the fake host and the sound hook before it
 * creates the game, and the destructor removes them only after the game is gone. Sound names
 * gather in one list shared by the whole process, so two cores alive together would mix their
 * requests. Frame works only for a core built with the software device.
 */
#include "tests/support/gui_fixture.h"

#include <algorithm>

#include "engine/sound_manager.h"
#include "engine/sound_request_hook.h"

namespace qim_test {

namespace {

std::vector<std::string>& SoundRequests() {
    static std::vector<std::string> names;
    return names;
}

// The hook is a plain function with no pointer to a core, which is why the names go to a static
// list.
void OnSoundRequest(const std::string& name) { SoundRequests().push_back(name); }

} // namespace

cGuiCore::cGuiCore(bool software, int width, int height) : m_iWidth(width), m_iHeight(height) {
    plat::SetHostBackend(&m_Host);
    SoundRequests().clear();
    qim::SetSoundRequestHook(&OnSoundRequest);
    m_pGame.reset(new qim::cGame());
    if (software) {
        plat::PresentParams params{};
        params.BackBufferFormat = plat::FMT_A8R8G8B8;
        params.BackBufferCount = 1;
        params.SwapEffect = plat::SWAPEFFECT_COPY;
        params.Windowed = 1;
        plat::GfxConfig config;
        config.iHeadlessWidth = width;
        config.iHeadlessHeight = height;
        config.iSoftThreads = 1;
        plat::soft::cSoftDevice::Create(nullptr, params, config, &m_pDevice);
        qim::cDeviceRecord& record = qim::g_pRender->GetDeviceRecord();
        record.m_pDevice = m_pDevice;
        record.m_PresentParams = params;
        qim::g_pRender->SetHardwareDefaults();
    }
    m_pGame->Resize(width, height);
}
cGuiCore::~cGuiCore() {
    if (m_pDevice) {
        // Device textures go before the device.
        qim::ReleaseAllTextures();
        // Cleared before the release, so that the renderer's record does not keep a dangling
        // pointer while the game is torn down.
        qim::g_pRender->GetDeviceRecord().m_pDevice = nullptr;
        m_pDevice->Release();
        m_pDevice = nullptr;
    }
    m_pGame.reset();
    qim::SetSoundRequestHook(nullptr);
    plat::SetHostBackend(nullptr);
}

std::vector<std::string> cGuiCore::TakeMissingSounds() {
    std::vector<std::string> missing;
    // Loading is checked now, not when the sound was asked for. Without a sound manager every
    // request counts as missing, and repeated names stay repeated.
    for (const std::string& name : SoundRequests())
        if (!qim::g_pSoundManager || qim::g_pSoundManager->FindSoundBuffer(name) == 0)
            missing.push_back(name);
    SoundRequests().clear();
    return missing;
}

std::vector<std::string> cGuiCore::TakeLog() {
    std::vector<std::string> all = qim_test::ConsoleLines();
    // The min keeps the start inside the list if it has become shorter: with 10 lines seen and 4
    // present, nothing is returned and counting resumes from 4.
    std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(m_uSeen, all.size())), all.end());
    m_uSeen = all.size();
    return fresh;
}

bool cGuiCore::Frame(uint32_t background, std::vector<uint8_t>& rgbTopDown) {
    if (!m_pDevice || plat::Failed(m_pDevice->BeginScene()))
        return false;
    qim::cDeviceRecord& record = qim::g_pRender->GetDeviceRecord();
    m_pDevice->Clear(0, nullptr, plat::CLEAR_TARGET, background, 1.0f, record.m_uClearStencil);
    m_pGame->m_pGUI->Render();
    m_pDevice->EndScene();
    if (plat::Failed(m_pDevice->Present(nullptr, nullptr, nullptr, nullptr)))
        return false;
    int width = 0, height = 0;
    // A frame of another size than the core's is a failure, though rgbTopDown has been overwritten
    // by then.
    return qim_test::ReadFrameTopDown(rgbTopDown, width, height) && width == m_iWidth && height == m_iHeight;
}

std::shared_ptr<qim::cFont> MakeBoxFont(const std::string& name, const std::string& chars, int w, int h, int bearingY) {
    std::shared_ptr<qim::cFont> font = qim::GetOrCreateFont(name);
    font->Init(name, "test", h + 2);
    font->SetTexture("", 64, 64);
    // Goes byte by byte, so a multi-byte character would be split into several glyphs.
    for (char ch : chars)
        font->AddGlyph(std::string(1, ch), 0, 0, w, h, 0, bearingY, w + 1, 0);
    return font;
}

} // namespace qim_test
