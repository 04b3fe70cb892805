// The application object's start-up stages after Init (the end of the
// splash and the engine-independent part of LoadingComplete), and what it
// answers the scenes as their services.

#include <json/json.h>

#include "app/middle.h"
#include "app/player.h"
#include "app/random.h"
#include "app/screen_factory.h"
#include "app/script_call.h"
#include "app/sprite_lookup.h"
#include "app/weather_hooks.h"
#include "engine/dx8.h"
#include "engine/file_system.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/script.h"
#include "engine/texture.h"
#include "engine/widget.h"

namespace {

const char kSender[] = "cMiddle";

} // namespace

void cMiddle::EndSplash() {
    qim::Log(kSender, QIM_LOG_INFO, "End splash screen");
    LoadTexture(qim::cPath("{StaticPath}/texture/system/gui_system"), false);
    // The screen is made even without a game object; only the focus, which is given by name, needs
    // one.
    if (qim::cWidget* loading = GetScreenFactory()->CreateScreen(ScreenKind::Loading))
        if (qim::g_pGame)
            qim::g_pGame->SetFocus(loading->GetName());
    qim::Log(kSender, QIM_LOG_INFO, "Start loading...");
}

void cMiddle::LoadingComplete() {
    qim::Log(kSender, QIM_LOG_INFO, "Loading complete. Finish game initialization...");
    // Found once and kept: DrawSideBars uses this pointer on every call and draws nothing while it
    // is null.
    m_pSideBarTexture = qim::FindTexture("widescreen");
    if (m_pSideBarTexture)
        // The bars stretch the picture's edge; wrapping would show the other side.
        m_pSideBarTexture->SetAddressMode(3);
    GetWeatherHooks()->InitWeather(GetRenderBatch());
    LoadPlayers();
    const qim::cPath particles("{StaticPath}/conf/particles.lua");
    // A missing particle script is passed over quietly, and loading goes on with the level files.
    if (qim::FileExists(particles))
        qim::luafile(particles);
    LoadLevelFiles();
}

void cMiddle::SwitchWidget(const std::string&, const std::string&) {}

qim::cWidget* cMiddle::GetFocusedWidget() { return qim::g_pGame ? qim::g_pGame->GetFocused() : nullptr; }

void cMiddle::SetRunWhileInactive(bool on) {
    if (qim::g_pGame)
        qim::g_pGame->m_bRunWhileInactive = on;
}

void cMiddle::DisableConsole() {
    if (qim::g_pGame)
        qim::g_pGame->m_bConsoleEnabled = false;
}

// A failed read gives the same empty string as an empty file, so callers cannot tell the two
// apart.
std::string cMiddle::ReadTextFile(const std::string& path) {
    std::string text;
    if (!CallScriptReadTextFile(path, text))
        return std::string();
    return text;
}

int32_t cMiddle::Random(int32_t lo, int32_t hi) { return RandomNext(m_uSeed, lo, hi); }

const sPathPreview* cMiddle::GetPathPreview() { return m_PathPreview.m_vPoints.empty() ? nullptr : &m_PathPreview; }

// Walks one key per level from the root of the player's data, and any missing step returns the
// reading as absent. With no keys the root itself is read.
sProfileReading cMiddle::ReadProfileValue(const std::vector<std::string>& keys) {
    sProfileReading reading;
    if (!m_pPlayer)
        return reading;
    const Json::Value* node = &m_pPlayer->GetData();
    for (const std::string& key : keys) {
        // find never adds a member.
        if (!node->isObject())
            return reading;
        // Takes the key as a begin and end pointer and gives null for a missing member, which the
        // next test turns into an absent reading.
        node = node->find(key.data(), key.data() + key.size());
        if (!node)
            return reading;
    }
    // Only null and empty containers count as absent. The number 0, false and an empty string are
    // all present, so callers must look at m_bPresent rather than at the value.
    if (node->isNull() || ((node->isArray() || node->isObject()) && node->empty()))
        return reading;
    // Set before the kind is known: a filled array or object reads as present with number 0 and
    // empty text.
    reading.m_bPresent = true;
    if (node->isBool())
        reading.m_dNumber = node->asBool() ? 1.0 : 0.0;
    else if (node->isNumeric())
        reading.m_dNumber = node->asDouble();
    else if (node->isString())
        reading.m_sText = node->asString();
    return reading;
}

void cMiddle::DrawSideBars(qim::cRenderBatch* batch) {
    if (m_pSideBarTexture)
        ::DrawSideBars(batch, m_pSideBarTexture);
}

// With no player, no such member or a value that is not a string, the text keeps its empty
// default, so no check of m_bPresent is needed.
std::string cMiddle::GetActiveGameMode() { return ReadProfileValue({"game_mode"}).m_sText; }
