// cDecor: the decor kinds, their fixed-step motion and their drawing.

#include "scene/decor.h"

#include <cmath>

#include "app/format_string.h"
#include "app/middle_services.h"
#include "engine/str_utils.h"
#include "scene/scene_widget.h"

using qim::vec2;

namespace {

const float kTwoPi = 6.2831855f;
const float kPi = 3.1415927f;
// The rotation starts again here, far from where floats lose their steps.
const float kRotationWrap = 200.0f * kPi;

struct sKindName {
    const char* m_pName;
    int32_t m_iKind;
};

const sKindName kKindNames[] = {
    {"simple", DECOR_SIMPLE},   {"anim", DECOR_ANIM},     {"fade", DECOR_FADE},
    {"rand", DECOR_RAND},       {"offset", DECOR_OFFSET}, {"tree", DECOR_TREE},
    {"snowman", DECOR_SNOWMAN}, {"wave", DECOR_WAVE},     {"rotate", DECOR_ROTATE},
};

// Names must match exactly; an unknown one gives DECOR_NONE, on which SetKind leaves the decor as
// it was.
int KindOf(const std::string& name) {
    for (const sKindName& entry : kKindNames)
        if (name == entry.m_pName)
            return entry.m_iKind;
    return DECOR_NONE;
}

// Part i, empty when missing.
std::string Part(const std::vector<std::string>& parts, size_t i) {
    return i < parts.size() ? parts[i] : std::string();
}

float Number(const std::vector<std::string>& parts, size_t i) { return qim::StrToFloat(Part(parts, i)); }

} // namespace

// Dividing by 32768 keeps the result below 1 even when 32767 is drawn.
float DecorRandom() { return static_cast<float>(GetMiddleServices()->Random(0, 32767)) / 32768.0f; }

cDecor::cDecor(cBaseWidget* owner)
    : cObject(owner),
      m_iDecorKind(DECOR_NONE),
      m_ScrollSpeed{0.0f, 0.0f},
      m_fSwayPhase(0.0f),
      m_fSwayFrom(0.0f),
      m_fSwayTo(0.0f),
      m_fSwaySpeed(1.0f) {}

int cDecor::GetType() const { return OBJECT_TYPE_DECOR; }

bool cDecor::IsKindOf(int type) const { return type == OBJECT_TYPE_DECOR || cObject::IsKindOf(type); }

// The kind reads "name=parameters", the parameters parted by semicolons. "tree=oak;-0.1;0.1;0.5"
// shows the sprite oak, swaying between -0.1 and 0.1 radians at 0.5 phases a second, so one swing
// takes two seconds.
void cDecor::SetKind(const std::string& kind) {
    m_sKind = kind;
    const std::pair<std::string, std::string> kindParts = qim::SplitFirst(kind, "=");
    const int decorKind = KindOf(kindParts.first);
    if (decorKind == DECOR_NONE)
        return;
    m_iDecorKind = decorKind;
    // The whole remainder is the sprite here; it is not split at semicolons.
    if (decorKind == DECOR_SIMPLE) {
        AddAnimation("main", kindParts.second);
        StartAnimation("main", ANIMATION_STOPPED);
        return;
    }
    if (decorKind == DECOR_FADE) {
        const std::pair<std::string, std::string> fade = qim::SplitFirst(kindParts.second, ";");
        AddAnimation("main", fade.first);
        StartAnimation("main", ANIMATION_LOOP);
        SetFadeTime(qim::StrToFloat(fade.second));
        return;
    }
    const std::vector<std::string> parts = qim::SplitString(kindParts.second, ";");
    // The parameters are pairs of sprite and percentage, and each variant stores the sum of the
    // percentages before it. "a;70;b;30" gives the starts 0 and 70 for "rand0" and "rand1".
    if (decorKind == DECOR_RAND) {
        m_vVariantStarts.clear();
        float start = 0.0f;
        for (size_t i = 0, k = 0; i < parts.size(); i += 2, ++k) {
            m_vVariantStarts.push_back(start);
            AddAnimation(FormatString("rand%i", static_cast<int>(k)), parts[i]);
            start += Number(parts, i + 1);
        }
        PlayRandomAnimation();
        return;
    }
    AddAnimation("main", Part(parts, 0));
    switch (decorKind) {
    case DECOR_ANIM:
        StartAnimation("main", ANIMATION_LOOP);
        if (Part(parts, 1) == "random") {
            // The frame is clamped to the last one, which so comes up twice
            // as often as each other.
            SetFrame(GetMiddleServices()->Random(0, GetFrameCount()));
            SetPlayMode(ANIMATION_LOOP, false);
        }
        break;
    case DECOR_OFFSET:
        m_ScrollSpeed = vec2{Number(parts, 1), Number(parts, 2)};
        StartAnimation("main", ANIMATION_STOPPED);
        break;
    case DECOR_TREE:
    case DECOR_SNOWMAN:
        m_fSwayFrom = Number(parts, 1);
        m_fSwayTo = Number(parts, 2);
        m_fSwaySpeed = Number(parts, 3);
        // A random phase lets decors with equal parameters sway out of step.
        m_fSwayPhase = DecorRandom();
        StartAnimation("main", ANIMATION_STOPPED);
        break;
    case DECOR_WAVE:
        // Three pairs of speed and amplitude follow the sprite: parts 1 and 2 move it vertically,
        // 3 and 4 horizontally, 5 and 6 turn it.
        for (int w = 0; w < 3; ++w) {
            m_aWaves[w].m_fSpeed = Number(parts, 1 + 2 * static_cast<size_t>(w));
            m_aWaves[w].m_fAmplitude = Number(parts, 2 + 2 * static_cast<size_t>(w));
            m_aWaves[w].m_fPhase = DecorRandom() * kTwoPi;
        }
        StartAnimation("main", ANIMATION_LOOP);
        break;
    case DECOR_ROTATE:
        StartAnimation("main", ANIMATION_ONCE);
        m_fAngle = DecorRandom() * kTwoPi;
        // A rotating decor has no waves, so the third wave's speed holds its turning speed in
        // radians a second.
        m_aWaves[2].m_fSpeed = Number(parts, 1);
        if (parts.size() > 2) {
            const float scale = Number(parts, 2);
            m_Scale = vec2{scale, scale};
        }
        if (parts.size() > 3) {
            const float source = Number(parts, 3);
            m_SourceScale = vec2{source, source};
        }
        // A data value other than 0 overrides the source scale from the string. It is read here,
        // so it must be set before the kind.
        if (m_iData != 0)
            m_SourceScale = vec2{static_cast<float>(m_iData), static_cast<float>(m_iData)};
        break;
    default:
        break;
    }
}

// One fixed step of a thirtieth of a second; speeds are given per second and divided by 30. Fade,
// rand and wave also run the base class's step, while a simple decor does nothing here.
void cDecor::Update() {
    switch (m_iDecorKind) {
    case DECOR_ANIM:
        // The frames run on without cross-fade or the end message.
        m_Animation.Advance(kTickSeconds);
        break;
    case DECOR_FADE:
    case DECOR_RAND:
        cObject::Update();
        break;
    case DECOR_OFFSET:
        m_SourceOffset.x += m_ScrollSpeed.x / 30.0f;
        m_SourceOffset.y += m_ScrollSpeed.y / 30.0f;
        if (m_SourceOffset.x >= 100.0f)
            m_SourceOffset.x = 0.0f;
        if (m_SourceOffset.y >= 100.0f)
            m_SourceOffset.y = 0.0f;
        break;
    case DECOR_TREE:
    case DECOR_SNOWMAN:
        m_fSwayPhase += m_fSwaySpeed / 30.0f;
        // The phase is clamped before the speed changes sign, so the next step leads back inside 0
        // to 1 and the angle never passes its limits. At speed 0.6 a phase of 0.99 would reach
        // 1.01, becomes 1 and then goes to 0.98.
        if (m_fSwayPhase > 1.0f) {
            m_fSwayPhase = 1.0f;
            m_fSwaySpeed = -m_fSwaySpeed;
        } else if (m_fSwayPhase < 0.0f) {
            m_fSwayPhase = 0.0f;
            m_fSwaySpeed = -m_fSwaySpeed;
        }
        break;
    case DECOR_WAVE:
        cObject::Update();
        for (sWave& wave : m_aWaves) {
            wave.m_fPhase += wave.m_fSpeed / 30.0f;
            if (wave.m_fPhase >= kTwoPi)
                wave.m_fPhase = 0.0f;
        }
        // The angle is computed anew each step, so one set from outside lasts only until the next
        // update.
        m_fAngle = std::cos(m_aWaves[2].m_fPhase) * m_aWaves[2].m_fAmplitude;
        break;
    case DECOR_ROTATE:
        m_fAngle += m_aWaves[2].m_fSpeed / 30.0f;
        // The limit is 100 whole turns, so going back to 0 loses no more than the small overshoot
        // and the picture does not visibly jump.
        if (m_fAngle >= kRotationWrap)
            m_fAngle = 0.0f;
        break;
    default:
        break;
    }
}

// Only fade needs time between the fixed steps; the motion of the other kinds advances in Update
// alone.
void cDecor::UpdateFrame(float dt) {
    if (m_iDecorKind == DECOR_FADE)
        cObject::UpdateFrame(dt);
}

void cDecor::Draw() {
    switch (m_iDecorKind) {
    case DECOR_SIMPLE:
        cObject::Draw();
        break;
    case DECOR_TREE:
    case DECOR_SNOWMAN:
        DrawSway();
        break;
    default:
        DrawTransformed();
        break;
    }
}

int cDecor::OnMessage(int code, intptr_t) {
    // Variants play once, so the end of one has to start the next; the same variant may be drawn
    // again.
    if (code == OBJECT_MSG_ANIMATION_ENDED && m_iDecorKind == DECOR_RAND)
        PlayRandomAnimation();
    return 0;
}

void cDecor::GetQuad(vec2 out[4], int frame) const {
    cObject::GetQuad(out, frame);
    if (m_iDecorKind != DECOR_WAVE)
        return;
    // The shift is added to the finished corners, so the stored position stays the centre of the
    // motion and does not drift.
    const vec2 shift{std::cos(m_aWaves[1].m_fPhase) * m_aWaves[1].m_fAmplitude,
                     std::sin(m_aWaves[0].m_fPhase) * m_aWaves[0].m_fAmplitude};
    for (int i = 0; i < 4; ++i)
        out[i] = vec2{out[i].x + shift.x, out[i].y + shift.y};
}

// Picks the last variant whose start is not above a random number from 0 to below 100. With the
// starts 0 and 70, 65 picks "rand0" and 85 picks "rand1". The last variant takes all that is left
// up to 100, and with no variants nothing starts.
void cDecor::PlayRandomAnimation() {
    const float r = DecorRandom() * 100.0f;
    int chosen = -1;
    for (size_t k = 0; k < m_vVariantStarts.size(); ++k)
        if (m_vVariantStarts[k] <= r)
            chosen = static_cast<int>(k);
    if (chosen >= 0)
        StartAnimation(FormatString("rand%i", chosen), ANIMATION_ONCE);
}

float cDecor::GetSwayAngle() const { return m_fSwayFrom + (m_fSwayTo - m_fSwayFrom) * m_fSwayPhase; }

void cDecor::DrawSway() {
    if (!m_pCurrentSet || !m_pCurrentSet->m_pTexture)
        return;
    qim::cRenderBatch* batch = GetBatch();
    const int frame = ValidFrame(-1);
    if (!batch || frame < 0)
        return;
    const qim::sRectF r = GetRect(-1);
    const float a = GetSwayAngle();
    // The snowman also stretches: its height factor is 29/30 at both ends of the swing and 31/30
    // in the middle, at phase 0.5.
    const float k = m_iDecorKind == DECOR_SNOWMAN ? 1.0f + std::cos(kTwoPi * m_fSwayPhase - kPi) / 30.0f : 1.0f;
    // Half the stretched height, measured up from the rectangle's lower edge, so stretching moves
    // the top and leaves the foot in place.
    const float h = r.height * k / 2.0f;
    const vec2 centre{r.x + r.width / 2.0f, r.y + h};
    const float c = std::cos(a), s = std::sin(a);
    // Turns an offset from the centre by the sway angle; at angle 0 the two top corners complete
    // an upright rectangle.
    auto turned = [&](float x, float y) { return vec2{centre.x + x * c - y * s, centre.y + x * s + y * c}; };
    // The foot stays on the rectangle; the top swings about the centre.
    const vec2 quad[4] = {{r.x, r.y}, {r.x + r.width, r.y}, turned(r.width / 2.0f, h), turned(-r.width / 2.0f, h)};
    AddTurnedQuad(batch, m_pCurrentSet->m_pTexture, quad, m_pCurrentSet->m_pFrames[frame], GetColor());
}
