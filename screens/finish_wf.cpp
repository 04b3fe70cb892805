/*
 * Runs the show at a level's end: stars fly in one after another while the level's figures count
 * up one at a time. Loading the window finds its controls and star centres, showing it starts the
 * show, and each tick moves it on. The progress lives in the one FinishSequence that the methods
 * share, not in the window object. Closing while the show still runs only skips to its final
 * state; the next close saves and moves on to the credits, the ending or the map.
 */
#include "screens/finish_wf.h"

#include <algorithm>
#include <string>

#include "app/flying_sprite.h"
#include "app/format_string.h"
#include "app/garden.h"
#include "app/gui_lookup.h"
#include "app/player.h"
#include "engine/ctrl.h"
#include "engine/ctrl_textbox.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "engine/platform_layer.h"
#include "engine/sound_manager.h"
#include "engine/text_dictionary.h"
#include "engine/window.h"
#include "objects/effects/level_effects.h"
#include "platform/host/messages.h"
#include "rules/magic_widget.h"
#include "scene/particle_system.h"
#include "scene/weather_particles.h"
#include "screens/comics_widget.h"

namespace {

// Counted from 0, so this is the fiftieth level.
const int kLastMainLevel = 49;
const float kTwoPi = 6.2831855f;
const char* const kStarSprite = "finish_star";
const char* const kCoinSprite = "goldshop_coin";
// Beyond the top left and the top right corners (the GUI's y points up).
const qim::vec2 kStarEntry = {-50.0f, 818.0f};
const qim::vec2 kStarExit = {1416.0f, 818.0f};
// Units between a counted number and the burst of sparks beside it.
const float kSparkGap = 40.0f;

FlyingSprite& StarFlight() { return GetLevelEffects()->m_aFlights[cLevelEffects::FLIGHT_STAR]; }
FlyingSprite& CoinFlight() { return GetLevelEffects()->m_aFlights[cLevelEffects::FLIGHT_COIN]; }

// A tween counting from 0 to the target in one second (a target of 0
// counts at speed 1 and is there at once).
template <class Tween, class T>
void CountUpInOneSecond(Tween& tween, T target) {
    // The speed equals the target: a score of 1200 counts at 1200 a second.
    tween.Reset(T());
    tween.SetTarget(target);
    tween.SetSpeed(static_cast<float>(target));
}

std::string Localized(const char* key) { return qim::GetLocalizedText(key); }

} // namespace

FinishSequence& GetFinishSequence() {
    // Created on first use and kept until the program ends, so its values outlive a window.
    // StartShow therefore has to set the fields anew for each show.
    static FinishSequence s_Sequence;
    return s_Sequence;
}

cFinishWF::cFinishWF()
    : m_pVars(nullptr),
      m_pVals(nullptr),
      m_pScore(nullptr),
      m_pGoldValue(nullptr),
      m_apStars{nullptr, nullptr, nullptr},
      m_pMapStar(nullptr),
      m_afCentres{} {}

// A parabola with its low point at 1: a thump of 2 gives 1.0, 1 gives 0.95 and 0 gives 1.0 again.
// The window shrinks and returns without a jump at either end.
float cFinishWF::ThumpScale(float thump) { return 0.95f + 0.05f * (thump - 1.0f) * (thump - 1.0f); }

sLevelResult cFinishWF::ReadLevelResult() const {
    sLevelResult result;
    // Without a level the result keeps its default values.
    if (const cMagicWidget* level = GetMagicWidget()) {
        result.m_fElapsed = level->GetElapsedTime();
        result.m_iStars = level->GetStars();
        result.m_iScore = level->GetScore();
        result.m_iGold = level->GetGold();
        result.m_iResources = level->GetResourcesReceived();
        result.m_iBuilt = level->GetBuiltCount();
    }
    return result;
}

bool cFinishWF::IsRelaxMode() const { return GetProfileValue("game_mode").AsString() == "relax"; }

int cFinishWF::OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
    if (!IsReady())
        return cBaseWF::OnWindowMessage(window, kind, a, b);
    FinishSequence& show = GetFinishSequence();
    switch (kind) {
    case qim::WMSG_LOADED: {
        m_pVars = FindWindowControl(window, "vars");
        m_pVals = dynamic_cast<qim::cTextBoxSysCtrl*>(FindWindowControl(window, "vals"));
        m_pScore = FindWindowControl(window, "score");
        m_pGoldValue = FindWindowControl(window, "researchcoinsvalue");
        for (int i = 0; i < 3; ++i)
            m_apStars[i] = FindWindowControl(window, "star" + std::to_string(i));
        m_pMapStar = FindWindowControl(window, "map_star");
        if (!m_pVars || !m_pVals || !m_pScore || !m_pGoldValue || !m_apStars[0] || !m_apStars[1] || !m_apStars[2] ||
            !m_pMapStar)
            return ReportError(window, "Some controls not found");
        // The map star's centre goes into slot 3, after the three stars; LandStar puts the coin
        // there.
        qim::cCtrl* const centred[4] = {m_apStars[0], m_apStars[1], m_apStars[2], m_pMapStar};
        for (int i = 0; i < 4; ++i) {
            const qim::sRectF r = centred[i]->GetRect();
            m_afCentres[i][0] = r.x + r.width / 2.0f;
            m_afCentres[i][1] = r.y + r.height / 2.0f;
        }
        break;
    }
    case qim::WMSG_SHOWN:
        StartShow();
        if (qim::cCtrl* label = FindWindowControl(window, "researchcoins"))
            label->SetText(FormatString("%s", Localized("ResearchCoins")));
        break;
    case qim::WMSG_TICK:
        Update(static_cast<float>(a) / 1000.0f);
        break;
    case qim::WMSG_RENDER:
        // While a thump lasts, the scaled drawing replaces the base handling of this message.
        if (show.m_fThump > 0.0f)
            return RenderScaled(window, kind, a, b, ThumpScale(show.m_fThump));
        break;
    case qim::WMSG_KEY_DOWN:
        // The keys post a click on "close", so they follow the button's path: the first press may
        // only skip the show.
        if (a == plat::VK_RETURN || a == plat::VK_ESCAPE || a == plat::VK_SPACE)
            PostClick(window, "close");
        break;
    case qim::WMSG_CLICKED:
        if (ControlNameAt(window, b) == "close")
            OnClose();
        // Clicks end here, whichever control they hit, and do not reach the base.
        return 1;
    default:
        break;
    }
    return cBaseWF::OnWindowMessage(window, kind, a, b);
}

void cFinishWF::StartShow() {
    FinishSequence& show = GetFinishSequence();
    if (m_pVals == nullptr)
        return;
    const sLevelResult result = ReadLevelResult();
    CountUpInOneSecond(show.m_Time, result.m_fElapsed);
    CountUpInOneSecond(show.m_Resources, result.m_iResources);
    // Unlike the other counters, this one is given no speed here, so its count is not fitted to
    // one second.
    show.m_Buildings.Reset(0);
    show.m_Buildings.SetTarget(result.m_iBuilt);
    // The level's score joins the total as the show starts, so skipping the count loses nothing.
    // Each run of StartShow adds it again, so it must run once per finished level. The sum is made
    // in 64 bits.
    cProfileValue total = GetProfileValue("score");
    total.SetInt(static_cast<int64_t>(total.AsInt()) + result.m_iScore);
    CountUpInOneSecond(show.m_Score, result.m_iScore);
    CountUpInOneSecond(show.m_Gold, result.m_iGold);

    // Relax mode leaves out the time line. ShowValues drops the same line from the numbers, which
    // keeps both columns level with each other.
    std::string labels = IsRelaxMode() ? std::string() : Localized("finishTime") + "\n";
    labels += Localized("finishResources") + "\n" + Localized("finishBuilds");
    m_pVars->SetText(labels);
    m_pGoldValue->SetText(FormatString("x%i", show.m_Gold.m_Value));
    m_pScore->SetText(FormatString("%s %i", Localized("finishScore"), show.m_Score.m_Value));

    for (qim::cCtrl* star : m_apStars)
        star->Show(false);
    show.m_iSparkLine = 0;
    show.m_iStage = FinishSequence::STAGE_TIME;
    // Counts from 1 and names the star in flight, so star 1 lands on m_apStars[0].
    show.m_iStarIndex = 1;
    // Even a result of 0 stars shows one star, and the sound's name always ends in 1 to 3.
    show.m_iStarsEarned = std::clamp(result.m_iStars, 1, 3);
    qim::PlaySoundOnce(FormatString("level_done%i", show.m_iStarsEarned));

    show.m_fThump = 0.0f;
    show.m_bFlying = true;
    StarFlight().Setup(kStarSprite, kStarEntry, qim::vec2{m_afCentres[0][0], m_afCentres[0][1]}, 2.0f, 2.0f, kTwoPi);
    // A tail still held from a show that never ended is let go of first.
    FinishFlyTail();
    if (cWeatherParticles* weather = GetWeatherParticles()) {
        show.m_pFlyTail = weather->AddFlyTail();
        const qim::vec2 at = StarFlight().GetPosition();
        show.m_pFlyTail->m_Position = qim::vec3{at.x, at.y, 0.0f};
    }
    // Zeros match the counters' starting values, so the counter sound waits for the first real
    // change.
    std::fill(std::begin(show.m_aiShown), std::end(show.m_aiShown), 0);
}

// The weather may have been emptied since the tail was made (a cleared scene
// deletes its emitters, as leaving the level does while the show runs): only
// a tail its system still holds is touched, and a lost one is forgotten.
static ParticleEmitter* HeldFlyTail() {
    FinishSequence& show = GetFinishSequence();
    cWeatherParticles* weather = GetWeatherParticles();
    if (show.m_pFlyTail && !(weather && weather->GetStars().HoldsEmitter(show.m_pFlyTail)))
        show.m_pFlyTail = nullptr;
    return show.m_pFlyTail;
}

void cFinishWF::FinishFlyTail() {
    // The emitter is only flagged, not deleted, because the weather's particle system holds it.
    // The pointer is dropped at once so that nothing here moves the tail any more.
    if (ParticleEmitter* tail = HeldFlyTail())
        tail->m_uFlags |= EMITTER_FINISHED;
    GetFinishSequence().m_pFlyTail = nullptr;
}

// Called when the star's flight has ended. It shows the star's control, then sends the flying
// sprite on from that spot. With 3 stars earned, the first two landings start flights to the next
// centre, and the third sends the sprite off the screen.
void cFinishWF::LandStar() {
    FinishSequence& show = GetFinishSequence();
    const int landed = show.m_iStarIndex - 1;
    m_apStars[landed]->Show(true);
    // Starts the window's thump; Update lets it run down to 0.
    show.m_fThump = 2.0f;
    const qim::vec2 from{m_afCentres[landed][0], m_afCentres[landed][1]};
    if (show.m_iStarIndex < show.m_iStarsEarned) {
        StarFlight().Setup(kStarSprite, from, qim::vec2{m_afCentres[landed + 1][0], m_afCentres[landed + 1][1]}, 1.0f,
                           2.0f, 0.0f);
        ++show.m_iStarIndex;
        return;
    }
    StarFlight().Setup(kStarSprite, from, kStarExit, 2.0f, 2.0f, 2.0f * kTwoPi);
    if (g_pMiddle && g_pMiddle->m_iStarGain > 0) {
        // Start and end are the same point, so the coin stays at the map star during its flight.
        const qim::vec2 coin{m_afCentres[3][0], m_afCentres[3][1]};
        CoinFlight().Setup(kCoinSprite, coin, coin, 1.0f, 1.6f, kTwoPi);
        qim::PlaySoundOnce("man_joy0");
    }
    // The sprite is still leaving the screen, but no landing is due. Clearing the flag keeps
    // Update from calling LandStar again and lets OnClose go ahead once the score is counted.
    show.m_bFlying = false;
    FinishFlyTail();
}

// Advances only the current stage's counter, so the figures count one after another. A counter
// that is not running, because it arrived or had nothing to count, ends its stage.
void cFinishWF::StepStage(float dt, bool& stageFinished) {
    FinishSequence& show = GetFinishSequence();
    int state = qim::TWEEN_IDLE;
    switch (show.m_iStage) {
    case FinishSequence::STAGE_TIME:
        state = show.m_Time.Update(dt);
        break;
    case FinishSequence::STAGE_GOLD:
        state = show.m_Gold.Update(dt);
        break;
    case FinishSequence::STAGE_RESOURCES:
        state = show.m_Resources.Update(dt);
        break;
    case FinishSequence::STAGE_BUILDINGS:
        state = show.m_Buildings.Update(dt);
        break;
    default:
        state = show.m_Score.Update(dt);
        break;
    }
    if (state == qim::TWEEN_RUNNING)
        return;
    stageFinished = true;
    // The score is the last stage and is never left, so once it has counted, later ticks report a
    // finished stage again.
    if (show.m_iStage < FinishSequence::STAGE_SCORE)
        ++show.m_iStage;
}

void cFinishWF::Update(float dt) {
    FinishSequence& show = GetFinishSequence();
    if (m_pVals == nullptr)
        return;
    // Landing comes before the tail is moved, so the tail already follows the flight that a
    // landing starts.
    if (show.m_bFlying && StarFlight().IsIdle())
        LandStar();
    if (ParticleEmitter* tail = HeldFlyTail()) {
        const qim::vec2 at = StarFlight().GetPosition();
        tail->m_Position = qim::vec3{at.x, at.y, 0.0f};
    }
    if (show.m_fThump > 0.0f)
        show.m_fThump = std::max(0.0f, show.m_fThump - (show.m_fThump >= 1.0f ? 16.0f : 2.0f) * dt);

    bool stageFinished = false;
    StepStage(dt, stageFinished);

    const float v = show.m_Time.m_Value;
    // 125.5 seconds give 2 whole minutes and 5 seconds. Both parts are cut to whole numbers, so
    // the display and its sound change once a second of counted time.
    const int whole = static_cast<int>(v / 60.0f);
    const int minutes = std::max(0, whole);
    const int seconds = std::max(0, static_cast<int>(v - 60.0f * static_cast<float>(whole)));
    PlayCounterOnChange(minutes, seconds);
    ShowValues(minutes, seconds);
    if (stageFinished)
        SparkAtNextLine();
}

// Plays at most one sound a call. The chain stops at the first value that differs and records only
// that one; another that changed in the same tick is still different at the next call and sounds
// then.
void cFinishWF::PlayCounterOnChange(int minutes, int seconds) {
    FinishSequence& show = GetFinishSequence();
    int* shown = show.m_aiShown;
    bool changed = true;
    if (shown[FinishSequence::SHOWN_MINUTES] != minutes || shown[FinishSequence::SHOWN_SECONDS] != seconds) {
        shown[FinishSequence::SHOWN_MINUTES] = minutes;
        shown[FinishSequence::SHOWN_SECONDS] = seconds;
    } else if (shown[FinishSequence::SHOWN_RESOURCES] != show.m_Resources.m_Value) {
        shown[FinishSequence::SHOWN_RESOURCES] = show.m_Resources.m_Value;
    } else if (shown[FinishSequence::SHOWN_BUILDINGS] != show.m_Buildings.m_Value) {
        shown[FinishSequence::SHOWN_BUILDINGS] = show.m_Buildings.m_Value;
    } else if (shown[FinishSequence::SHOWN_SCORE] != show.m_Score.m_Value) {
        shown[FinishSequence::SHOWN_SCORE] = show.m_Score.m_Value;
    } else if (shown[FinishSequence::SHOWN_GOLD] != show.m_Gold.m_Value) {
        shown[FinishSequence::SHOWN_GOLD] = show.m_Gold.m_Value;
    } else {
        changed = false;
    }
    if (changed)
        qim::PlaySoundOnce("counter");
}

void cFinishWF::ShowValues(int minutes, int seconds) {
    const FinishSequence& show = GetFinishSequence();
    std::string lines = IsRelaxMode() ? std::string() : FormatString("%02i:%02i", minutes, seconds) + "\n";
    // Resources and buildings stay at a plain "0" until the stage reaches the one tested here,
    // whatever their counters hold.
    lines += (show.m_iStage >= FinishSequence::STAGE_GOLD ? FormatString("%i", show.m_Resources.m_Value) : "0") + "\n";
    lines += show.m_iStage >= FinishSequence::STAGE_RESOURCES ? FormatString("%i", show.m_Buildings.m_Value) : "0";
    m_pVals->SetText(lines);
    m_pScore->SetText(FormatString("%s %i", Localized("finishScore"), show.m_Score.m_Value));
    m_pGoldValue->SetText(FormatString("x%i", show.m_Gold.m_Value));
}

void cFinishWF::SparkAtNextLine() {
    FinishSequence& show = GetFinishSequence();
    const qim::sRectF r = m_pVals->GetLineRect(show.m_iSparkLine);
    // The burst goes off beside the number it celebrates, past its end:
    // drawn over the window, sparks on the digits would hide the numbers
    // that go on counting.
    if (r.width * r.height > 0.0f)
        if (cWeatherParticles* weather = GetWeatherParticles())
            weather->AddStarSpark(100, qim::vec2{r.x + r.width + kSparkGap, r.y + r.height / 2.0f}, 0xFFFFFFFFu, 5.0f);
    ++show.m_iSparkLine;
}

// Puts the show in its final state at once: each counter jumps to its target, and the earned stars
// appear without flying.
void cFinishWF::Skip() {
    FinishSequence& show = GetFinishSequence();
    show.m_Time.Reset(show.m_Time.m_To);
    show.m_Gold.Reset(show.m_Gold.m_To);
    show.m_Resources.Reset(show.m_Resources.m_To);
    show.m_Buildings.Reset(show.m_Buildings.m_To);
    show.m_Score.Reset(show.m_Score.m_To);
    // With no landing due, the stars are already in place and the flight and tail need no
    // clearing.
    if (!show.m_bFlying)
        return;
    show.m_bFlying = false;
    for (int i = 0; i < 3; ++i)
        m_apStars[i]->Show(i < show.m_iStarsEarned);
    StarFlight().Reset();
    FinishFlyTail();
}

void cFinishWF::OnClose() {
    const FinishSequence& show = GetFinishSequence();
    // The score is the last figure to count, so a score below its target means that counting is
    // not over. Skip makes both conditions false, and the next close gets past this point.
    if (show.m_Score.m_Value < show.m_Score.m_To || show.m_bFlying) {
        Skip();
        return;
    }
    // Sends the profile's total, which has held this level's score since StartShow.
    qim::SendHostCommand(FormatString("score=%i", GetProfileValue("score").AsInt()).c_str());
    // Player data, list and settings; a failure the player heard of at the
    // level's end is not told again.
    if (g_pMiddle)
        g_pMiddle->SaveProgress();
    qim::SendHostCommand("admob=fullscreen");
    // The cast gives null when there is no current game object or it is not a garden, and the
    // extra game's ending is then passed over.
    cGarden* garden = dynamic_cast<cGarden*>(g_pMiddle);
    if (garden && garden->m_bEndOfExtraGame) {
        // The coin's flight is ended before the credits open.
        CoinFlight().Reset();
        garden->ShowWindow("credits", WINDOW_MODE_LEVEL);
    } else if (g_pMiddle && g_pMiddle->GetCurLevelIndex() == kLastMainLevel) {
        // The story's ending, then the main menu.
        ShowComics("end", "menu", "level");
    } else if (g_pMiddle) {
        g_pMiddle->SwitchWidget("map", "level");
    }
}
