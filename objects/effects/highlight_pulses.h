#pragma once

// Pulsing rings that draw the eye to a spot: a warning at a bonfire or a
// medic place, a scripted highlight, a fire. A marker spawns a ring a
// second that grows and fades over five seconds; its owner stops it by the
// id it was given, and it goes once its last ring has faded.

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/render_batch.h"
#include "scene/sprite.h"

struct HighlightRing {
    float m_fLife = 0.0f; // seconds left
    float m_fAngle = 0.0f;
    float m_fScaleX = 0.0f;
    float m_fScaleY = 0.0f;
};

struct HighlightPulse {
    static constexpr float kRingLife = 5.0f;
    static constexpr float kSpawnPeriod = 1.0f;
    // Per step, not per second.
    static constexpr float kGrowth = 0.02f;

    // Held on one frame.
    cSprite m_Sprite;
    std::vector<HighlightRing> m_vRings; // oldest first
    float m_fX = 0.0f;
    float m_fY = 0.0f;
    float m_fSpawnTimer = 0.0f;
    bool m_bStopped = false;
    int32_t m_iId = 0;

    // The spent rings go (each is drawn once more, faded), the others age
    // and grow, and a running marker spawns its next ring when due.
    void Update(float dt);
    // Every ring, oldest first, opaque until its last second.
    void Draw(qim::cRenderBatch* batch) const;
};

class HighlightPulseList {
public:
    // Drawn into the batch (the application's when null).
    explicit HighlightPulseList(qim::cRenderBatch* batch = nullptr) : m_pBatch(batch) {}
    HighlightPulseList(const HighlightPulseList&) = delete;
    HighlightPulseList& operator=(const HighlightPulseList&) = delete;

    // A marker on the sprite's frame (clamped to its last; 0 or less is
    // frame 0) at the point; its id, counting from 1.
    int32_t Add(const std::string& sprite, int32_t frame, float x, float y);
    // No new rings for the marker of the id; an unknown id changes nothing.
    void Stop(int32_t id);
    HighlightPulse* Find(int32_t id);
    // One step of the level: the finished markers go, then every marker
    // steps.
    void Update(float dt);
    // The stopped markers without a ring.
    void RemoveFinished();
    // Nothing without markers; else empties the batch, draws every ring,
    // flushes.
    void Draw();
    // No markers; ids start again at 1.
    void Clear();

    const std::list<std::unique_ptr<HighlightPulse>>& GetMarkers() const { return m_Markers; }

private:
    qim::cRenderBatch* Batch() const;

    std::list<std::unique_ptr<HighlightPulse>> m_Markers;
    qim::cRenderBatch* m_pBatch;
    int32_t m_iNextId = 1;
};
