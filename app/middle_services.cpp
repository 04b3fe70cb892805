/*
 * Answers what the scene screens ask with engine calls and fixed values, and chooses the object
 * that they ask. GetMiddleServices hands out the object last given to SetMiddleServices, or the
 * static default when that was null, so an override is reached through the virtual methods. The
 * seed, the particle map and the path preview are members, so installing another object also
 * switches to its state. The window methods look the GUI up again on every call and do nothing
 * without one.
 */
#include "app/middle_services.h"

#include "app/random.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "engine/platform_layer.h"
#include "engine/texture.h"
#include "platform/host/host.h"

namespace {

cMiddleServices g_DefaultServices;
cMiddleServices* g_pServices = nullptr;

} // namespace

cMiddleServices::~cMiddleServices() = default;

qim::vec2 cMiddleServices::GetCursorPosition() {
    plat::POINT point{0, 0};
    // The tests run left to right: the host is asked only when there is a GUI to convert the
    // point, and a failed read also gives (0, 0).
    if (!qim::g_pGame || !qim::g_pGame->m_pGUI || !plat::GetCursorPos(point))
        return qim::vec2{0.0f, 0.0f};
    plat::ScreenToClient(qim::g_Platform.m_hWnd, point);
    int x = point.x;
    int y = point.y;
    qim::g_pGame->m_pGUI->ScreenToVirtual(x, y);
    return qim::vec2{static_cast<float>(x), static_cast<float>(y)};
}

int32_t cMiddleServices::GetDeveloperFlag() { return 0; }

int32_t cMiddleServices::GetLevelVersion() { return kCurrentLevelVersion; }

int32_t cMiddleServices::GetResourceCount() { return 5; }

int32_t cMiddleServices::Random(int32_t lo, int32_t hi) { return RandomNext(m_uSeed, lo, hi); }

const sPathPreview* cMiddleServices::GetPathPreview() {
    return m_PathPreview.m_vPoints.size() >= 2 ? &m_PathPreview : nullptr;
}

sPathPreview& cMiddleServices::GetPathPreviewRecord() { return m_PathPreview; }

cParticleInfos& cMiddleServices::GetParticleInfos() { return m_ParticleInfos; }

sProfileReading cMiddleServices::ReadProfileValue(const std::vector<std::string>&) { return sProfileReading(); }

void cMiddleServices::DrawSideBars(qim::cRenderBatch* batch) {
    // Looked up on each call, so a texture registered after this object was made is still found.
    qim::cTexturePtr texture = qim::FindTexture("widescreen");
    // The leading :: is needed below, because this method hides the free function of the same
    // name.
    if (texture)
        ::DrawSideBars(batch, texture);
}

int32_t cMiddleServices::ShowWindow(const std::string& name, int32_t) {
    qim::cGUI* gui = qim::g_pGame ? qim::g_pGame->m_pGUI : nullptr;
    if (!gui)
        return 1;
    if (!gui->FindWindow(name)) {
        qim::Log("cMiddle", QIM_LOG_WARNING, "ShowWindow: window '%s' not found", name);
        return 1;
    }
    if (name != "messagebox")
        CloseAllWindows();
    gui->ShowWindow(name);
    return 1;
}

void cMiddleServices::CloseAllWindows() {
    qim::cGUI* gui = qim::g_pGame ? qim::g_pGame->m_pGUI : nullptr;
    if (!gui)
        return;
    for (qim::cWindow* window = gui->GetFirstWindow(); window; window = gui->GetNextWindow(window))
        if (gui->IsWindowShown(window) && window->m_sName != "level_achieve" && window->m_pFunction)
            window->SendMessage(qim::WMSG_CLOSE, 0, 0);
}

std::string cMiddleServices::GetActiveGameMode() { return std::string(); }

cMiddleServices* GetMiddleServices() { return g_pServices ? g_pServices : &g_DefaultServices; }

void SetMiddleServices(cMiddleServices* services) { g_pServices = services; }
