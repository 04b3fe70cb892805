/*
 * Runs a list of markers, each of which spawns, ages and draws its own rings. Add hands out an id,
 * and Stop uses it to end the spawning while the rings already there play out. Update drops
 * finished markers before stepping the rest, so a marker whose last ring goes in one step leaves
 * the list in the next.
 */
#include "objects/effects/highlight_pulses.h"

#include <algorithm>

#include "app/sprite_lookup.h"
#include "engine/math2d.h"

void HighlightPulse::Update(float dt) {
    m_vRings.erase(std::remove_if(m_vRings.begin(), m_vRings.end(),
                                  [](const HighlightRing& ring) { return ring.m_fLife <= 0.0f; }),
                   m_vRings.end());
    for (HighlightRing& ring : m_vRings) {
        ring.m_fLife -= dt;
        // Growth goes by the step whatever dt is: at 30 steps a second a ring nears scale 3 in its
        // five seconds.
        ring.m_fScaleX += kGrowth;
        ring.m_fScaleY += kGrowth;
    }
    m_fSpawnTimer -= dt;
    // The timer starts at 0, so the first step spawns a ring. Spawning after the ageing loop
    // leaves the new ring at full life and zero scale for its first drawing.
    if (m_fSpawnTimer <= 0.0f && !m_bStopped) {
        m_fSpawnTimer = kSpawnPeriod;
        m_vRings.push_back(HighlightRing{kRingLife, 0.0f, 0.0f, 0.0f});
    }
}

void HighlightPulse::Draw(qim::cRenderBatch* batch) const {
    const qim::vec2 point{m_fX, m_fY};
    for (const HighlightRing& ring : m_vRings)
        m_Sprite.DrawTransformed(ring.m_fAngle, batch, point, qim::vec2{ring.m_fScaleX, ring.m_fScaleY},
                                 qim::MakeColor(1.0f, 1.0f, 1.0f, std::min(std::max(ring.m_fLife, 0.0f), 1.0f)));
}

qim::cRenderBatch* HighlightPulseList::Batch() const { return m_pBatch ? m_pBatch : GetRenderBatch(); }

int32_t HighlightPulseList::Add(const std::string& sprite, int32_t frame, float x, float y) {
    std::unique_ptr<HighlightPulse> marker(new HighlightPulse());
    marker->m_Sprite.Init(sprite, ANIMATION_STOPPED, true);
    // With four frames a request for 7 gives frame 3. A sprite without frames makes this -1, and
    // frame 0 is chosen.
    const int32_t last = marker->m_Sprite.m_Info.m_iFrameCount - 1;
    marker->m_Sprite.m_Animation.m_iFrame = frame > 0 && last > 0 ? std::min(frame, last) : 0;
    marker->m_fX = x;
    marker->m_fY = y;
    marker->m_iId = m_iNextId++;
    m_Markers.push_back(std::move(marker));
    return m_Markers.back()->m_iId;
}

HighlightPulse* HighlightPulseList::Find(int32_t id) {
    for (std::unique_ptr<HighlightPulse>& marker : m_Markers)
        if (marker->m_iId == id)
            return marker.get();
    return nullptr;
}

void HighlightPulseList::Stop(int32_t id) {
    if (HighlightPulse* marker = Find(id))
        marker->m_bStopped = true;
}

void HighlightPulseList::Update(float dt) {
    RemoveFinished();
    for (std::unique_ptr<HighlightPulse>& marker : m_Markers)
        marker->Update(dt);
}

void HighlightPulseList::RemoveFinished() {
    // Both conditions are needed: a marker just added has no ring yet, and a stopped one may still
    // have some fading.
    m_Markers.remove_if(
        [](const std::unique_ptr<HighlightPulse>& marker) { return marker->m_bStopped && marker->m_vRings.empty(); });
}

void HighlightPulseList::Draw() {
    qim::cRenderBatch* batch = Batch();
    if (m_Markers.empty() || !batch)
        return;
    batch->Clear();
    for (const std::unique_ptr<HighlightPulse>& marker : m_Markers)
        marker->Draw(batch);
    batch->Flush();
}

void HighlightPulseList::Clear() {
    m_Markers.clear();
    // Ids from before the clear may come up again for new markers, so holders must forget them.
    m_iNextId = 1;
}
