// The application object's windows: creating each from its script, opening
// and closing them, the shared message box with the follow-up of its
// answers, and the achievement popup.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/format_string.h"
#include "app/gui_lookup.h"
#include "app/message_box.h"
#include "app/middle.h"
#include "app/player.h"
#include "app/script_call.h"
#include "app/sprite_lookup.h"
#include "engine/ctrl.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "engine/platform_layer.h"
#include "engine/render.h"
#include "engine/script.h"
#include "engine/str_utils.h"
#include "engine/text_dictionary.h"
#include "engine/texture.h"
#include "engine/widget.h"
#include "engine/window.h"

namespace {

const char kSender[] = "cMiddle";
const char kPopupSender[] = "cBaseWidget::PopupAchieve";
const char kMessageBox[] = "messagebox";
const char kAchievePopup[] = "level_achieve";
// What the popup never covers: the result of a level, the tutorial's text.
const char* const kPopupKeepsClearOf[] = {"finish", "finish_game", "game_over", "training"};
// Units between a moved popup and the edge of the screen.
const float kPopupEdge = 4.0f;

qim::cGUI* Gui() { return qim::g_pGame ? qim::g_pGame->m_pGUI : nullptr; }

const char* IconOf(int flags) {
    switch (flags & 0xFF) {
    case MB_ICON_ERROR:
        return "icon_error";
    case MB_ICON_INFO:
        return "icon_info";
    case MB_ICON_WARNING:
        return "icon_warning";
    case MB_ICON_QUESTION:
        return "icon_question";
    default:
        return "";
    }
}

// A file named to the player: forward slashes and the last two parts of the
// path ("gui/map.lua"), as the data set names it, not where it is installed.
std::string ShownFileName(const std::string& path) {
    std::string shown = path;
    std::replace(shown.begin(), shown.end(), '\\', '/');
    const size_t last = shown.find_last_of('/');
    if (last == std::string::npos || last == 0)
        return shown;
    const size_t before = shown.find_last_of('/', last - 1);
    return before == std::string::npos ? shown : shown.substr(before + 1);
}

// Windows whose script did not fill them, with the script as the player
// knows it; for each application object.
std::map<std::string, std::string>& FailedWindowScripts(const cMiddle* middle) {
    static std::map<const cMiddle*, std::map<std::string, std::string>> s_Failed;
    return s_Failed[middle];
}

bool FindPopupControls(qim::cCtrl*& image, qim::cCtrl*& name) {
    image = FindControl(kAchievePopup, "image", true);
    name = FindControl(kAchievePopup, "name", true);
    if (image && name)
        return true;
    qim::Log(kPopupSender, QIM_LOG_WARNING, "can't find some of window's elements");
    return false;
}

bool Overlaps(const qim::sRectF& a, const qim::sRectF& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The rectangle around the controls of the window that show; false when
// none does.
bool ShownBounds(const qim::cWindow& window, qim::sRectF& bounds) {
    bool any = false;
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
    for (const qim::cCtrl* ctrl : window.m_vControls) {
        if (!ctrl || !ctrl->TestFlags(qim::CTRL_VISIBLE))
            continue;
        const qim::sRectF r = ctrl->GetRect();
        if (!(r.width > 0.0f) || !(r.height > 0.0f))
            continue;
        left = any ? std::min(left, r.x) : r.x;
        bottom = any ? std::min(bottom, r.y) : r.y;
        right = any ? std::max(right, r.x + r.width) : r.x + r.width;
        top = any ? std::max(top, r.y + r.height) : r.y + r.height;
        any = true;
    }
    bounds = qim::sRectF{left, bottom, right - left, top - bottom};
    return any;
}

// The popup moved to the first of its places that none of the windows it
// keeps clear of overlaps: where its script put it, then along the top of
// the screen, then along the bottom. False, and not moved, when none is.
bool PlacePopup(qim::cGUI& gui, qim::cWindow& popup) {
    qim::sRectF bounds;
    if (!ShownBounds(popup, bounds))
        return true;
    const qim::sRectF home{bounds.x - popup.m_fX, bounds.y - popup.m_fY, bounds.width, bounds.height};
    std::vector<qim::sRectF> kept;
    for (const char* name : kPopupKeepsClearOf) {
        qim::cWindow* window = gui.FindWindow(name);
        qim::sRectF r;
        if (window && gui.IsWindowShown(window) && ShownBounds(*window, r))
            kept.push_back(r);
    }
    const float places[] = {0.0f, gui.GetVirtualHeight() - kPopupEdge - (home.y + home.height), kPopupEdge - home.y};
    for (float dy : places) {
        const qim::sRectF r{home.x, home.y + dy, home.width, home.height};
        bool clear = true;
        for (const qim::sRectF& other : kept)
            clear = clear && !Overlaps(r, other);
        if (clear) {
            popup.SetPosition(0.0f, dy);
            return true;
        }
    }
    return false;
}

// The sprite's first frame and the text.
void FillPopup(qim::cCtrl* image, qim::cCtrl* name, const std::string& sprite, const std::string& text) {
    const SpriteInfoEx info = GetSpriteInfoEx(sprite, false);
    if (!info.m_pTexture)
        return;
    // A lazily registered icon is loaded now.
    if (!info.m_pTexture->IsFromMemory() && !info.m_pTexture->IsLoadWanted())
        info.m_pTexture->SetLoadWanted(true);
    info.m_pTexture->Apply();
    image->SetTexture(info.m_pTexture->GetName());
    if (info.m_iFrameCount > 0) {
        const qim::sRectF& frame = info.m_pFrames[0];
        image->SetUVRect(frame.x, frame.y, frame.width, frame.height);
    }
    name->SetText(text);
}

} // namespace

qim::cWindow* cMiddle::LoadWindow(const std::string& name, const std::string& script, qim::cWindowFunction* function) {
    qim::cGUI* gui = Gui();
    if (!gui) {
        delete function;
        return nullptr;
    }
    qim::cWindow* window = gui->CreateWindow(name, function);
    ClearScriptGlobal("FillWindow");
    const qim::cPath path(script);
    // A script that does not run is logged by luafile; one that runs but
    // does not fill the window, here.
    const bool ran = qim::luafile(path) == 0;
    const bool filled = ran && CallScriptWithHandle("FillWindow", window);
    if (filled) {
        FailedWindowScripts(this).erase(name);
    } else {
        FailedWindowScripts(this)[name] = ShownFileName(path.GetFullPath());
        if (ran)
            qim::Log(kSender, QIM_LOG_WARNING, "LoadWindow: '%s' is not filled by %s", name, path.GetFullPath());
    }
    window->SendMessage(qim::WMSG_LOCALIZE, 0, 0);
    const qim::sIntRect viewport = qim::g_pRender ? qim::g_pRender->GetScreenRect() : qim::sIntRect{0, 0, 0, 0};
    for (qim::cCtrl* ctrl : window->m_vControls)
        if (ctrl)
            ctrl->ApplyAnchor(viewport);
    window->SendMessage(qim::WMSG_LOADED, 0, 0);
    return window;
}

int32_t cMiddle::ShowWindow(const std::string& name, int32_t mode) {
    qim::cGUI* gui = Gui();
    if (!gui)
        return 1;
    // Checked before anything closes: a button naming a window that does
    // not exist must not leave the player without any window.
    if (!gui->FindWindow(name)) {
        qim::Log(kSender, QIM_LOG_WARNING, "ShowWindow: window '%s' not found", name);
        return 1;
    }
    if (name != kMessageBox)
        CloseAllWindows();
    m_iWindowMode = mode;
    gui->ShowWindow(name);
    OnWindowOpened();
    // A window without its controls could strand the player: say why, and
    // the box's Ok goes back to the menu.
    const std::map<std::string, std::string>& broken = FailedWindowScripts(this);
    const auto failed = broken.find(name);
    if (failed != broken.end() && name != kMessageBox && m_pMessageBox)
        ShowMessageBox(MB_ICON_ERROR | MB_BUTTONS_OK,
                       FormatString(qim::GetLocalizedText("WindowScriptFailed"), failed->second),
                       "window_failed," + name, nullptr);
    return 1;
}

void cMiddle::CloseAllWindows() { cMiddleServices::CloseAllWindows(); }

int cMiddle::ShowMessageBox(int flags, const std::string& text, const std::string& id, MessageBoxAction* action) {
    if (!m_pMessageBox) {
        delete action;
        qim::Log(kSender, QIM_LOG_WARNING, "ShowMessageBox: there is no message box");
        return 1;
    }
    m_pMessageBox->SetAction(action);
    m_pMessageBox->SetText(text, std::string());
    const char* icon = IconOf(flags);
    m_pMessageBox->SetIcon(icon, icon);
    switch (flags & 0xFF00) {
    case MB_BUTTONS_OK:
        m_pMessageBox->SetButtons(qim::GetLocalizedText("Ok"), std::string());
        break;
    case MB_BUTTONS_OK_CANCEL:
        m_pMessageBox->SetButtons(qim::GetLocalizedText("Ok"), qim::GetLocalizedText("Cancel"));
        break;
    case MB_BUTTONS_YES_NO:
        m_pMessageBox->SetButtons(qim::GetLocalizedText("Yes"), qim::GetLocalizedText("No"));
        break;
    default:
        // The buttons stay as the last box had them.
        break;
    }
    m_pMessageBox->SetId(id);
    return ShowWindow(kMessageBox, WINDOW_MODE_MENU);
}

void cMiddle::ReportSaveFailure() {
    if (!m_pPlayer || m_pPlayer->GetSaveError().empty())
        return;
    // One failure, one box: the saves that fail after it until one succeeds
    // are the same failure.
    if (m_pPlayer->IsSaveFailureTold()) {
        qim::Log(kSender, QIM_LOG_WARNING, "The save failed again, as the player was told: %s",
                 m_pPlayer->GetSaveError());
        return;
    }
    m_pPlayer->SetSaveFailureTold();
    qim::Log(kSender, QIM_LOG_ERROR, "The player was told that the save failed: %s", m_pPlayer->GetSaveError());
    ShowMessageBox(MB_ICON_ERROR | MB_BUTTONS_OK,
                   qim::GetLocalizedText("SaveFailed") + "\n" + m_pPlayer->GetSaveError(), "save_failed", nullptr);
}

void cMiddle::AskToExit() {
    // Saved before the question, so that a failure the player has not heard
    // of is told in it and the player can choose to stay.
    const std::string failed = SaveAll();
    if (failed.empty() || IsSaveFailureTold()) {
        ShowMessageBox(MB_ICON_QUESTION | MB_BUTTONS_YES_NO, qim::GetLocalizedText("ConfirmExitGame"), "exit_game",
                       nullptr);
        return;
    }
    qim::Log(kSender, QIM_LOG_ERROR, "The player was told that the save before the exit failed: %s", failed);
    MarkSaveFailureTold();
    ShowMessageBox(MB_ICON_ERROR | MB_BUTTONS_YES_NO, qim::GetLocalizedText("SaveFailedAtExit") + "\n" + failed,
                   "exit_unsaved", nullptr);
}

void cMiddle::OnMessageBoxResult(const std::string& windowName) {
    // Every game window that hides says so here: a popup that waited for it,
    // or for the popup before it, may show once it is gone.
    if (!m_dWaitingPopups.empty())
        if (qim::cGUI* gui = Gui())
            if (qim::cWindow* popup = gui->FindWindow(kAchievePopup))
                gui->PostMessage(popup, kPopupMayShowMessage, 0, 0);
    if (windowName != kMessageBox || !m_pMessageBox)
        return;
    const std::pair<std::string, std::string> id = qim::SplitFirst(m_pMessageBox->GetId(), ",");
    const std::string& head = id.first;
    const bool yes = m_pMessageBox->GetResult() == kMessageBoxOk;
    if (head == "delete") {
        if (yes) {
            const std::pair<std::string, std::string> ids = qim::SplitFirst(id.second, ",");
            LogonPlayer(ids.second);
            DeletePlayer(ids.first);
        }
        ShowWindow("profile_select", WINDOW_MODE_MENU);
    } else if (head == "profile_select" || head == "profile_new" || head == "profile_add") {
        ShowWindow(head, WINDOW_MODE_MENU);
    } else if (head == "profile_corrupted") {
        // The damaged file goes aside now, so that the next Play of this
        // mode starts from the fresh data and does not ask again.
        if (cPlayer* player = GetPlayer())
            player->Save();
        qim::cWidget* focused = GetFocusedWidget();
        SwitchWidget("map", focused ? focused->GetName() : std::string());
    } else if (head == "level_restart_confirmation" || head == "level_leaving_confirmation") {
        if (yes) {
            if (MessageBoxAction* action = m_pMessageBox->GetAction())
                action->Run();
        } else {
            ShowWindow("level", WINDOW_MODE_LEVEL);
        }
    } else if (head == "window_failed") {
        // Back to the menu, from whichever scene the broken window was on.
        // A broken menu stays as it is: showing it again would ask again.
        qim::cWidget* focused = GetFocusedWidget();
        if (id.second == "menu")
            return;
        if (focused && focused->GetName() != "menu")
            SwitchWidget("menu", focused->GetName());
        else
            ShowWindow("menu", WINDOW_MODE_MENU);
    } else if (head == "skip_talk") {
        // No leaves the talk shown under the box, where it goes on.
        if (yes)
            if (MessageBoxAction* action = m_pMessageBox->GetAction())
                action->Run();
    } else if (head == "exit_game" || head == "exit_unsaved") {
        // The shutdown saves once more; what still fails then, the player
        // was told of in this box or before it.
        if (yes)
            qim::SendHostCommand("exit");
        else
            ShowWindow("menu", WINDOW_MODE_MENU);
    }
}

void cMiddle::PopupAchieve(const std::string& id) {
    qim::cCtrl* image = nullptr;
    qim::cCtrl* name = nullptr;
    if (!FindPopupControls(image, name))
        return;
    const int index = FindAchievement(id);
    if (index >= GetAchievementCount())
        return;
    const Achievement* achievement = GetAchievement(index);
    QueuePopup(achievement->m_sIcon, qim::GetLocalizedText(achievement->m_sId));
}

void cMiddle::PopupAchieveMessage(const std::string& text) {
    qim::cCtrl* image = nullptr;
    qim::cCtrl* name = nullptr;
    if (FindPopupControls(image, name))
        QueuePopup("achieve_normal", text);
}

void cMiddle::QueuePopup(const std::string& sprite, const std::string& text) {
    if (!GetSpriteInfoEx(sprite, true).m_pTexture) {
        qim::Log(kPopupSender, QIM_LOG_WARNING, "icon not found");
        return;
    }
    m_dWaitingPopups.push_back(sPopupEntry{sprite, text});
    ShowNextPopup();
}

void cMiddle::ShowNextPopup() {
    qim::cGUI* gui = Gui();
    qim::cWindow* window = gui ? gui->FindWindow(kAchievePopup) : nullptr;
    if (!window || m_dWaitingPopups.empty() || gui->IsWindowShown(window) || !PlacePopup(*gui, *window))
        return;
    qim::cCtrl* image = window->FindControl("image");
    qim::cCtrl* name = window->FindControl("name");
    if (!image || !name)
        return;
    m_ShownPopup = m_dWaitingPopups.front();
    m_dWaitingPopups.pop_front();
    FillPopup(image, name, m_ShownPopup.m_sSprite, m_ShownPopup.m_sText);
    // Over whatever is shown: no other window closes, the window mode stays.
    gui->ShowWindow(kAchievePopup);
}

void cMiddle::OnWindowOpened() {
    qim::cGUI* gui = Gui();
    if (gui && gui->IsWindowShown(kAchievePopup))
        gui->SendMessage(kAchievePopup, kPopupKeepClearMessage, 0, 0);
}

bool cMiddle::KeepPopupClear(bool requeue) {
    qim::cGUI* gui = Gui();
    qim::cWindow* window = gui ? gui->FindWindow(kAchievePopup) : nullptr;
    if (!window || !gui->IsWindowShown(window))
        return false;
    if (PlacePopup(*gui, *window))
        return true;
    if (requeue && !m_ShownPopup.m_sSprite.empty())
        m_dWaitingPopups.push_front(m_ShownPopup);
    m_ShownPopup = sPopupEntry{};
    gui->HideWindow(kAchievePopup);
    return false;
}
