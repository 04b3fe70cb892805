// The level's mood: the weather the script chose, the day-night cycle of
// night levels with its tint, its light strength and the light spots, which
// objects the bonfires light on the special-rules levels, and the lightning.

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "app/middle_services.h"
#include "app/sprite_frame_draw.h"
#include "engine/draw2d.h"
#include "engine/render_batch.h"
#include "engine/sound_manager.h"
#include "objects/buildings/bonfire.h"
#include "objects/buildings/generator.h"
#include "rules/magic_widget.h"
#include "scene/particle_system.h"
#include "scene/weather_particles.h"

namespace {

const float kTick = cObject::kTickSeconds;
// A night length at or below this runs no cycle.
const float kMinNightLength = 1.1920929e-7f;
const float kNightBlue[3] = {0.376f, 0.376f, 0.753f};
const float kTwoPi = 6.2831855f;
const uint32_t kFlashColor = 0x40FFFFFFu;
// The bolt of a strike: hung from its top, somewhere over the middle of the
// screen, never at its edges.
const char kBoltSprite[] = "lightning_bolt";
const float kBoltMargin = 200.0f;
const float kBoltSpread = 7919.0f;
const float kVirtualWidthBolts = qim::kVirtualWidth - 2.0f * kBoltMargin;

// A fresh draw of the game's generator as a fraction below 1.
float RandomFraction() { return static_cast<float>(GetMiddleServices()->Random(0, 0x7FFF)) / 32768.0f; }

// The step through a signed integer cuts the fraction off, and the mask keeps the result to one
// byte: 0.376 gives 95.88 and so 95, 1.0 gives 255.
uint32_t Channel(float value) { return static_cast<uint32_t>(static_cast<int32_t>(value * 255.0f)) & 0xFFu; }

} // namespace

void ColorTween::SetTarget(float r, float g, float b) {
    const float to[3] = {r, g, b};
    float distance = 0.0f;
    for (int i = 0; i < 3; ++i) {
        m_afFrom[i] = m_afValue[i];
        m_afTo[i] = to[i];
        distance += (to[i] - m_afValue[i]) * (to[i] - m_afValue[i]);
    }
    m_fElapsed = 0.0f;
    m_fDuration = std::sqrt(distance) / m_fSpeed;
    // A fade this short is finished at once, which also keeps Update from ever dividing by a zero
    // duration.
    if (m_fDuration < 0.0001f)
        Reset(r, g, b);
}

void ColorTween::Reset(float r, float g, float b) {
    const float to[3] = {r, g, b};
    for (int i = 0; i < 3; ++i)
        m_afFrom[i] = m_afTo[i] = m_afValue[i] = to[i];
    m_fElapsed = 0.0f;
    m_fDuration = 0.0f;
}

// The step that reaches the end still returns true, so that the caller applies the final colour;
// the next call returns false. At the end the target is copied rather than computed, so no
// rounding error stays behind.
bool ColorTween::Update(float dt) {
    if (!IsRunning())
        return false;
    m_fElapsed = std::min(m_fElapsed + dt, m_fDuration);
    const float t = m_fElapsed / m_fDuration;
    for (int i = 0; i < 3; ++i)
        m_afValue[i] = t >= 1.0f ? m_afTo[i] : m_afFrom[i] + (m_afTo[i] - m_afFrom[i]) * t;
    return true;
}

uint32_t ColorTween::ToArgb() const {
    return 0xFF000000u + (Channel(m_afValue[0]) << 16) + (Channel(m_afValue[1]) << 8) + Channel(m_afValue[2]);
}

void cMagicWidget::SetWeather(const std::string& weather) {
    m_Night.m_sWeather = weather;
    // Only snow sets this again below, so under other weather the night hooks find no emitter and
    // do nothing.
    m_Night.m_pSnowEmitter = nullptr;
    const float width = GetLevelWidth(), height = GetLevelHeight();
    const qim::vec2 centre{width * 0.5f, height * 0.5f};
    const float radius = std::max(width, height) * 0.5f;
    cWeatherParticles* particles = GetWeatherParticles();
    if (weather == "snow") {
        SetColor(0xFFFFFFFFu);
        m_Night.m_pSnowEmitter = particles->AddSnow(centre, radius);
    } else if (weather == "rain") {
        SetColor(0xFFC8C8C8u);
        particles->AddRain(centre, radius);
    } else if (weather == "shine") {
        SetColor(0xFFFFFFDCu);
        particles->AddSunshine(768.0f, qim::vec2{0.0f, 768.0f});
    } else if (weather == "night") {
        // This only sets the colour. The day-night cycle depends on the lengths given to
        // SetNightParams, not on this weather name.
        SetColor(0xFF6060C0u);
    } else {
        SetColor(0xFFFFFFFFu);
    }
}

void cMagicWidget::SetNightParams(float dayLength, float nightLength) {
    m_Night.m_fDayLength = dayLength;
    m_Night.m_fNightLength = nightLength;
}

bool cMagicWidget::IsNightActive() { return m_Night.m_bNight; }

// Both fades are first reset to the opposite end, so each change runs its full course even if the
// last one was cut short. The phase timer is not touched here; TickDayNight restarts it.
void cMagicWidget::SetNight(bool on) {
    m_Night.m_bNight = on;
    if (on) {
        ++m_Night.m_iNightsBegun;
        m_Night.m_ColorTween.Reset(1.0f, 1.0f, 1.0f);
        m_Night.m_ColorTween.SetTarget(kNightBlue[0], kNightBlue[1], kNightBlue[2]);
        m_Night.m_LightStrength.Reset(0.0f);
        m_Night.m_LightStrength.SetTarget(1.0f);
        OnNightStarted();
    } else {
        m_Night.m_ColorTween.Reset(kNightBlue[0], kNightBlue[1], kNightBlue[2]);
        m_Night.m_ColorTween.SetTarget(1.0f, 1.0f, 1.0f);
        m_Night.m_LightStrength.Reset(1.0f);
        m_Night.m_LightStrength.SetTarget(0.0f);
        OnNightEnded();
    }
}

// Level "649" lets its snow rest through the night.
void cMagicWidget::OnNightStarted() {
    if (GetLevelName() != "649" || !m_Night.m_pSnowEmitter)
        return;
    const float interval = m_Night.m_pSnowEmitter->m_fInterval;
    // The interval is kept as a rate, and zero stays zero both ways, so nothing is divided by
    // zero. An interval of 0.05 is saved as 20 and comes back as 0.05 in the morning.
    m_Night.m_fSavedSnowRate = interval != 0.0f ? 1.0f / interval : 0.0f;
    m_Night.m_pSnowEmitter->m_fInterval = 0.0f;
    m_Night.m_pSnowEmitter->m_iEmitCount = 0;
}

void cMagicWidget::OnNightEnded() {
    if (GetLevelName() != "649" || !m_Night.m_pSnowEmitter)
        return;
    m_Night.m_pSnowEmitter->m_fInterval = m_Night.m_fSavedSnowRate != 0.0f ? 1.0f / m_Night.m_fSavedSnowRate : 0.0f;
}

// Runs the cycle as a chain of phases: an idle timer is given the length of the current phase, and
// a finished one flips day and night. The cycle stands still until the player's first order, but
// the fades below go on regardless.
void cMagicWidget::TickDayNight() {
    if (m_Night.m_fNightLength > kMinNightLength && !m_bWaitingForFirstOrder) {
        const int step = m_Night.m_NightPhase.Update(kTick);
        if (step == qim::TWEEN_IDLE) {
            // A new phase starts the tick after the last one ended; the
            // level's first phase is a day.
            m_Night.m_NightPhase.Reset(0.0f);
            m_Night.m_NightPhase.SetTarget(m_Night.m_bNight ? m_Night.m_fNightLength : m_Night.m_fDayLength);
        } else if (step == qim::TWEEN_FINISHED) {
            SetNight(!m_Night.m_bNight);
        }
    }
    // The colour is written only while a fade runs, so the colour set by the weather otherwise
    // stays. Being outside the cycle's condition, this also serves a SetNight call on a level
    // without a cycle.
    if (m_Night.m_ColorTween.Update(kTick))
        SetColor(m_Night.m_ColorTween.ToArgb());
    m_Night.m_LightStrength.Update(kTick);
}

void cMagicWidget::StepLightSpots() {
    for (LightSpot& spot : m_Night.m_vLightSpots) {
        // The phase stays from 0 up to, but not including, a full turn; the small excess is
        // dropped at the wrap.
        spot.m_fPhase += kTick;
        if (spot.m_fPhase >= kTwoPi)
            spot.m_fPhase = 0.0f;
    }
}

// A bonfire counts as lit whether it burns or not. Anything else needs a lit source close enough,
// and an object exactly at the radius is still lit. Entries of the source list that are no
// bonfires are skipped.
bool cMagicWidget::IsObjectLit(cGameObject* object) {
    if (!object)
        return false;
    if (object->GetType() == OBJECT_TYPE_BONFIRE)
        return true;
    for (cObject* source : m_Night.m_vLightSources) {
        cBonfire* light = dynamic_cast<cBonfire*>(source);
        if (!light || !light->IsLit())
            continue;
        const qim::vec2 d = qim::vec2::Subtract(source->GetPosition(), object->GetPosition());
        if (std::sqrt(d.LengthSquared()) <= light->GetLightRadius())
            return true;
    }
    // A powered lighthouse lights what stands in its beam.
    for (cObject* source : FindObjectsByType(OBJECT_TYPE_LIGHTHOUSE, -1)) {
        const cLighthouse* lighthouse = dynamic_cast<const cLighthouse*>(source);
        if (!lighthouse || !lighthouse->IsLit())
            continue;
        const qim::vec2 d = qim::vec2::Subtract(source->GetPosition(), object->GetPosition());
        if (std::sqrt(d.LengthSquared()) <= cLighthouse::kLightRadius)
            return true;
    }
    return false;
}

// Two countdowns run nested: the outer one starts a strike, the inner one spaces the flashes
// within it. While the strike time holds its default of FLT_MAX, subtracting a tick is lost in
// float rounding, so the countdown never gets anywhere and no strike comes.
void cMagicWidget::UpdateLightning() {
    if (m_Night.m_fNextStrike > kTick) {
        m_Night.m_fNextStrike -= kTick;
    } else {
        m_Night.m_fNextFlash = 0.0f;
        // The draw gives 300 to 500 and the whole-number division makes 3, 4 or 5 flashes of it; 5
        // comes only from exactly 500, so it is rare.
        m_Night.m_iFlashesLeft = (GetMiddleServices()->Random(0, 0x7FFF) % 201 + 300) / 100;
        m_Night.m_fNextStrike = 10.0f + 5.0f * RandomFraction();
        // The bolt's place follows from the delay just drawn, so that the
        // level's random numbers stay as they were.
        m_Night.m_fBoltX = kBoltMargin + std::fmod(m_Night.m_fNextStrike * kBoltSpread, kVirtualWidthBolts);
        qim::PlaySoundOnce("lighting");
    }
    // A new strike has just set this wait to zero, so its first flash begins on the same tick.
    if (m_Night.m_fNextFlash > kTick) {
        m_Night.m_fNextFlash -= kTick;
    } else if (m_Night.m_iFlashesLeft > 0) {
        m_Night.m_fFlashLeft = 0.12f + 0.05f * RandomFraction();
        --m_Night.m_iFlashesLeft;
        // The next flash is at least 0.2 seconds away while a flash lasts less than 0.17, so the
        // screen clears between two of them.
        m_Night.m_fNextFlash = 0.2f + 0.05f * RandomFraction();
    }
    m_Night.m_fFlashLeft = m_Night.m_fFlashLeft > kTick ? m_Night.m_fFlashLeft - kTick : 0.0f;
}

void cMagicWidget::RenderLightning(qim::cRenderBatch* batch) {
    if (!batch || m_Night.m_fFlashLeft <= 0.0f)
        return;
    batch->Clear();
    batch->AddQuad(nullptr, qim::sRectF{0.0f, 0.0f, 1.0f, 1.0f},
                   qim::sRectF{0.0f, 0.0f, qim::kVirtualWidth, qim::kVirtualHeight}, kFlashColor);
    // The veil alone is easily missed: the bolt itself comes down from the
    // top of the screen with it.
    if (!m_Night.m_bBoltLooked) {
        // Set before the lookup, so the picture is asked for only once, whatever the lookup finds.
        m_Night.m_bBoltLooked = true;
        m_Night.m_Bolt = LoadSpriteInfo(kBoltSprite, true);
    }
    // Added after the veil and in full opaque white, so the bolt is drawn over the veil in its own
    // colours.
    AddTransformedFrame(batch, m_Night.m_Bolt, 0, 0.0f, qim::vec2{m_Night.m_fBoltX, qim::kVirtualHeight},
                        qim::vec2{1.0f, 1.0f}, 0xFFFFFFFFu);
    batch->Flush();
}
