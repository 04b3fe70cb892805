/*
 * Builds an effect from a named particle info and a line of options, then steers it through
 * borrowed emitter pointers. Create changes a copy of the info and has AddSystem build the
 * systems. Each system owns its emitters, so the pointers kept here must be dropped whenever a
 * system deletes what they point to; Update and Release see to that. Render passes on quads that
 * Update has already laid. Emission is switched through an emitter's interval, where 0 means off,
 * so the rates are kept apart for switching it on again.
 */
#include "scene/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "app/middle_services.h"
#include "engine/str_utils.h"
#include "engine/texture.h"

namespace {

// pi / 16 to either side of the aimed direction.
const float kSpread = 0.19634955f;

uint32_t ToArgb(const qim::vec4& c) { return qim::MakeColor(c.x, c.y, c.z, c.w); }

// The inverse of SwitchOn's conversion; a missing emitter and one that is off both give 0.
float RateOf(const ParticleEmitter* emitter) {
    return emitter && emitter->m_fInterval != 0.0f ? 1.0f / emitter->m_fInterval : 0.0f;
}

void SwitchOn(ParticleEmitter* emitter, float rate) {
    if (!emitter)
        return;
    emitter->m_fInterval = rate != 0.0f ? 1.0f / rate : 0.0f;
    // A full interval on the timer makes the next step spawn at once instead of one interval
    // later.
    emitter->m_fTimer = emitter->m_fInterval;
}

void SwitchOff(ParticleEmitter* emitter) {
    if (!emitter)
        return;
    // The step reads an interval of 0 as no emission and never divides by it.
    emitter->m_fInterval = 0.0f;
    emitter->m_fTimer = 0.0f;
}

} // namespace

void InitEmitterFromInfo(ParticleEmitter& e, const ParticleInfo& info) {
    e.m_fInterval = info.m_fEmitRate == 0.0f ? 0.0f : 1.0f / info.m_fEmitRate;
    e.m_fTimer = e.m_fInterval;
    // The bit is only ever added: an emitter that was already a burst stays one when filled from
    // an ordinary info.
    if (info.m_bSelfDestruct)
        e.m_uFlags |= EMITTER_BURST;
    e.m_fRadius = info.m_fRadius;
    e.m_fLifeMin = info.m_fLifeMin;
    e.m_fLifeMax = info.m_fLifeMax;
    e.m_fSizeMin = info.m_fSizeMin;
    e.m_fSizeMax = info.m_fSizeMax;
    e.m_fAspect = info.m_fAspect;
    e.m_fGrowth = info.m_fGrowth;
    e.m_VelocityMin = info.m_VelocityMin;
    e.m_VelocityMax = info.m_VelocityMax;
    e.m_Acceleration = info.m_Acceleration;
    e.m_bAlphaOnly = info.m_bAlphaOnly;
    for (int i = 0; i < 3; ++i)
        e.m_aColors[i] = ToArgb(info.m_aColors[i]);
    e.m_fAngleMin = info.m_fAngleMin;
    e.m_fAngleMax = info.m_fAngleMax;
    e.m_fAngularSpeedMin = info.m_fAngularSpeedMin;
    e.m_fAngularSpeedMax = info.m_fAngularSpeedMax;
}

void InitEmitterFromInfo(ParticleEmitter& emitter, const std::string& name) {
    InitEmitterFromInfo(emitter, GetMiddleServices()->GetParticleInfos().Get(name));
}

// The emitter's radius and centre are not filled here and keep the values they had.
void InitOrbitEmitterFromInfo(cOrbitEmitter& e, const ParticleInfo& info) {
    e.m_fInterval = info.m_fEmitRate == 0.0f ? 0.0f : 1.0f / info.m_fEmitRate;
    e.m_fTimer = e.m_fInterval;
    e.m_fLifeMin = info.m_fLifeMin;
    e.m_fLifeMax = info.m_fLifeMax;
    e.m_fWidth = info.m_fWidth;
    e.m_fWidthGrowth = info.m_fWidthGrowth;
    e.m_fAngleMin = info.m_fAngleMin;
    e.m_fAngleMax = info.m_fAngleMax;
    e.m_fAngularSpeedMin = info.m_fAngularSpeedMin;
    e.m_fAngularSpeedMax = info.m_fAngularSpeedMax;
}

cParticleEffect::cParticleEffect()
    : m_pPlain(nullptr),
      m_pAnimated(nullptr),
      m_pMainEmitter(nullptr),
      m_pExtraEmitter(nullptr),
      m_fMainRate(0.0f),
      m_fExtraRate(0.0f) {}

cParticleEffect::~cParticleEffect() { Clear(); }

// Deleting a system deletes its emitters as well, so the emitter pointers are only cleared and
// never deleted here.
void cParticleEffect::Clear() {
    delete m_pPlain;
    delete m_pAnimated;
    m_pPlain = nullptr;
    m_pAnimated = nullptr;
    m_pMainEmitter = nullptr;
    m_pExtraEmitter = nullptr;
    m_fMainRate = 0.0f;
    m_fExtraRate = 0.0f;
}

void cParticleEffect::Create(qim::cRenderBatch* batch, const std::string& infoName, const std::string& options) {
    Clear();
    cParticleInfos& infos = GetMiddleServices()->GetParticleInfos();
    const ParticleInfo* found = infos.Find(infoName);
    if (!found)
        return;
    // The options change this copy, so the shared info stays as it was for the next effect of the
    // same name.
    ParticleInfo info = *found;
    for (const std::string& word : qim::SplitString(options, " ")) {
        const std::pair<std::string, std::string> option = qim::SplitFirst(word, "=");
        if (option.first == "radius") {
            info.m_fRadius = qim::StrToFloat(option.second);
        } else if (option.first == "color") {
            const std::vector<std::string> parts = qim::SplitString(option.second, ";");
            // The three parts colour birth, half life and death alike and leave each alpha alone:
            // "255;128;0" gives red 1, green about 0.502 and blue 0. With fewer parts the colours
            // stay.
            if (parts.size() >= 3)
                for (qim::vec4& color : info.m_aColors) {
                    color.x = static_cast<float>(qim::StrToInt(parts[0])) / 255.0f;
                    color.y = static_cast<float>(qim::StrToInt(parts[1])) / 255.0f;
                    color.z = static_cast<float>(qim::StrToInt(parts[2])) / 255.0f;
                }
            // Only with exactly four parts, and only for the middle colour, so the alpha at birth
            // and death stays the info's own.
            if (parts.size() == 4)
                info.m_aColors[1].w = static_cast<float>(qim::StrToInt(parts[3])) / 255.0f;
            // With this flag set the particles are drawn white and their colours are ignored.
            info.m_bAlphaOnly = false;
        } else if (option.first == "ex") {
            // The extra info is used as it stands; "radius" and "color" do not reach it, wherever
            // they are in the line.
            const ParticleInfo extra = infos.Get(option.second);
            AddSystem(batch, extra, true);
        }
    }
    // Built after the loop, so that all options count whatever their order, and so that the main
    // system replaces an extra one of its kind.
    AddSystem(batch, info, false);
    // Read once both systems are settled; an extra emitter that was released on the way gives rate
    // 0. StartEmission depends on these values, and AddSystem does not set them.
    m_fMainRate = RateOf(m_pMainEmitter);
    m_fExtraRate = RateOf(m_pExtraEmitter);
}

bool cParticleEffect::Holds(const ParticleEmitter* emitter) const {
    return emitter &&
           ((m_pPlain && m_pPlain->HoldsEmitter(emitter)) || (m_pAnimated && m_pAnimated->HoldsEmitter(emitter)));
}

// The emitters are looked up and forgotten before the delete, which destroys them too. The slot
// that held the system is left for the caller to overwrite, as AddSystem does at once.
void cParticleEffect::Release(cParticleSystem* system) {
    if (!system)
        return;
    if (m_pMainEmitter && system->HoldsEmitter(m_pMainEmitter)) {
        m_pMainEmitter = nullptr;
        m_fMainRate = 0.0f;
    }
    if (m_pExtraEmitter && system->HoldsEmitter(m_pExtraEmitter)) {
        m_pExtraEmitter = nullptr;
        m_fExtraRate = 0.0f;
    }
    delete system;
}

void cParticleEffect::AddSystem(qim::cRenderBatch* batch, const ParticleInfo& info, bool extra) {
    // A negative capacity becomes 0, which makes a system without slots that never shows a
    // particle.
    const int capacity = std::min(std::max(info.m_iCapacity, 0), kMaxParticleCapacity);
    cParticleSystem* system = nullptr;
    if (info.m_iTileColumns > 1 || info.m_iTileRows > 1) {
        Release(m_pAnimated);
        m_pAnimated = new cAnimatedParticleSystem(capacity);
        m_pAnimated->SetTiling(info.m_iTileColumns, info.m_iTileRows);
        system = m_pAnimated;
    } else {
        Release(m_pPlain);
        m_pPlain = new cParticleSystem(capacity);
        system = m_pPlain;
    }
    system->SetBatch(batch);
    system->SetTexture(qim::FindTexture(info.m_sTexture));
    ParticleEmitter* emitter = new ParticleEmitter();
    // The system takes ownership but keeps this very pointer, so the emitter can still be filled
    // and remembered afterwards.
    system->AddEmitter(emitter);
    InitEmitterFromInfo(*emitter, info);
    (extra ? m_pExtraEmitter : m_pMainEmitter) = emitter;
}

void cParticleEffect::Update(float dt) {
    // A burst leaves its system once it is out; forget it now, before its
    // system deletes it.
    const bool mainBurst = m_pMainEmitter && (m_pMainEmitter->m_uFlags & EMITTER_BURST);
    // Both flags are read before the step because the step may delete the emitter.
    const bool extraBurst = m_pExtraEmitter && (m_pExtraEmitter->m_uFlags & EMITTER_BURST);
    if (m_pPlain)
        m_pPlain->Update(dt);
    if (m_pAnimated)
        m_pAnimated->Update(dt);
    // Holds compares addresses without reading the emitter, so it can be asked about one that the
    // step has just deleted.
    if (mainBurst || !Holds(m_pMainEmitter))
        m_pMainEmitter = nullptr;
    if (extraBurst || !Holds(m_pExtraEmitter))
        m_pExtraEmitter = nullptr;
}

void cParticleEffect::Render(const qim::Matrix4& matrix) {
    cParticleSystem* systems[2] = {m_pPlain, m_pAnimated};
    for (cParticleSystem* system : systems)
        if (system) {
            // The quads copied next were laid during the last Update with the axes held then; the
            // axes set here serve the next Update.
            system->SetAxesFromMatrix(matrix);
            system->CopyIntoBatch();
        }
}

// Moves only the point of birth: a particle copies the position when it spawns and does not follow
// the emitter.
void cParticleEffect::SetPosition(const qim::vec2& point) {
    ParticleEmitter* emitters[2] = {m_pMainEmitter, m_pExtraEmitter};
    for (ParticleEmitter* emitter : emitters)
        if (emitter)
            emitter->m_Position = qim::vec3{point.x, point.y, 0.0f};
}

void cParticleEffect::SetDirection(const qim::vec2& vector, float speed) {
    if ((vector.x == 0.0f && vector.y == 0.0f) || !m_pMainEmitter)
        return;
    // Only the vector's direction counts, not its length. Direction (1, 0) at speed 100 gives
    // about (98.1, -19.5) and (98.1, 19.5). Each particle draws every component between the two on
    // its own, so here x is fixed and y varies.
    const float t = std::atan2(vector.y, vector.x);
    m_pMainEmitter->m_VelocityMin = qim::vec3{speed * std::cos(t - kSpread), speed * std::sin(t - kSpread), 0.0f};
    m_pMainEmitter->m_VelocityMax = qim::vec3{speed * std::cos(t + kSpread), speed * std::sin(t + kSpread), 0.0f};
}

void cParticleEffect::StartEmission() {
    SwitchOn(m_pMainEmitter, m_fMainRate);
    SwitchOn(m_pExtraEmitter, m_fExtraRate);
}

void cParticleEffect::StopEmission() {
    SwitchOff(m_pMainEmitter);
    SwitchOff(m_pExtraEmitter);
}

// The colours show only on particles spawned while the emitter's m_bAlphaOnly is off.
void cParticleEffect::SetColors(uint32_t birth, uint32_t half, uint32_t death) {
    if (!m_pMainEmitter)
        return;
    m_pMainEmitter->m_aColors[0] = birth;
    m_pMainEmitter->m_aColors[1] = half;
    m_pMainEmitter->m_aColors[2] = death;
}

// Particles still to be emitted do not count, so this is false straight after Create.
bool cParticleEffect::HasLiveParticles() const {
    return (m_pPlain && m_pPlain->HasLiveParticles()) || (m_pAnimated && m_pAnimated->HasLiveParticles());
}
