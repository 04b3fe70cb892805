/*
 * Runs the engine core: start-up and shutdown of the subsystems, the frame, input routing, focus
 * and locale. Each frame draws first and then updates, with surplus time kept in a file-level
 * accumulator that feeds the fixed tick. Input goes through the GUI to the focused screen, and a
 * non-zero pause counter holds back that screen's ticks, updates and input but not its drawing.
 * Screens register themselves in a list that SetFocus searches by name and the destructor empties
 * by deleting. Many paths test the global log and render pointers, while the GUI is used unchecked
 * because it lives as long as the core.
 */
#include "engine/game.h"

#include <lauxlib.h>
#include <lua.h>

#include <cstdlib>
#include <cstring>

#include "engine/console.h"
#include "engine/file_system.h"
#include "engine/font.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "engine/path.h"
#include "engine/platform_layer.h"
#include "engine/render.h"
#include "engine/render_batch.h"
#include "engine/script.h"
#include "engine/script_api.h"
#include "engine/script_readers.h"
#include "engine/script_settings.h"
#include "engine/sound_manager.h"
#include "engine/text_dictionary.h"
#include "engine/texture.h"
#include "engine/widget.h"

namespace qim {

namespace {

const char* const kSender = "cGame";
// 1/30 s as the float the comparisons use.
constexpr float kTickStep = 1.0f / 30.0f;

// Kept outside the object so that GetTickAccumulator works without a cGame; the constructor resets
// it.
float s_fTickAccumulator = 0.0f;

bool ConsoleExists() { return g_pLog && g_pLog->GetConsole(); }

intptr_t FloatBits(float value) {
    // Input events carry an integer, so the wheel delta travels as raw bits: 1.0f becomes
    // 0x3f800000. The receiver must copy the low 32 bits back into a float, not convert the
    // number.
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return static_cast<intptr_t>(bits);
}

// updateTextures(folder), run in protected mode so that even a failing
// lookup of the global cannot escape.
int CallUpdateTextures(lua_State* L) {
    lua_getglobal(L, "updateTextures");
    // Index 1 is the folder passed in by UpdateTextures. An error in lua_call unwinds to the
    // protected call there.
    lua_pushvalue(L, 1);
    lua_call(L, 1, 0);
    return 0;
}

// The folder goes to the game's updateTextures as an argument, never into
// the text of a chunk. A missing function fails like any script run.
void UpdateTextures(const std::string& folder) {
    lua_State* L = GetScriptState();
    if (!L) {
        Log("cScript", QIM_LOG_WARNING, "Script system does not exist");
        return;
    }
    if (!lua_checkstack(L, 4)) {
        Log("cScript", QIM_LOG_WARNING, "Lua stack overflow");
        return;
    }
    // The height is remembered so that the settop at the end removes whatever the call left, on
    // success and on failure alike.
    const int top = lua_gettop(L);
    lua_pushcfunction(L, CallUpdateTextures);
    lua_pushlstring(L, folder.data(), folder.size());
    if (CallScript(L, 1, 0) != LUA_OK) {
        // Copied into a string while the error value is still on the stack.
        const std::string message = ScriptErrorText(L, -1);
        Log("cScript", QIM_LOG_WARNING, "%s", message);
    }
    lua_settop(L, top);
}

bool FolderThere(const std::string& folder) { return FileExists(cPath(folder)); }

} // namespace

bool IsValidLocaleName(const std::string& name) {
    // The allowed set has no dot, slash or brace, so "zh-CN" passes while "../x" and names with
    // non-ASCII letters fail.
    if (name.empty() || name.size() > 16)
        return false;
    for (unsigned char ch : name)
        if (!((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
              ch == '-'))
            return false;
    return true;
}

float GetTickAccumulator() { return s_fTickAccumulator; }

cGame::cGame()
    : m_bShowTips(true),
      m_bRunWhileInactive(false),
      m_iPauseCounter(0),
      m_bConsoleEnabled(false),
      m_pBatch(nullptr),
      m_pGUI(nullptr),
      m_bCharWrap(false),
      m_fLastDt(0.01f),
      m_iFps(0),
      m_iFrames(0),
      m_iLastGameMode(0),
      m_bHideGui(false),
      m_bDeveloperRequested(false),
      m_pFocused(nullptr) {
    // getenv returns null when the variable is unset, and only the exact text "1" counts.
    const char* developer = std::getenv("FAIRHAVEN_DEVELOPER");
    m_bDeveloperRequested = developer && std::strcmp(developer, "1") == 0;
    // One core per process; a new one starts its clock afresh.
    s_fTickAccumulator = 0.0f;

    m_pBatch = new cRenderBatch();
    m_pGUI = new cGUI(1366.0f, 768.0f);
    // Set before construction is finished: code called from the steps below can reach the batch
    // and the GUI through g_pGame, but must not expect the later subsystems yet.
    g_pGame = this;
    // The pointer is not kept here; the destructor releases the log through g_pLog.
    new cLog(1366.0f, 768.0f);

    LogInfo(kSender, "System paths:");
    LogPrint("  {ExePath} = %s\n", GetPathMacro(PathMacro::ExePath));
    LogPrint("  {StaticPath} = %s\n", GetPathMacro(PathMacro::StaticPath));
    LogPrint("  {AppPath} = %s\n", GetPathMacro(PathMacro::AppPath));
    LogPrint("  {UserPath} = %s\n", GetPathMacro(PathMacro::UserPath));
    LogPrint("  {MyDocuments} = %s\n", GetPathMacro(PathMacro::MyDocuments));

    // The settings script at the end needs the script host, and runs after the renderer and sound
    // manager have been created.
    CreateScript();
    CreateRender();
    CreateSoundManager();
    // A missing file leaves every setting at its reader's default; on a
    // first start there is none yet, which is no fault worth a warning.
    const cPath settings("{AppPath}/conf/settings.lua");
    if (FileExists(settings))
        luasettings(settings);
}

cGame::~cGame() {
    m_pFocused = nullptr;
    // Each screen leaves the list before its delete, so the RemoveWidget call from its destructor
    // finds nothing and no iterator is held across it. Screens go first, while renderer, script
    // host and GUI still exist.
    while (!m_Widgets.empty()) {
        cWidget* widget = m_Widgets.front();
        m_Widgets.pop_front();
        delete widget;
    }
    // Controls that scripts made without a window go before the GUI.
    ReleaseWindowlessControls();

    DestroyRender();
    DestroyScript();
    DestroySoundManager();

    ClearFontRegistry();
    ClearTextureRegistry();
    ClearTextDictionary();

    delete m_pBatch;
    m_pBatch = nullptr;
    delete m_pGUI;
    m_pGUI = nullptr;
    // The log goes last, so that everything torn down above can still write to it.
    delete g_pLog;

    g_pLog = nullptr;
    if (g_pGame == this)
        g_pGame = nullptr;
}

void cGame::AddWidget(cWidget* widget) {
    if (widget)
        m_Widgets.push_back(widget);
}

void cGame::RemoveWidget(cWidget* widget) {
    // Takes the widget off the list without deleting it. Dropping a matching focus keeps the frame
    // and input code from using a dead pointer.
    m_Widgets.remove(widget);
    if (m_pFocused == widget)
        m_pFocused = nullptr;
}

void cGame::Render() {
    if (g_pRender)
        g_pRender->ResetFrameStats();
    // Pausing does not matter here: a paused screen is still drawn. Without a focused screen the
    // target is cleared instead, so the old picture does not stay.
    if (m_pFocused) {
        m_pFocused->Render();
    } else if (g_pRender) {
        cDeviceRecord& record = g_pRender->GetDeviceRecord();
        record.m_uClearColor = 0xff003f3f;
        if (record.m_pDevice)
            record.m_pDevice->Clear(0, nullptr, plat::CLEAR_TARGET, record.m_uClearColor, 1.0f, record.m_uClearStencil);
    }
    // Drawn after the screen, so the console lies on top. Since Update follows Render, m_fLastDt
    // is the previous frame's time, or 0.01 on the first one.
    if (ConsoleExists())
        g_pLog->GetConsole()->Render(m_fLastDt);
    if (g_pRender)
        g_pRender->FinishFrameStats();
    ++m_iFrames;
}

void cGame::Update(float dt) {
    m_fLastDt = dt;
    s_fTickAccumulator += dt;
    // With dt = 0.08 and an empty accumulator there is one tick, then two steps are taken off and
    // about 0.0133 s stay for the next frame.
    if (s_fTickAccumulator >= kTickStep) {
        // The GUI keeps ticking while a modal window pauses the screen.
        m_pGUI->Update(kTickStep);
        if (m_pFocused && m_iPauseCounter == 0)
            m_pFocused->Tick();
        // At most one tick per frame: whole surplus steps are dropped.
        while (s_fTickAccumulator >= kTickStep) {
            const float next = s_fTickAccumulator - kTickStep;
            // A huge or infinite frame time no longer changes by one step:
            // nothing below a step is left to keep, and the loop would hang.
            if (!(next < s_fTickAccumulator)) {
                s_fTickAccumulator = 0.0f;
                break;
            }
            s_fTickAccumulator = next;
        }
    }
    // Focus and pause are tested again because the GUI update or the tick may have changed either.
    if (m_pFocused && m_iPauseCounter == 0)
        m_pFocused->Update(dt);
}

void cGame::Resize(int width, int height) {
    if (g_pRender)
        g_pRender->SetScreenRect(sIntRect{0, 0, width, height == 0 ? 1 : height});
    m_pGUI->Resize(sIntRect{0, 0, width, height});
}

void cGame::InitRender() {
    Log("  cRender", QIM_LOG_INFO, "Change viewport. Ok");
    if (g_pRender)
        g_pRender->SetHardwareDefaults();
    CreateAllTextures();
}

void cGame::FreeRender() {
    // Textures are released first, while the device they belong to still exists.
    ReleaseAllTextures();
    if (g_pRender)
        g_pRender->SetScreenRect(sIntRect{0, 0, 0, 0});
    Log("cRender", QIM_LOG_INFO, "Render is Free");
}

int cGame::OnKeyDown(int key) {
    // The first taker ends the chain: console, GUI, then screen. NotPaused also checks that a
    // screen is focused, so the pointer is valid after it.
    if (m_bConsoleEnabled && ConsoleExists() && g_pLog->GetConsole()->OnKeyDown(key))
        return 1;
    if (m_pGUI->OnKeyDown(key))
        return 1;
    if (NotPaused() && m_pFocused->OnInput(WIDGET_EVENT_KEY_DOWN, key) != 0)
        return 1;
    return 0;
}

int cGame::OnChar(int character) {
    if (m_bConsoleEnabled && ConsoleExists() && g_pLog->GetConsole()->OnChar(character))
        return 1;
    if (m_pGUI->OnChar(character))
        return 1;
    if (NotPaused() && m_pFocused->OnInput(WIDGET_EVENT_CHAR, character) != 0)
        return 1;
    return 0;
}

int cGame::OnMouseDown(int button, int x, int y) {
    if (m_pGUI->OnMouseButton(x, y, button, false))
        return 1;
    // The screen is told only the button; it gets positions through the move event.
    if (NotPaused() && m_pFocused->OnInput(WIDGET_EVENT_MOUSE_DOWN, button) != 0)
        return 1;
    return 0;
}

int cGame::OnMouseUp(int button, int x, int y) {
    m_pGUI->ScreenToVirtual(x, y);
    // Buttons 0 and 1 have kinds of their own and all others share one; the screen below still
    // gets the original number.
    const int kind = button == 0 ? WMSG_LEFT_UP : button == 1 ? WMSG_MIDDLE_UP : WMSG_OTHER_BUTTON;
    if (m_pGUI->RouteInput(kind, 0, PackPosition(x, y)))
        return 1;
    if (NotPaused() && m_pFocused->OnInput(WIDGET_EVENT_MOUSE_UP, button) != 0)
        return 1;
    return 0;
}

int cGame::OnMouseMove(int x, int y) {
    // The screen sees every move, whatever the GUI did with it.
    int consumed = m_pGUI->OnMouseMove(x, y) ? 1 : 0;
    if (NotPaused() && m_pFocused->OnInput(WIDGET_EVENT_MOUSE_MOVE, PackPosition(x, y)) != 0)
        consumed = 1;
    return consumed;
}

int cGame::OnMouseWheel(float delta) {
    // As with moves, the screen is asked even when the GUI used the wheel, and either one makes
    // the result 1.
    int consumed = m_pGUI->OnMouseWheel(delta) ? 1 : 0;
    if (NotPaused() && m_pFocused->OnInput(WIDGET_EVENT_MOUSE_WHEEL, FloatBits(delta)) != 0)
        consumed = 1;
    return consumed;
}

void cGame::SetFocus(const std::string& name) {
    // Focusing the current screen again changes nothing, so its pause count stays and OnFocus is
    // not repeated.
    if (m_pFocused && m_pFocused->GetName() == name) {
        Log(kSender, QIM_LOG_WARNING, "Widget with name '%s' is focused already.", name);
        return;
    }
    if (m_pFocused) {
        cWidget* old = m_pFocused;
        old->OnLostFocus();
    }
    // Cleared before the search, so an unknown name leaves no screen focused. If names repeat, the
    // first one added wins.
    m_pFocused = nullptr;
    for (cWidget* widget : m_Widgets) {
        if (widget->GetName() == name) {
            m_pFocused = widget;
            break;
        }
    }
    if (m_pFocused) {
        // Reset before OnFocus, so a pause that the new screen raises there is kept. When no
        // screen was found the count stays as it was.
        m_iPauseCounter = 0;
        m_pFocused->OnFocus();
        LogInfo(kSender, "Set focus to widget with name '%s'.", name);
    } else {
        Log(kSender, QIM_LOG_WARNING, "Widget with name '%s' not found.", name);
    }
}

void cGame::SetLocale(const std::string& requested) {
    // The name becomes part of file names: a name that could leave the
    // folder is never looked up, and counts as not found.
    const bool valid = IsValidLocaleName(requested);
    const std::string name = valid ? requested : std::string("en");
    m_sLocale = name;
    m_bCharWrap = false;
    // An invalid name stops at the first test, so no path is built from it. A non-zero result of
    // luafile counts as not found, and the English file is run instead.
    if (!valid || luafile(cPath("{StaticPath}/conf/locale_" + name + ".lua")) != 0) {
        Log(kSender, QIM_LOG_WARNING, "Locale with name %s not found, change to en", requested);
        m_sLocale = "en";
        luafile(cPath("{StaticPath}/conf/locale_en.lua"));
    } else {
        // Only the first two letters decide: "zh-CN" turns character wrapping on, "en" leaves it
        // off.
        const std::string prefix = name.substr(0, 2);
        m_bCharWrap = prefix == "ja" || prefix == "ko" || prefix == "zh";
    }

    // Read after the fallback, so a failed locale uses the English folders from here on. Fonts and
    // textures also fall back separately: a locale without a font folder can still use its own
    // textures.
    const std::string& locale = m_sLocale;
    const std::string fonts = "{StaticPath}/font/" + locale + "/";
    UpdateTextures(FolderThere(fonts) ? fonts : std::string("{StaticPath}/font/en/"));

    const std::string textures = "{StaticPath}/texture/locale/" + locale + "/";
    if (FolderThere(textures)) {
        UpdateTextures(textures);
        const std::string extra = "{StaticPath}/extra/texture/locale/" + locale + "/";
        if (FolderThere(extra))
            UpdateTextures(extra);
    } else {
        UpdateTextures("{StaticPath}/texture/locale/en/");
        const std::string extra = "{StaticPath}/extra/texture/locale/en/";
        if (FolderThere(extra))
            UpdateTextures(extra);
    }

    // Told last, when strings, wrapping and textures are already switched. Every screen gets the
    // event, focused or not, and a pause does not hold it back.
    m_pGUI->Localize();
    for (cWidget* widget : m_Widgets)
        widget->OnInput(WIDGET_EVENT_LOCALE_CHANGED, 0);
}

void cGame::SetTitle(const std::string& text) { SendHostCommand(("title=" + text).c_str()); }

} // namespace qim
