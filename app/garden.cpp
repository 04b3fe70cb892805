#include "app/garden.h"

#include <vector>

#include "app/achievement_table.h"
#include "app/loading_preview.h"
#include "app/message_box.h"
#include "app/screen_factory.h"
#include "app/script_game_functions.h"
#include "app/window_function_factory.h"
#include "app/window_registry.h"
#include "engine/file_prefetch.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/platform_layer.h"
#include "engine/script.h"
#include "engine/sound_manager.h"
#include "engine/widget.h"
#include "engine/window.h"

std::string g_sHighlightColor;

namespace {

const char kSender[] = "cGarden";

void RunConfigScript(const char* path) { qim::luafile(qim::cPath(path)); }

} // namespace

cGarden::cGarden()
    : m_pMenuWidget(nullptr),
      m_pMapWidget(nullptr),
      m_pLevelWidget(nullptr),
      m_iCurrentLevel(0),
      m_iCurrentLevelBuffer(0),
      m_bEndOfExtraGame(false) {}

cGarden::~cGarden() = default;

int cGarden::Init() {
    const int base = cMiddle::Init();
    if (base != 0)
        return base;
    qim::Log(kSender, QIM_LOG_INFO, "Start game initialization...");
    // Loading goes on while the window is in the background.
    SetRunWhileInactive(true);
    RegisterGameScriptFunctions();

    // What the engine core's run of settings.lua left.
    if (qim::g_pSoundManager) {
        qim::g_pSoundManager->SetVolume(qim::GetScriptFloat("soundVolume", 1.0f), qim::VOLUME_KIND_SOUND);
        qim::g_pSoundManager->SetVolume(qim::GetScriptFloat("musicVolume", 1.0f), qim::VOLUME_KIND_MUSIC);
    }
    if (qim::g_pGame)
        qim::g_pGame->m_bShowTips = qim::GetScriptBool("showTips", true);

    RegisterGameAchievements(*this);

    if (qim::cWidget* splash = GetScreenFactory()->CreateScreen(ScreenKind::Splash))
        if (qim::g_pGame)
            qim::g_pGame->SetFocus(splash->GetName());
    // The cores are idle while the splash shows.
    PrefetchLoadingPictures(qim::cPath(kLoadingScript));
    // Newest first: the loading window's own pictures come before the tasks'.
    GetWindowFunctionFactory()->PrefetchShowing("loading");
    qim::Log(kSender, QIM_LOG_INFO, "Show splash screen...");
    return 0;
}

void cGarden::LoadingComplete() {
    // What the loading screen did not take is not wanted; the window
    // scripts below compile while the locale loads.
    qim::DropPrefetchedFiles();
    std::vector<qim::cPath> scripts;
    for (size_t i = 0; i < GetWindowRegistrySize(); ++i)
        scripts.push_back(qim::cPath(GetWindowRegistry()[i].m_pScript));
    qim::PrefetchFiles({}, scripts);
    std::string locale = qim::GetScriptString("currentLocale", std::string());
    if (locale.empty())
        locale = qim::GetSystemLanguage();
    if (qim::g_pGame)
        qim::g_pGame->SetLocale(locale);

    cMiddle::LoadingComplete();
    // The menu's scene is in its buffer now; it decodes while the windows load.
    GetScreenFactory()->PrefetchScreen(ScreenKind::Menu);

    const sWindowEntry* windows = GetWindowRegistry();
    for (size_t i = 0; i < GetWindowRegistrySize(); ++i) {
        const sWindowEntry& entry = windows[i];
        qim::cWindowFunction* function =
            entry.m_bGameFunction ? GetWindowFunctionFactory()->CreateWindowFunction(entry.m_pName) : nullptr;
        qim::cWindow* window = LoadWindow(entry.m_pName, entry.m_pScript, function);
        if (window && std::string(entry.m_pName) == "messagebox")
            SetMessageBox(dynamic_cast<cMessageBoxFunction*>(window->m_pFunction));
    }

    cScreenFactory* screens = GetScreenFactory();
    m_pMenuWidget = screens->CreateScreen(ScreenKind::Menu);
    m_pMapWidget = screens->CreateScreen(ScreenKind::Map);
    m_pLevelWidget = screens->CreateScreen(ScreenKind::Level);
    if (m_pLevelWidget)
        screens->SetHintPopupStyle(m_pLevelWidget, "hint", "text", "frame");

    g_sHighlightColor = "^FF5555FF";
    SetRunWhileInactive(false);
    RunConfigScript("{StaticPath}/conf/autoexec.lua");
    RunConfigScript("{StaticPath}/conf/shopitems.lua");
    DisableConsole();
    m_iDeveloperFlag = 0;
    // Developer mode only when asked for from outside, and only from here on.
    if (qim::g_pGame && qim::g_pGame->m_bDeveloperRequested) {
        m_iDeveloperFlag = 1;
        qim::g_pGame->m_bConsoleEnabled = true;
        qim::Log(kSender, QIM_LOG_INFO, "Developer mode is on");
    }
    qim::SendHostCommand("OnGameStart");
    SwitchWidget("menu", "loading");
    // Whatever the menu did not take is not wanted during play.
    qim::DropPrefetchedFiles();
}

void cGarden::SwitchWidget(const std::string& name, const std::string& current) {
    if (name == current || !qim::g_pGame)
        return;
    for (qim::cWidget* widget : qim::g_pGame->GetWidgets())
        if (widget->GetName() == name) {
            qim::g_pGame->SetFocus(name);
            return;
        }
    // The current screen keeps the focus: the player is never left without one.
    qim::Log(kSender, QIM_LOG_WARNING, "There is no screen '%s' yet", name);
}

cGarden* CreateGarden() { return new cGarden(); }
