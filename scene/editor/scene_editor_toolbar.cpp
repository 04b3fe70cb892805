// The editor's toolbars and its command path. The toolbars are the game's
// toolbar controls in the window "editor", which live above the scene: the
// scene fills and reads them through the game-control factory. Every press,
// key shortcut and the editor's entry becomes one command record handed to
// the scene's OnEditorCommand, which each scene class overrides.

#include "app/format_string.h"
#include "app/game_ctrl_factory.h"
#include "app/gui_lookup.h"
#include "app/sprite_lookup.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/sound_manager.h"
#include "scene/object.h"
#include "scene/scene_widget.h"

namespace {

const char* const kEditorWindow = "editor";
const char* const kCommandToolbar = "first";
const char* const kPalette = "second";

// One button of the command toolbar: the picture it shows and the command it sends.
struct sCommandCell {
    const char* m_sPicture;
    const char* m_sName;
};

// The order matters. "_info" has to stay first, because its state is set through index 0, and the
// key shortcuts pass the places of "_freeze" and "_save" as 1 and 2.
const sCommandCell kCommandCells[] = {
    {"editor_info", "_info"},
    {"editor_freeze", "_freeze"},
    {"editor_save", "_save"},
    {"editor_sort", "_sort"},
};

// Looked up at each use instead of being stored. The result may be null, and each caller then does
// nothing.
qim::cCtrl* FindToolbar(const std::string& name) { return FindControl(kEditorWindow, name, true); }

} // namespace

// Despite the name nothing is queued: the command has been carried out when this returns. That is
// what makes it valid to pass the address of a local record.
int cBaseWidget::PostEditorCommand(int32_t type, const std::string& name, int32_t index) {
    // The record owns its name: the cell that sent it may be cleared while
    // the command runs.
    EditorCommand command{type, name, index};
    return OnEditorEvent(SCENE_EVENT_EDITOR_COMMAND, reinterpret_cast<intptr_t>(&command));
}

void cBaseWidget::ClearPalette() {
    if (qim::cCtrl* palette = FindToolbar(kPalette))
        GetGameCtrlFactory()->ClearToolbar(palette);
}

// With type 0 the item is a command and templ is its name; with another type a press arms templ
// for placing (see OnEditorCommand).
void cBaseWidget::AddPaletteItem(const std::string& picture, int32_t type, const std::string& templ, int frame) {
    if (qim::cCtrl* palette = FindToolbar(kPalette))
        GetGameCtrlFactory()->AddToolbarItem(palette, picture, type, templ, frame);
}

// The format takes one number, and both ends of the range are included. With withBack the palette
// is cleared first, so such a call must come before any other items are added.
void cBaseWidget::AddNumberedPaletteItems(const std::string& format, int first, int last, bool withBack) {
    if (withBack) {
        ClearPalette();
        // The string "second" serves as toolbar name and as command name: pressing this item sends
        // the command that the scenes answer with their top level.
        AddPaletteItem("editor_back", 0, kPalette, 0);
    }
    for (int n = first; n <= last; ++n) {
        const std::string name = FormatString(format, n);
        const SpriteInfoEx info = GetSpriteInfoEx(name, false);
        // Numbers without a picture are skipped, so a range may have gaps or run past the last
        // sprite.
        if (!info.m_pTexture && info.m_iFrameCount == 0)
            continue;
        // For "menu_layer%i" and 3 the template is "simple=menu_layer3" with fewer than two
        // frames, otherwise "anim=menu_layer3".
        AddPaletteItem(name, OBJECT_TYPE_DECOR, (info.m_iFrameCount < 2 ? "simple=" : "anim=") + name, 0);
    }
}

void cBaseWidget::SetToolbarItemState(const std::string& toolbar, int index, bool state) {
    if (qim::cCtrl* ctrl = FindToolbar(toolbar))
        GetGameCtrlFactory()->SelectToolbarItem(ctrl, index, state, false);
}

void cBaseWidget::ResetToolbar(const std::string& toolbar) {
    qim::cCtrl* ctrl = FindToolbar(toolbar);
    if (!ctrl)
        return;
    cGameCtrlFactory* factory = GetGameCtrlFactory();
    const int count = factory->GetToolbarItemCount(ctrl);
    for (int i = 0; i < count; ++i) {
        factory->SetToolbarItemEnabled(ctrl, i, true);
        factory->SelectToolbarItem(ctrl, i, false, false);
    }
}

void cBaseWidget::FillEditorToolbar() {
    qim::cCtrl* ctrl = FindToolbar(kCommandToolbar);
    if (!ctrl)
        return;
    cGameCtrlFactory* factory = GetGameCtrlFactory();
    factory->ClearToolbar(ctrl);
    for (const sCommandCell& cell : kCommandCells)
        factory->AddToolbarItem(ctrl, cell.m_sPicture, 0, cell.m_sName, 0);
    // The buttons have just been made anew, so the state of the first is taken from the flag
    // again.
    SetToolbarItemState(kCommandToolbar, 0, (m_iEditorFlags & EDITOR_FLAG_INFO) != 0);
}

// The handling common to the scenes. A non-zero type arms an item, which OnEditorMouseDown places
// at each click until button 2 or a new entry to the mode disarms it. "_save" and "second" have no
// branch here; the palette commands of the scenes deal with them.
int cBaseWidget::OnEditorCommand(int32_t type, const std::string& name, int32_t index) {
    qim::PlaySoundOnce("click");
    if (type != 0) {
        m_iArmedType = type;
        m_sArmedTemplate = name;
        // The whole palette is deselected first, so that only the newly armed item shows as
        // chosen.
        ResetToolbar(kPalette);
        SetToolbarItemState(kPalette, index, true);
        return 0;
    }
    if (name == "_info") {
        m_iEditorFlags ^= EDITOR_FLAG_INFO;
    } else if (name == "_freeze") {
        m_vSelection.clear();
        if (qim::g_pGame && qim::g_pGame->m_pGUI)
            qim::g_pGame->m_pGUI->ShowWindow("freeze");
    } else if (name == "_sort") {
        for (int l = 0; l < kLayerCount; ++l)
            SortLayer(l);
    }
    // Run after every command of type 0, so the button agrees with the flag whether the button or
    // the D key changed it.
    SetToolbarItemState(kCommandToolbar, 0, (m_iEditorFlags & EDITOR_FLAG_INFO) != 0);
    return 0;
}
