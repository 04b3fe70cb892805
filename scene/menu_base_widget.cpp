/*
 * Keeps the menu scene between visits in a byte buffer held by g_pMiddle: gaining the focus loads
 * the scene from it, and losing the focus writes it back. The editor's save command fills the same
 * buffer before the menu file is saved. Entering play opens the menu window and leaving play
 * closes all windows. Without g_pMiddle the buffer steps are skipped.
 */
#include "scene/menu_base_widget.h"

#include "app/middle.h"
#include "app/middle_services.h"
#include "engine/sound_manager.h"
#include "scene/back.h"
#include "scene/level_file.h"

namespace {

const char kMenuWindow[] = "menu";

} // namespace

cMenuBaseWidget::cMenuBaseWidget(const std::string& name) : cBaseWidget(name), m_sWindowName(kMenuWindow) {}

cMenuBaseWidget::~cMenuBaseWidget() = default;

void cMenuBaseWidget::OnFocus() {
    if (qim::cByteStream* buffer = g_pMiddle ? g_pMiddle->GetMenuBuffer() : nullptr)
        LoadLevel(*buffer);
    PrepareLevel();
    SetMode(WIDGET_MODE_LOADING);
}

void cMenuBaseWidget::PrefetchScene() {
    const qim::cByteStream* buffer = g_pMiddle ? g_pMiddle->GetMenuBuffer() : nullptr;
    // An empty buffer has no header to take the level name from.
    if (!buffer || buffer->IsEmpty())
        return;
    // A copy: the buffer's read position belongs to its loads.
    qim::cByteStream header = *buffer;
    header.SetReadPos(0);
    LevelFileHeader read;
    ReadLevelFileHeader(header, read);
    PrefetchBackTiles(read.m_sLevelName, false);
}

void cMenuBaseWidget::SaveToBuffer() {
    if (qim::cByteStream* buffer = g_pMiddle ? g_pMiddle->GetMenuBuffer() : nullptr)
        SaveLevel(*buffer, GetMiddleServices()->GetLevelVersion());
}

void cMenuBaseWidget::OnLostFocus() {
    // Saved before the base class handles the loss of focus.
    SaveToBuffer();
    cBaseWidget::OnLostFocus();
}

int cMenuBaseWidget::OnEnterPlay() {
    GetMiddleServices()->ShowWindow(m_sWindowName, WINDOW_MODE_MENU);
    // Another window name holds for one entry only; the next one opens the menu again.
    m_sWindowName = kMenuWindow;
    return cBaseWidget::OnEnterPlay();
}

int cMenuBaseWidget::OnLeavePlay() {
    GetMiddleServices()->CloseAllWindows();
    return 0;
}

int cMenuBaseWidget::OnEditorCommand(int32_t type, const std::string& name, int32_t index) {
    if (type == 0 && name == "_save") {
        SaveToBuffer();
        if (g_pMiddle)
            g_pMiddle->SaveMenuFile();
        qim::PlaySoundOnce("click");
        return 0;
    }
    return cBaseWidget::OnEditorCommand(type, name, index);
}
