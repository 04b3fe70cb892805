// cMapPoint: a level on the level map.

#include <algorithm>
#include <cmath>

#include "app/format_string.h"
#include "app/middle_services.h"
#include "app/sprite_lookup.h"
#include "engine/sound_manager.h"
#include "engine/text_dictionary.h"
#include "engine/texture.h"
#include "platform/gfx/gfx_values.h"
#include "scene/map_objects.h"
#include "scene/scene_widget.h"

using qim::vec2;

namespace {

// Update gets no time, so all motion here assumes 30 calls a second.
const float kTick = 1.0f / 30.0f;
const float kTwoPi = 6.2831855f;
const float kBounceGravity = 0.32666668f;
const float kPopGravity = 0.0066666673f;
const float kRebound = -0.7f;
const float kRestingSpeed = 0.0001f;
const float kStarFadeStep = 0.06666667f;

// Keeps the low byte instead of clamping: 1.0 gives 255, but 1.01 gives 257 and wraps to 1.
// Callers must stay within 0 to 1.
uint32_t Byte(float value) { return static_cast<uint32_t>(qim::TruncToInt(value * 255.0f)) & 0xFFu; }

// "%i:%02i" of whole minutes and seconds.
std::string MinutesAndSeconds(double seconds) {
    // Both parts are cut, not rounded: 125.7 seconds give 2 and 5, shown as 2:05, and 119.9 stays
    // 1:59 and cannot become 1:60.
    const int minutes = qim::TruncToInt(seconds / 60.0);
    const int rest = qim::TruncToInt(seconds - minutes * 60.0);
    return FormatString("%i:%02i", minutes, rest);
}

// A speed that rebounds at its floor, or rests once it is too small.
float Rebound(float speed) {
    // The sign flips and 70 percent of the speed is kept: 0.5 becomes -0.35. An exact 0 switches
    // the motion off in Update.
    speed *= kRebound;
    return std::fabs(speed) < kRestingSpeed ? 0.0f : speed;
}

} // namespace

// The values start at their end positions, so a fresh point shows no fade, drop or pop until a
// state message sets one going.
cMapPoint::cMapPoint(cBaseWidget* owner)
    : cObject(owner),
      m_bSelected(false),
      m_iStars(0),
      m_fHighlightSpeed(0.0f),
      m_fRingAngle(0.0f),
      m_hHintPopup(kNoHintPopup),
      m_fBounceSpeed(0.0f),
      m_fStarAlpha(1.0f),
      m_fStarScale(1.0f),
      m_fRingAlpha(1.0f),
      m_fRingPhase(0.0f),
      m_fPopSpeed(0.0f),
      m_fOpenTimer(0.0f),
      m_iLevelNumber(0) {
    // FindLastMapPoint searches this layer only; a point on another layer could not be found as
    // the chain's end.
    m_iLayer = 6;
}

cMapPoint::~cMapPoint() {
    // In a destructor the call reaches this class's HideHint, not an override. It uses the owner,
    // which must still exist.
    if (m_hHintPopup != kNoHintPopup)
        HideHint(m_hHintPopup);
}

int cMapPoint::GetType() const { return OBJECT_TYPE_MAP_POINT; }

bool cMapPoint::IsKindOf(int type) const { return type == OBJECT_TYPE_MAP_POINT || cObject::IsKindOf(type); }

void cMapPoint::SetKind(const std::string& kind) {
    m_sKind = kind;
    m_Scale = vec2{1.0f, 1.0f};
    AddAnimation("ready", "map_ready");
    AddAnimation("finished", "map_finished");
    AddAnimation("finished2", "map_finished2");
    // One sprite per star count, 0 to 3, picked directly by m_iStars.
    for (int i = 0; i < 4; ++i)
        m_aStars[i].Init(FormatString("map_star%i", i), ANIMATION_LOOP, false);
    for (int i = 0; i < 2; ++i) {
        m_apRings[i] = qim::FindTexture(FormatString("map_select%i", i));
        // The turned texture coordinates leave 0 to 1 at the corners: at 45 degrees one corner
        // reads v = -0.21. Clamping repeats the edge there instead of showing the picture's other
        // side.
        if (m_apRings[i])
            m_apRings[i]->SetAddressMode(plat::TADDRESS_CLAMP);
    }
    SetAnimation("ready");
}

int cMapPoint::OnMessage(int code, intptr_t param) {
    switch (code) {
    case OBJECT_MSG_STATE_CHANGED: {
        const int32_t next = reinterpret_cast<const int32_t*>(param)[1];
        if (next == MAP_POINT_OPENING) {
            // Rises by 1/30 per update, so the rings stay invisible for about two seconds and then
            // fade in over one.
            m_fRingAlpha = -2.0f;
            m_fPopSpeed = 0.2f;
            // One second, during which the pop speed set above is held back.
            m_fOpenTimer = 1.0f;
        }
        if (next == MAP_POINT_LOCKED || next == MAP_POINT_OPENING || next == MAP_POINT_OPEN) {
            SetAnimation("ready");
        } else if (next == MAP_POINT_FINISHING) {
            // The draw offset starts at 40 and is pulled to 0 in Update, while the stars shrink
            // from double size in 30 updates and fade in within 15.
            m_fBounceSpeed = 1.0f;
            SetDrawOffset(vec2{m_DrawOffset.x, 40.0f});
            m_fStarScale = 2.0f;
            m_fStarAlpha = 0.0f;
            SetAnimation("finished2");
        } else if (next == MAP_POINT_FINISHED) {
            SetAnimation("finished");
        }
        break;
    }
    case OBJECT_MSG_HOVER_BEGIN:
        m_fHighlightSpeed = 5.0f;
        // A repeated begin keeps the popup already shown, so its handle is not lost. An empty text
        // opens none.
        if (m_hHintPopup == kNoHintPopup) {
            const std::string text = GetHintText();
            if (!text.empty()) {
                const vec2 cursor = GetMiddleServices()->GetCursorPosition();
                m_hHintPopup = ShowHint(text, vec2{cursor.x + 25.0f, cursor.y + 25.0f});
            }
        }
        PlaySound("mouse_in");
        break;
    case OBJECT_MSG_HOVER_END:
        // Fades more slowly than it lit up: about eight updates down from 0.5, against about three
        // up.
        m_fHighlightSpeed = -2.0f;
        if (m_hHintPopup != kNoHintPopup)
            HideHint(m_hHintPopup);
        // Cleared so that neither the destructor nor a second end hides the same popup again.
        m_hHintPopup = kNoHintPopup;
        break;
    default:
        break;
    }
    return 0;
}

uint32_t cMapPoint::GetColor() const {
    // While opening, alpha holds at 127 for the first half second, close to the locked 128, and
    // then climbs: with 0.25 seconds left it is 191.
    uint32_t alpha = 255;
    if (m_iState == MAP_POINT_LOCKED)
        alpha = 128;
    else if (m_fOpenTimer > 0.0f)
        alpha = Byte(1.0f - std::min(m_fOpenTimer, 0.5f));
    return (alpha << 24) | 0x00FFFFFFu;
}

int cMapPoint::HitTest(const vec2& point) const {
    if (m_iState == MAP_POINT_LOCKED)
        return 0;
    const qim::sRectF r = GetRect(-1);
    return qim::IsPointInRect(r.x, r.y, r.width, r.height, point) ? 1 : 0;
}

void cMapPoint::SetSelected(bool on) {
    m_bSelected = on;
    // Only a finished point has a second picture; other states keep theirs. The ring colours
    // restart in either case.
    if (m_iState == MAP_POINT_FINISHED)
        SetAnimation(on ? "finished2" : "finished");
    m_fRingPhase = 0.0f;
}

// The value indexes the four star sprites in Update and Draw, so it must not leave this range.
void cMapPoint::SetStars(int stars) { m_iStars = std::min(std::max(stars, 0), 3); }

void cMapPoint::Update() {
    cObject::Update();
    m_aStars[m_iStars].m_Animation.Advance(kTick);

    // One turn takes about 188 updates, a little over six seconds.
    m_fRingAngle += kTick;
    if (m_fRingAngle > kTwoPi)
        m_fRingAngle = 0.0f;

    // The speed is per second, hence the division. It is zeroed at either limit, 0 or 0.5.
    float highlight = m_fHighlight + m_fHighlightSpeed / 30.0f;
    if (highlight > 0.5f) {
        highlight = 0.5f;
        m_fHighlightSpeed = 0.0f;
    } else if (highlight < 0.0f) {
        highlight = 0.0f;
        m_fHighlightSpeed = 0.0f;
    }
    SetHighlight(highlight);

    // The drop of a finished point, rebounding on its place.
    if (m_fBounceSpeed != 0.0f) {
        // From offset 40 and speed 1 the offset passes 0 on the 13th update at speed 5.25. It is
        // put back to 0 and the speed becomes -3.67, which raises it again.
        m_fBounceSpeed += kBounceGravity;
        vec2 offset = m_DrawOffset;
        offset.y -= m_fBounceSpeed;
        if (offset.y < 0.0f) {
            m_fBounceSpeed = Rebound(m_fBounceSpeed);
            offset.y = 0.0f;
        }
        SetDrawOffset(offset);
    }

    if (m_fStarAlpha < 1.0f)
        m_fStarAlpha = std::min(m_fStarAlpha + kStarFadeStep, 1.0f);
    if (m_fStarScale > 1.0f)
        m_fStarScale = std::max(m_fStarScale - kTick, 1.0f);
    if (m_fRingAlpha < 1.0f)
        m_fRingAlpha = std::min(m_fRingAlpha + kTick, 1.0f);
    m_fRingPhase += kTick;
    if (m_fRingPhase > kTwoPi)
        m_fRingPhase = 0.0f;

    if (m_fOpenTimer > 0.0f) {
        m_fOpenTimer -= kTick;
        if (m_fOpenTimer < 0.0f) {
            // Set to exactly 0 because the pop below waits for that value. The sound plays once,
            // on this crossing.
            m_fOpenTimer = 0.0f;
            PlaySound("map_point_open");
        }
    }

    // The pop of an opened point, once it has faded in.
    if (m_fPopSpeed != 0.0f && m_fOpenTimer == 0.0f) {
        // The starting 0.2 takes the scale below 1 at once, so the first step turns the speed to
        // -0.145. The point then grows to about 2.5 times its size before it shrinks back.
        m_fPopSpeed += kPopGravity;
        m_Scale = vec2{m_Scale.x - m_fPopSpeed, m_Scale.y - m_fPopSpeed};
        if (m_Scale.x < 1.0f) {
            m_fPopSpeed = Rebound(m_fPopSpeed);
            m_Scale = vec2{1.0f, 1.0f};
        }
    }

    // Both states last only until this point in the next update. The motions run on afterwards, as
    // they depend on speeds and timers, not on the state.
    if (m_iState == MAP_POINT_OPENING)
        SetState(MAP_POINT_OPEN);
    else if (m_iState == MAP_POINT_FINISHING)
        SetState(MAP_POINT_FINISHED);
}

void cMapPoint::Draw() {
    qim::cRenderBatch* batch = GetBatch();
    if (!batch)
        return;
    const vec2 p = GetPosition();
    if (m_bSelected) {
        // The sines below use whole multiples of the phase, so its jump from a full turn to 0 does
        // not show in the colour.
        const float phase = m_fRingPhase;
        uint32_t color = 0x00FFFFFFu;
        // A negative alpha must not reach Byte: -0.5 would wrap to 129 and show the rings half
        // opaque during their delay.
        if (m_fRingAlpha > 0.0f)
            color = (Byte(m_fRingAlpha) << 24) | (Byte(0.8f + 0.2f * std::sin(2.0f * phase)) << 16) |
                    (Byte(0.8f + 0.2f * std::sin(phase)) << 8) | Byte(0.8f + 0.2f * std::sin(4.0f * phase));
        if (m_apRings[0])
            DrawRotatedTexture(m_apRings[0], qim::sRectF{p.x - 32.0f, p.y - 16.0f, 64.0f, 32.0f}, m_fRingAngle, color);
        // Same centre as the smaller ring, turning the other way. Both are drawn first and so lie
        // under the point.
        if (m_apRings[1])
            DrawRotatedTexture(m_apRings[1], qim::sRectF{p.x - 56.0f, p.y - 40.0f, 112.0f, 80.0f}, -m_fRingAngle,
                               color);
    }
    DrawTransformed();
    if (m_iState == MAP_POINT_FINISHING || m_iState == MAP_POINT_FINISHED)
        m_aStars[m_iStars].DrawTransformed(0.0f, batch, p, vec2{m_fStarScale, m_fStarScale},
                                           (Byte(m_fStarAlpha) << 24) | 0x00FFFFFFu);
}

void cMapPoint::DrawEditor() {
    Draw();
    const vec2 p = GetPosition();
    DrawTextCentered(GetBatch(), m_sName, p.x, p.y);
}

void cMapPoint::DrawRotatedTexture(const std::shared_ptr<qim::cTexture>& texture, const qim::sRectF& r, float angle,
                                   uint32_t color) {
    qim::cRenderBatch* batch = GetBatch();
    qim::cVertex* out = batch ? batch->Reserve(texture, 6) : nullptr;
    if (!out)
        return;
    // The rectangle stays put and the texture coordinates turn, so a wide ring keeps its flattened
    // outline. At 90 degrees the first corner reads (1, 0) instead of (0, 0).
    const float c = std::cos(angle), s = std::sin(angle);
    // Corner offsets from the centre in texture units, in the vertex order.
    const float corners[6][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f},
                                 {-0.5f, 0.5f},  {0.5f, -0.5f}, {0.5f, 0.5f}};
    for (int i = 0; i < 6; ++i) {
        const float cx = corners[i][0], cy = corners[i][1];
        out[i] = qim::cVertex{r.x + (cx + 0.5f) * r.width, r.y + (cy + 0.5f) * r.height, 0.0f, color,
                              0.5f + cx * c - cy * s,      0.5f + cx * s + cy * c};
    }
}

std::string cMapPoint::GetHintText() const {
    // The empty text tells OnMessage to show no popup.
    if (m_sName.empty())
        return std::string();
    cMiddleServices* services = GetMiddleServices();
    // Without a record for this level there are no results to show, only its number.
    if (!services->ReadProfileValue({"levels", m_sName}).m_bPresent)
        return FormatString(qim::GetLocalizedText("MapHintReady"), m_iLevelNumber);
    auto number = [&](const char* key) { return services->ReadProfileValue({"levels", m_sName, key}).m_dNumber; };
    auto integer = [&](const char* key) { return qim::TruncToInt(number(key)); };
    const std::string lastTime = MinutesAndSeconds(number("last_time"));
    const std::string bestTime = MinutesAndSeconds(number("best_time"));
    const int stars = integer("stars");
    const int bestScore = integer("best_score");
    const int lastScore = integer("last_score");
    const int passes = integer("passes");
    // This mode leaves out both times. In each call the order and types of the arguments must
    // match the placeholders of the localized text; the times are strings, the rest integers.
    if (services->ReadProfileValue({"game_mode"}).m_sText == "relax")
        return FormatString(qim::GetLocalizedText("MapHintReplayNoTime"), m_iLevelNumber, passes, lastScore, bestScore,
                            stars * 100);
    return FormatString(qim::GetLocalizedText("MapHintReplay"), m_iLevelNumber, passes, lastTime, lastScore, bestTime,
                        bestScore, stars * 100);
}

void cMapPoint::PlaySound(const std::string& name) {
    qim::cSound sound(name);
    sound.Play(true);
}

HintPopupHandle cMapPoint::ShowHint(const std::string& text, const vec2& point) {
    // Without an owner the handle reads as no popup, so nothing is hidden later.
    return m_pOwner ? m_pOwner->ShowHintPopupAt(text, point) : kNoHintPopup;
}

void cMapPoint::HideHint(HintPopupHandle popup) {
    if (m_pOwner)
        m_pOwner->HideHintPopup(popup);
}
