// The scene's loading mode: when a scene gets the focus it brings the
// engine's texture registry in line with the textures it asked for (file
// textures wanted are loaded, those no longer wanted released), one changed
// texture per tick so that the screen keeps drawing, and then plays.

#include <iterator>

#include "app/gui_lookup.h"
#include "app/sprite_lookup.h"
#include "engine/ctrl_progress.h"
#include "engine/draw2d.h"
#include "engine/format.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/texture.h"
#include "engine/window.h"
#include "scene/scene_widget.h"

namespace {

// Walks the texture registry in key order, spread over ticks, with m_sNextLoadName as the
// bookmark. Entering the mode sets it to the first key; TickLoading resumes there, stops after a
// texture whose Apply returns true, and stores the key that follows. An empty name means the walk
// is over and switches to play mode. m_iLoadedCount, the entries passed so far, feeds both the
// progress bar and the percentage in RenderLoading.
const char kLoadingWindow[] = "loading";

qim::cGUI* Gui() { return qim::g_pGame ? qim::g_pGame->m_pGUI : nullptr; }

qim::cProgressBarSysCtrl* LoadingProgress() {
    return dynamic_cast<qim::cProgressBarSysCtrl*>(FindControl(kLoadingWindow, "progress", false));
}

} // namespace

int cBaseWidget::OnLoadingEvent(int code, intptr_t) {
    qim::cGUI* gui = Gui();
    if (code == SCENE_EVENT_ENTER_MODE) {
        if (gui)
            gui->ShowWindow(kLoadingWindow);
        FindControl(kLoadingWindow, "progress", true);
        m_iLoadedCount = 0;
        const qim::TextureRegistry& registry = qim::GetTextureRegistry();
        // With an empty registry the name stays empty, so the first tick goes straight to play.
        m_sNextLoadName = registry.empty() ? std::string() : registry.begin()->first;
    } else if (code == SCENE_EVENT_LEAVE_MODE) {
        if (qim::cWindow* window = gui ? gui->FindWindow(kLoadingWindow) : nullptr)
            window->SendMessage(qim::WMSG_CLOSE, 0, 0);
    }
    return 0;
}

void cBaseWidget::TickLoading() {
    if (m_sNextLoadName.empty()) {
        SetMode(WIDGET_MODE_PLAY);
        return;
    }
    const qim::TextureRegistry& registry = qim::GetTextureRegistry();
    // A stored key, unlike an iterator, survives changes to the registry between ticks:
    // lower_bound goes on at the next key if this one has gone.
    auto it = registry.lower_bound(m_sNextLoadName);
    // Cleared first, so that running off the end or stopping at the last entry leaves it empty and
    // the next tick starts play.
    m_sNextLoadName.clear();
    for (; it != registry.end(); ++it) {
        ++m_iLoadedCount;
        if (it->second && it->second->Apply()) {
            auto next = std::next(it);
            if (next != registry.end())
                m_sNextLoadName = next->first;
            break;
        }
    }
    if (qim::cProgressBarSysCtrl* progress = LoadingProgress())
        progress->SetProgress(
            registry.empty() ? 0.0f : static_cast<float>(m_iLoadedCount) / static_cast<float>(registry.size()));
}

void cBaseWidget::RenderLoading(qim::cRenderBatch* batch) {
    if (!batch)
        return;
    qim::SetBlendMode(qim::BLEND_MODE_NONE, 0.0f);
    batch->Clear();
    batch->AddQuad(nullptr, qim::sRectF{0.0f, 0.0f, 1.0f, 1.0f},
                   qim::sRectF{0.0f, 0.0f, qim::kVirtualWidth, qim::kVirtualHeight}, 0xFF000000u);
    batch->Flush();
    const size_t count = qim::GetTextureRegistry().size();
    // Multiplied before dividing, and in 64 bits, so the fraction is not lost early: 3 of 8
    // entries give 300 / 8 = 37.
    const int percent =
        count == 0 ? 0 : static_cast<int>(static_cast<int64_t>(m_iLoadedCount) * 100 / static_cast<int64_t>(count));
    qim::SetBlendMode(qim::BLEND_MODE_ALPHA, 0.0f);
    DrawTextCentered(batch, qim::Format("%i", percent), qim::kVirtualWidth / 2.0f, qim::kVirtualHeight / 2.0f);
    qim::SetBlendMode(qim::BLEND_MODE_NONE, 0.0f);
}
