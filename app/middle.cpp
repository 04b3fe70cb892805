/*
 * Sets up and tears down the application object. The constructor publishes it both as g_pMiddle
 * and as the middle services, and the destructor withdraws each only if it still points here. Init
 * runs separately: it seeds from the time of day, creates the missing folders and makes one buffer
 * per level.
 */
#include "app/middle.h"

#include <ctime>

#include "app/message_box.h"
#include "app/player.h"
#include "app/script_game_ctrl_functions.h"
#include "app/weather_hooks.h"
#include "engine/file_system.h"
#include "engine/log.h"

cMiddle* g_pMiddle = nullptr;

namespace {

const char kSender[] = "cMiddle";

void LocalTimeOfDay(int& hours, int& minutes, int& seconds) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    hours = local.tm_hour;
    minutes = local.tm_min;
    seconds = local.tm_sec;
}

// Null means the local clock; a replacement must be set before Init to affect the seed.
void (*g_fnTimeOfDay)(int&, int&, int&) = nullptr;

} // namespace

cMiddle::cMiddle()
    : m_bExtraLevels(false),
      m_bGuideFromPause(false),
      m_iDeveloperFlag(0),
      m_bProfileLoaded(true),
      m_iStarGain(0),
      m_iNextPlayerNumber(0),
      m_afClearColor{0.0f, 0.0f, 0.0f, 0.0f},
      m_pCurrentTutorialStep(nullptr),
      m_bTutorialHold(false),
      m_pPlayer(nullptr),
      m_uSeed(0),
      m_pMessageBox(nullptr),
      m_iWindowMode(0),
      m_pMapBuffer(new qim::cByteStream()),
      m_pExtraMapBuffer(new qim::cByteStream()),
      m_pMenuBuffer(new qim::cByteStream()),
      m_pComicsBuffer(new qim::cByteStream()),
      m_pCurrentMapBuffer(nullptr) {
    g_pMiddle = this;
    SetMiddleServices(this);
}

cMiddle::~cMiddle() {
    // The weather holds the sprite batch and its textures.
    GetWeatherHooks()->ReleaseWeather();
    // This and the player's deletion come before the globals are cleared, so code run by them can
    // still reach this object.
    ReleaseWindowlessGameControls();
    delete m_pPlayer;
    m_pPlayer = nullptr;
    // Dropped without a delete, as this pointer is not treated as an owner.
    m_pCurrentMapBuffer = nullptr;
    // The message box belongs to its window.
    m_pMessageBox = nullptr;
    m_pSideBarTexture.reset();
    // A newer object may have registered itself since; its registration must survive this one's
    // end.
    if (GetMiddleServices() == this)
        SetMiddleServices(nullptr);
    if (g_pMiddle == this)
        g_pMiddle = nullptr;
}

// Milliseconds since midnight: 1:02:03 gives (120 + 3 + 3600) * 1000 = 3723000. The result has a
// resolution of one second, so two starts within the same second get the same seed.
uint32_t cMiddle::SeedFromTimeOfDay(int hours, int minutes, int seconds) {
    // In floats, as the game always computed it; exact up to a day.
    const float ms =
        (static_cast<float>(minutes) * 60.0f + static_cast<float>(seconds) + static_cast<float>(hours) * 3600.0f) *
        1000.0f;
    return static_cast<uint32_t>(static_cast<int32_t>(ms));
}

void cMiddle::SetTimeOfDayClock(void (*clock)(int&, int&, int&)) { g_fnTimeOfDay = clock; }

int cMiddle::Init() {
    qim::Log(kSender, QIM_LOG_INFO, "Start game initialization...");
    int hours = 0, minutes = 0, seconds = 0;
    (g_fnTimeOfDay ? g_fnTimeOfDay : LocalTimeOfDay)(hours, minutes, seconds);
    m_uSeed = SeedFromTimeOfDay(hours, minutes, seconds);
    CreateFolders();
    CreateLevelBuffers();
    return 0;
}

void cMiddle::CreateFolders() {
    // A folder that exists is left as it is, so its files survive a restart.
    for (const char* folder : {"{AppPath}/conf/", "{AppPath}/profile/"})
        if (!qim::FileExists(qim::cPath(folder)))
            qim::CreateFolder(folder);
}

void cMiddle::CreateLevelBuffers() {
    const int count = GetLevelCount();
    // Cleared first, so a second call replaces the buffers instead of adding to them.
    m_vLevelBuffers.clear();
    for (int i = 0; i < count; ++i)
        m_vLevelBuffers.emplace_back(new qim::cByteStream());
}

// An index out of range, negative included, gives null, which callers must check.
const Achievement* cMiddle::GetAchievement(int index) const {
    if (index < 0 || index >= static_cast<int>(m_vAchievements.size()))
        return nullptr;
    // Points at the stored element, not a copy, so it must not be kept across changes to the list.
    return &m_vAchievements[static_cast<size_t>(index)];
}
