/*
 * Plays the opening pictures from a queue of timed nodes. The constructor asks for the textures
 * first and then lets the script fill the queue through AddNode. Tick advances the shared fade
 * value and the shown node's remaining time by a thirtieth of a second per call and moves the
 * index on when that time is used up; Render turns the same index and fade into quads. Input
 * changes just the node's time and leaves the switching to Tick.
 */
#include "scene/splash_widget.h"

#include <cmath>

#include "app/middle.h"
#include "app/script_call.h"
#include "app/sprite_lookup.h"
#include "engine/draw2d.h"
#include "engine/file_prefetch.h"
#include "engine/file_system.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/render.h"
#include "engine/script.h"
#include "engine/texture.h"

namespace {

const float kTick = 1.0f / 30.0f;
const float kFadeOutTime = 0.5f;

} // namespace

cSplashWidget::cSplashWidget(cMiddle* application)
    : qim::cWidget("splash"),
      m_pApplication(application),
      m_uIndex(0),
      m_fFadeFrom(0.0f),
      m_fFadeTo(0.0f),
      m_fFade(0.0f),
      m_fFadeSpeed(2.0f),
      m_fFadeTimer(0.0f),
      m_fFadeLength(0.0f),
      m_bFadingOut(false) {
    const qim::cPath folder("{StaticPath}/texture/splash/");
    // The pictures decode side by side; each is loaded in turn.
    qim::PrefetchImageFolder(folder);
    qim::cFileFinder finder;
    for (qim::cPath entry = finder.FindFirst(folder); !entry.IsEmpty(); entry = finder.FindNext())
        if (!qim::FolderExists(entry))
            LoadTexture(entry, false);
    // A splash.lua without FillSplash must not run an older script's.
    ClearScriptGlobal("FillSplash");
    // The call is made only when luafile returns 0. The cast picks the cSplashScreen base, whose
    // address can differ from that of the widget as a whole.
    if (qim::luafile(qim::cPath("{StaticPath}/conf/splash.lua")) == 0)
        CallScriptWithHandle("FillSplash", static_cast<cSplashScreen*>(this));
    StartFade(1.0f);
}

cSplashWidget::~cSplashWidget() = default;

void cSplashWidget::StartFade(float target) {
    m_fFadeFrom = m_fFade;
    m_fFadeTo = target;
    m_fFadeTimer = 0.0f;
    // The length follows from the distance at constant speed: 0 to 1 at speed 2 takes 0.5 seconds,
    // 0.5 to 1 takes 0.25.
    m_fFadeLength = std::fabs(target - m_fFade) / m_fFadeSpeed;
    // With no distance to go, timer and length are both 0, so Tick skips the fade and its division
    // by the length.
    if (m_fFadeLength < 0.0001f) {
        m_fFadeLength = 0.0f;
        m_fFade = target;
    }
}

void cSplashWidget::Tick() {
    if (m_uIndex >= m_Nodes.size()) {
        // The nodes name textures, so they are dropped before the registry is cleared. An empty
        // queue ends up here on the first Tick.
        m_Nodes.clear();
        m_uIndex = 0;
        qim::ClearTextureRegistry();
        if (m_pApplication)
            m_pApplication->EndSplash();
        return;
    }
    // The exact comparison works because a finished fade copies the length into the timer.
    if (m_fFadeTimer != m_fFadeLength) {
        m_fFadeTimer += kTick;
        if (m_fFadeTimer >= m_fFadeLength) {
            m_fFadeTimer = m_fFadeLength;
            m_fFade = m_fFadeTo;
        } else {
            m_fFade = m_fFadeFrom + (m_fFadeTo - m_fFadeFrom) * m_fFadeTimer / m_fFadeLength;
        }
    }
    SplashNode& node = m_Nodes[m_uIndex];
    node.m_fTime -= kTick;
    // The fade-out starts half a second before the end, the time a full fade needs at speed 2; the
    // flag keeps it from restarting on the ticks that follow.
    if (!m_bFadingOut && node.m_fTime <= kFadeOutTime) {
        StartFade(0.0f);
        m_bFadingOut = true;
    }
    if (node.m_fTime <= 0.0f) {
        ++m_uIndex;
        // Starts from the present fade value, so after a skip at full brightness the next node
        // stands at full at once.
        StartFade(1.0f);
        m_bFadingOut = false;
    }
}

void cSplashWidget::Update(float) {}

void cSplashWidget::OnFocus() {}

void cSplashWidget::OnLostFocus() {}

void cSplashWidget::Render() {
    const float* color = m_pApplication ? m_pApplication->m_afClearColor : nullptr;
    qim::ClearScreen(color ? color[0] : 0.0f, color ? color[1] : 0.0f, color ? color[2] : 0.0f, 1.0f);
    if (m_uIndex >= m_Nodes.size())
        return;
    qim::SetOrthoProjection(true, qim::kVirtualWidth, qim::kVirtualHeight);
    qim::SetBlendMode(qim::BLEND_MODE_ALPHA, 0.0f);
    qim::cRenderBatch* batch = GetRenderBatch();
    const SplashNode& node = m_Nodes[m_uIndex];
    if (batch) {
        batch->Clear();
        // A fade of 0.5 gives 127.5, cut to 127, and so the colour 0x7FFFFFFF.
        const uint32_t alpha = static_cast<uint32_t>(static_cast<int32_t>(m_fFade * 255.0f)) & 0xFFu;
        const uint32_t white = (alpha << 24) | 0x00FFFFFFu;
        for (size_t i = 0; i < node.m_vImages.size() && i < node.m_vRects.size(); ++i) {
            const qim::sRectF& r = node.m_vRects[i];
            const qim::sRectF rect{std::floor(r.x), std::floor(r.y), std::floor(r.width), std::floor(r.height)};
            batch->AddQuad(node.m_vImages[i], qim::sRectF{0.0f, 0.0f, 1.0f, 1.0f}, rect, white);
        }
        batch->Flush();
    }
    qim::SetBlendMode(qim::BLEND_MODE_NONE, 0.0f);
    if (qim::cRender* render = qim::g_pRender) {
        render->SetVertexFormat(qim::kVertexFormat2D);
        const qim::sIntRect& screen = render->GetScreenRect();
        render->SetViewport(screen.x, screen.y, screen.width, screen.height);
    }
    if (qim::g_pGame && !qim::g_pGame->m_bHideGui && qim::g_pGame->m_pGUI)
        qim::g_pGame->m_pGUI->Render();
}

int cSplashWidget::OnInput(int event, intptr_t) {
    // Past the last node (or without any) there is nothing to skip.
    if ((event == qim::WIDGET_EVENT_KEY_DOWN || event == qim::WIDGET_EVENT_MOUSE_DOWN) && m_uIndex < m_Nodes.size())
        m_Nodes[m_uIndex].m_fTime = 0.0f;
    return 0;
}

void cSplashWidget::SetBackColor(float r, float g, float b) {
    if (!m_pApplication)
        return;
    m_pApplication->m_afClearColor[0] = r;
    m_pApplication->m_afClearColor[1] = g;
    m_pApplication->m_afClearColor[2] = b;
    m_pApplication->m_afClearColor[3] = 1.0f;
}

SplashNode* cSplashWidget::AddNode(float seconds) {
    m_Nodes.emplace_back();
    m_Nodes.back().m_fTime = seconds;
    return &m_Nodes.back();
}

// Compares addresses without reading through the pointer, so null or an old handle can be asked
// about.
bool cSplashWidget::OwnsNode(const SplashNode* node) const {
    for (const SplashNode& own : m_Nodes)
        if (&own == node)
            return true;
    return false;
}
