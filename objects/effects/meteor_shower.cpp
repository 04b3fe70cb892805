/*
 * Simulates meteors that slide down a slanted line to a target, then burn out there. Add creates
 * the rock, shadow and tail high up the line. Update steps every meteor and then removes those
 * that have landed and have no particles left; the step that brings the height to zero also
 * creates the smoke and calls the impact handler. Draw follows the list order, which Sort
 * arranges.
 */
#include "objects/effects/meteor_shower.h"

#include <algorithm>

#include "app/format_string.h"
#include "app/middle_services.h"
#include "app/sprite_lookup.h"
#include "engine/sound_manager.h"

using qim::vec2;

namespace {

// The fall comes along 240 degrees: cos and sin of it, negated.
const float kFallX = 0.5f;
const float kFallY = 0.8660254f;
const float kSpinSpeed = 3.0f; // radians a second
const float kTwoPi = 6.2831855f;

float RandomFraction() { return static_cast<float>(GetMiddleServices()->Random(0, 32767)) / 32768.0f; }

} // namespace

// Height is measured along the slanted path, not straight up: the two factors form a unit vector.
// A height of 100 puts the rock 50 along x and about 86.6 along y from its target.
vec2 Meteor::GetFallPosition(float height) const {
    return vec2{m_fTargetX + kFallX * height, m_fTargetY + kFallY * height};
}

bool Meteor::IsFinished() const {
    return m_fHeight <= 0.0f && !(m_pTail && m_pTail->HasLiveParticles()) &&
           !(m_pSmoke && m_pSmoke->HasLiveParticles());
}

MeteorShower::MeteorShower(qim::cRenderBatch* batch, ImpactHandler onImpact)
    : m_pBatch(batch),
      m_fnImpact(std::move(onImpact)) {}

MeteorShower::~MeteorShower() { Clear(); }

qim::cRenderBatch* MeteorShower::Batch() const { return m_pBatch ? m_pBatch : GetRenderBatch(); }

void MeteorShower::Add(float x, float y) {
    std::unique_ptr<Meteor> meteor(new Meteor());
    // Starting between 768 and 1536 up the path spreads the landings of meteors added together.
    meteor->m_fHeight = 768.0f + 768.0f * RandomFraction();
    meteor->m_fTargetX = x;
    meteor->m_fTargetY = y;
    meteor->m_fSpin = kTwoPi * RandomFraction();
    meteor->m_Body.Init("meteor0", ANIMATION_STOPPED, true);
    meteor->m_Shadow.Init("worker_shadow", ANIMATION_STOPPED, true);
    meteor->m_pTail.reset(new cParticleEffect());
    meteor->m_pTail->Create(Batch(), "fire_tail", "ex=smoke_tail");
    meteor->m_pTail->SetPosition(meteor->GetFallPosition(meteor->m_fHeight));
    m_Meteors.push_back(std::move(meteor));
}

void MeteorShower::Sort() {
    // std::list::sort is a stable merge sort.
    m_Meteors.sort([](const std::unique_ptr<Meteor>& a, const std::unique_ptr<Meteor>& b) {
        return a->m_fTargetY > b->m_fTargetY;
    });
}

void MeteorShower::Step(Meteor& m, float dt) {
    // The particles are stepped before the height check, because a landed meteor still has its
    // tail and smoke to play out.
    m.m_pTail->Update(dt);
    if (m.m_pSmoke)
        m.m_pSmoke->Update(dt);
    if (m.m_fHeight <= 0.0f)
        return;
    // Kept apart from the stored height so that the sound check can compare the times before and
    // after the step.
    const float height = m.m_fHeight - kFallSpeed * dt;
    m.m_fAppearance = std::min(m.m_fAppearance + dt, 1.0f);
    // Plays in the one step where the time left passes four seconds, such as from 4.02 to 3.99. A
    // meteor that starts with four seconds or less makes no falling sound.
    if (m.m_fHeight / kFallSpeed > 4.0f && height / kFallSpeed <= 4.0f)
        qim::PlaySoundOnce(FormatString("meteor_fall%i", GetMiddleServices()->Random(0, 3)));
    m.m_fSpin += kSpinSpeed * dt;
    m.m_pTail->SetPosition(m.GetFallPosition(height));
    if (height > 0.0f) {
        m.m_fHeight = height;
        return;
    }
    // Landed: the rock and its shadow are gone, the tail fades out, the
    // smoke rises.
    m.m_fHeight = 0.0f;
    m.m_Body = cSprite();
    m.m_Shadow = cSprite();
    m.m_pTail->StopEmission();
    const vec2 target{m.m_fTargetX, m.m_fTargetY};
    m.m_pSmoke.reset(new cParticleEffect());
    m.m_pSmoke->Create(Batch(), "meteor_smoke", "");
    m.m_pSmoke->SetPosition(target);
    // This runs inside Update's loop over the list. A handler may add meteors, since that leaves
    // list iterators valid, but it must not call Clear or RemoveFinished.
    if (m_fnImpact)
        m_fnImpact(target);
    qim::PlaySoundOnce(FormatString("meteor_explosion%i", GetMiddleServices()->Random(0, 3)));
}

void MeteorShower::Update(float dt) {
    for (std::unique_ptr<Meteor>& meteor : m_Meteors)
        Step(*meteor, dt);
    RemoveFinished();
}

void MeteorShower::RemoveFinished() {
    m_Meteors.remove_if([](const std::unique_ptr<Meteor>& meteor) { return meteor->IsFinished(); });
}

void MeteorShower::Draw(const qim::Matrix4& view) {
    qim::cRenderBatch* batch = Batch();
    if (!batch)
        return;
    batch->Clear();
    for (const std::unique_ptr<Meteor>& m : m_Meteors) {
        const float h = m->m_fHeight;
        m->m_Body.DrawTransformed(m->m_fSpin, batch, m->GetFallPosition(h), vec2{1.0f, 1.0f}, 0xFFFFFFFFu);
        // The shadow shares the rock's x but stays at the target's y, so the two meet as the
        // height reaches zero. At a height of 200 both are 100 off in x, with the rock about 173
        // off in y.
        m->m_Shadow.Draw(batch, vec2{m->m_fTargetX + kFallX * h, m->m_fTargetY},
                         qim::MakeColor(1.0f, 1.0f, 1.0f, m->m_fAppearance));
        m->m_pTail->Render(view);
        if (m->m_pSmoke)
            m->m_pSmoke->Render(view);
    }
    batch->Flush();
}

void MeteorShower::Clear() { m_Meteors.clear(); }

int32_t MeteorShower::CountFalling() const {
    // Landed meteors stay in the list while their particles live, so the list's size would count
    // too many.
    return static_cast<int32_t>(std::count_if(m_Meteors.begin(), m_Meteors.end(),
                                              [](const std::unique_ptr<Meteor>& m) { return m->m_fHeight > 0.0f; }));
}
