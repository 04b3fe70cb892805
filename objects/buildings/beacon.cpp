#include "objects/buildings/beacon.h"

#include <cstdlib>
#include <vector>

#include "scene/scene_widget.h"

namespace {

const float kTick = cObject::kTickSeconds;
const char kDefaultTiming[] = "1.0;0.5;0";
// The lamp's glow: a halo of the lamp's colour round the top of the post,
// drawn untinted so that it shines through the night's blue.
const char kGlowSprite[] = "beacon_glow";
const float kLampHeight = 22.0f;
const uint32_t kUntinted = 0xFFFFFFFFu;

std::vector<std::string> SplitAtSemicolons(const std::string& text) {
    std::vector<std::string> parts;
    if (text.empty())
        return parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(';', start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

float ReadSeconds(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

// Falls by one step, not below 0; true when it reached 0 now.
bool CountDown(float& timer) {
    timer -= kTick;
    if (timer > 0.0f)
        return false;
    timer = 0.0f;
    return true;
}

} // namespace

cBeacon::cBeacon(cBaseWidget* owner)
    : tTyped(owner),
      m_fDelayTimer(0.0f),
      m_fDelay(0.0f),
      m_fOnTimer(0.0f),
      m_fOnTime(0.0f),
      m_fOffTimer(0.0f),
      m_fOffTime(0.0f),
      m_fActivationTimer(0.0f),
      m_bAlwaysOn(true) {}

void cBeacon::SetKind(const std::string& kind) {
    m_sKind = kind;
    AddAnimation("life", "beacon");
    StartAnimation("life", ANIMATION_STOPPED);
    SetFrame(m_iData);
    m_Glow.Init(kGlowSprite, ANIMATION_STOPPED, false);
    const std::vector<std::string> parts = SplitAtSemicolons(m_sTag);
    if (parts.empty()) {
        // Written back with the level; this load keeps its timings at 0.
        m_sTag = kDefaultTiming;
    } else {
        m_fOnTime = ReadSeconds(parts[0]);
        if (parts.size() > 1)
            m_fOffTime = ReadSeconds(parts[1]);
        if (parts.size() > 2)
            m_fDelay = ReadSeconds(parts[2]);
    }
    m_bAlwaysOn = m_sName.empty();
    SetState(m_bAlwaysOn ? BEACON_LIT : BEACON_OFF);
}

int cBeacon::OnStateChanged(int, int newState) {
    if (newState == BEACON_OFF) {
        m_fDelayTimer = m_fOnTimer = m_fOffTimer = 0.0f;
    } else if (newState == BEACON_LIT) {
        m_fDelayTimer = m_fDelay;
        m_fOnTimer = m_fDelay > 0.0f ? 0.0f : m_fOnTime;
        m_fOffTimer = m_fOnTimer > 0.0f ? 0.0f : m_fOffTime;
    }
    return 0;
}

void cBeacon::Update() {
    if (m_iState != BEACON_LIT)
        return;
    if (!m_sName.empty() && m_fActivationTimer > 0.0f && CountDown(m_fActivationTimer)) {
        SetState(BEACON_OFF);
        return;
    }
    if (m_fDelayTimer > 0.0f) {
        if (CountDown(m_fDelayTimer))
            m_fOnTimer = m_fOnTime;
        return;
    }
    if (m_fOnTimer > 0.0f) {
        if (CountDown(m_fOnTimer))
            m_fOffTimer = m_fOffTime;
        return;
    }
    if (m_fOffTimer > 0.0f && !CountDown(m_fOffTimer))
        return;
    m_fOnTimer = m_fOnTime;
}

int cBeacon::Work(float) {
    m_fActivationTimer = kActivationSeconds;
    if (m_iState == BEACON_OFF) {
        SetState(BEACON_LIT);
        return WORK_STARTED;
    }
    return WORK_RUNNING;
}

bool cBeacon::IsShining() const { return m_iState == BEACON_LIT && !(m_fOnTime > 0.0f && m_fOnTimer == 0.0f); }

void cBeacon::Draw() {
    if (!IsShining())
        return;
    qim::cRenderBatch* batch = GetBatch();
    const int k = ValidFrame(GetFrame());
    if (!batch || k < 0 || !m_pCurrentSet || !m_pCurrentSet->m_pTexture) {
        cObject::Draw();
        return;
    }
    // A light is not darkened by the night: post and lamp untinted, the
    // halo in the lamp's colour (the glow has a frame per lamp colour).
    batch->AddQuadSnapped(m_pCurrentSet->m_pTexture, m_pCurrentSet->m_pFrames[k], GetRect(k), kUntinted);
    if (m_Glow.m_Info.m_iFrameCount > 0) {
        m_Glow.m_Animation.m_iFrame = k < m_Glow.m_Info.m_iFrameCount ? k : 0;
        m_Glow.Draw(batch, qim::vec2{GetPosition().x, GetPosition().y + kLampHeight}, kUntinted);
    }
}

void cBeacon::DrawEditor() { cObject::Draw(); }

int cBeacon::HitTest(const qim::vec2&) const { return 0; }

bool cBeacon::IsAvailable() const { return false; }

int cBeacon::GetActionStatus() { return -1; }

float cBeacon::GetRadius() { return 0.0f; }

qim::sRectF cBeacon::GetClickRect() { return GetRect(-1); }

cBeacon* FindFirstBeacon(cBaseWidget* level) {
    if (!level)
        return nullptr;
    const ObjectList found = level->FindObjectsByType(OBJECT_TYPE_BEACON, -1);
    return found.empty() ? nullptr : dynamic_cast<cBeacon*>(found.front());
}
