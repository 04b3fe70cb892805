// cFlyDecor: a bird that crosses the level, waits and crosses again.

#include <cmath>

#include "engine/draw2d.h"
#include "engine/str_utils.h"
#include "scene/decor.h"
#include "scene/level_file.h"
#include "scene/scene_widget.h"

using qim::vec2;

namespace {

// The flyers of the data set that need no tag: wait min, wait max, speed.
struct sBirdDefaults {
    const char* m_pIdleSprite;
    // Kept as text in the order of a split tag, so SetKind parses defaults and real tags with the
    // same code.
    const char* m_aTag[3];
};

const sBirdDefaults kBirdDefaults[] = {
    {"bird00_idle", {"0", "5", "40"}},
    {"bird01_idle", {"0", "5", "50"}},
    {"bird02_idle", {"0", "5", "30"}},
};

} // namespace

cFlyDecor::cFlyDecor(cBaseWidget* owner)
    : cObject(owner),
      m_fFlightHeight(0.0f),
      m_fWaitMin(0.0f),
      m_fWaitMax(5.0f),
      m_fSpeed(15.0f),
      m_Anchor{0.0f, 0.0f},
      m_iFlyState(FLY_NEW),
      m_fTimer(0.0f),
      m_fWaitTime(0.0f),
      m_RouteStart{0.0f, 0.0f},
      m_RouteEnd{0.0f, 0.0f} {}

int cFlyDecor::GetType() const { return OBJECT_TYPE_FLY_DECOR; }

bool cFlyDecor::IsKindOf(int type) const { return type == OBJECT_TYPE_FLY_DECOR || cObject::IsKindOf(type); }

// The kind reads "idle sprite;second sprite;shadow sprite or none;flight height" and the tag "wait
// min;wait max;speed". The tag is read here, so it has to be set before the kind. A kind without
// exactly four parts leaves animations, shadow and height as they were.
void cFlyDecor::SetKind(const std::string& kind) {
    m_sKind = kind;
    const std::vector<std::string> parts = qim::SplitString(kind, ";");
    std::vector<std::string> tag = qim::SplitString(m_sTag, ";");
    if (parts.size() == 4) {
        AddAnimation("rand0", parts[0]);
        AddAnimation("rand1", parts[1]);
        // A fresh sprite drops the shadow of an earlier kind, which "none" would otherwise keep.
        m_Shadow = cSprite();
        if (parts[2] != "none")
            m_Shadow.Init(parts[2], ANIMATION_LOOP, IsOwnerInEditor());
        StartAnimation("rand0", ANIMATION_ONCE);
        m_fFlightHeight = static_cast<float>(qim::StrToInt(parts[3]));
        if (m_sTag.empty())
            for (const sBirdDefaults& bird : kBirdDefaults)
                if (parts[0] == bird.m_pIdleSprite)
                    tag.assign(bird.m_aTag, bird.m_aTag + 3);
    }
    // With any other number of parts the present values stay, at first a wait of 0 to 5 s and a
    // speed of 15.
    if (tag.size() == 3) {
        m_fWaitMin = qim::StrToFloat(tag[0]);
        m_fWaitMax = qim::StrToFloat(tag[1]);
        m_fSpeed = qim::StrToFloat(tag[2]);
    }
}

bool cFlyDecor::Load(qim::cByteStream& stream, int version) {
    const bool loaded = cObject::Load(stream, version);
    // The anchor follows the base record in the stream, so Load and Save must keep the same order.
    ReadFlyDecorAnchor(stream, m_Anchor);
    return loaded;
}

bool cFlyDecor::Save(qim::cByteStream& stream) {
    const bool saved = cObject::Save(stream);
    WriteFlyDecorAnchor(stream, m_Anchor);
    return saved;
}

// The editor shows and moves the stored anchor, while in play the position belongs to the flight;
// SetPosition and MoveBy make the same split.
vec2 cFlyDecor::GetPosition() const { return IsOwnerInEditor() ? m_Anchor : m_Position; }

void cFlyDecor::SetPosition(const vec2& position) {
    if (IsOwnerInEditor())
        m_Anchor = position;
    else
        cObject::SetPosition(position);
}

void cFlyDecor::MoveBy(const vec2& delta) {
    if (IsOwnerInEditor())
        m_Anchor = vec2{m_Anchor.x + delta.x, m_Anchor.y + delta.y};
    else
        cObject::MoveBy(delta);
}

vec2 cFlyDecor::GetSortPoint() const { return m_Position; }

void cFlyDecor::PickRoute() {
    const float w = GetRect(-1).width;
    const float levelWidth = m_pOwner ? m_pOwner->GetLevelWidth() : qim::kVirtualWidth;
    const float levelHeight = m_pOwner ? m_pOwner->GetLevelHeight() : qim::kVirtualHeight;
    const float y = DecorRandom() * levelHeight;
    // Both ends lie 1.5 frame widths outside the level: a bird 60 wide in a level of 1000 flies
    // from -90 to 1090 at one height.
    m_RouteStart = vec2{-1.5f * w, y};
    m_RouteEnd = vec2{levelWidth + 1.5f * w, y};
}

void cFlyDecor::Update() {
    cObject::Update();
    m_Shadow.m_Animation.Advance(kTickSeconds);
    if (IsOwnerInEditor())
        return;
    // Measures the route picked in an earlier tick; a new bird has none yet and measures its own
    // below.
    const float length = std::sqrt(vec2::Subtract(m_RouteEnd, m_RouteStart).LengthSquared());
    switch (m_iFlyState) {
    case FLY_NEW: {
        m_iFlyState = FLY_FLYING;
        PickRoute();
        // The first flight starts somewhere along its way.
        const float route = std::sqrt(vec2::Subtract(m_RouteEnd, m_RouteStart).LengthSquared());
        // In flight the timer holds the distance covered, while waiting it holds seconds, so it is
        // reset at each change between the two.
        m_fTimer = DecorRandom() * route;
        m_Position = m_RouteStart;
        break;
    }
    case FLY_WAITING:
        m_fTimer += kTickSeconds;
        if (m_fWaitTime <= m_fTimer) {
            m_iFlyState = FLY_FLYING;
            m_fTimer = 0.0f;
            PickRoute();
        }
        m_Position = m_RouteStart;
        break;
    case FLY_FLYING: {
        // One tick's share of the speed: at 40 units per second a route of 1180 takes 885 ticks,
        // or 29.5 s.
        m_fTimer += m_fSpeed / 30.0f;
        const float f = m_fTimer / length;
        if (f > 1.0f) {
            m_iFlyState = FLY_WAITING;
            m_fTimer = 0.0f;
            // Waits of 0 to 5 s with a draw of 0.5 give 2.5 s.
            m_fWaitTime = m_fWaitMin + DecorRandom() * (m_fWaitMax - m_fWaitMin);
        } else {
            m_Position = vec2{m_RouteStart.x + (m_RouteEnd.x - m_RouteStart.x) * f,
                              m_RouteStart.y + (m_RouteEnd.y - m_RouteStart.y) * f};
        }
        break;
    }
    default:
        break;
    }
}

int cFlyDecor::OnMessage(int code, intptr_t) {
    // Both animations play once, so this message keeps the bird moving; a draw above 0.7 picks the
    // second one.
    if (code == OBJECT_MSG_ANIMATION_ENDED)
        StartAnimation(DecorRandom() * 100.0f > 70.0f ? "rand1" : "rand0", ANIMATION_ONCE);
    return 0;
}

void cFlyDecor::Draw() {
    if (m_iFlyState != FLY_FLYING && !IsOwnerInEditor())
        return;
    if (qim::cRenderBatch* batch = GetBatch()) {
        const vec2 position = GetPosition();
        // The shadow is drawn first to lie under the bird, lower by the flight height.
        m_Shadow.Draw(batch, vec2{position.x, position.y - m_fFlightHeight}, GetColor());
    }
    DrawTransformed();
}
