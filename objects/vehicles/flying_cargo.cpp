/*
 * Moves pictures of game objects along arcs and tells an owner when they land. Add queues a
 * flight, Update works off its delay and then advances it, and Draw paints those past their delay.
 * Only bare object pointers are kept, so an object must outlive its flight.
 */
#include "objects/vehicles/flying_cargo.h"

#include <algorithm>
#include <cmath>

#include "scene/object.h"

using qim::vec2;

namespace {

const float kEpsilon = 1.1920929e-7f;
const float kPi = 3.14159265f;

} // namespace

void FlyingCargoList::Add(cObject* object, const vec2& start, const vec2& end, float duration, float delay) {
    // Update divides by the duration, so a flight this short is not queued, and no arrival is
    // reported for it.
    if (duration < kEpsilon)
        return;
    CargoFlight flight;
    flight.m_fDuration = duration;
    flight.m_Start = start;
    flight.m_End = end;
    flight.m_pObject = object;
    flight.m_fDelay = delay;
    flight.m_Position = start;
    m_Flights.push_back(flight);
}

void FlyingCargoList::Update(float dt) {
    for (CargoFlight& f : m_Flights) {
        if (f.m_fDelay > 0.0f) {
            f.m_fDelay -= dt;
            continue;
        }
        f.m_fElapsed += dt;
        const float c = f.m_fElapsed / f.m_fDuration;
        const vec2 d{f.m_End.x - f.m_Start.x, f.m_End.y - f.m_Start.y};
        const float distance = std::sqrt(d.x * d.x + d.y * d.y);
        f.m_Position.x = f.m_Start.x + d.x * c;
        // At c = 0.5 the sine is 1, so a 200 unit flight is 50 units off its straight line there.
        f.m_Position.y = f.m_Start.y + d.y * c + distance * std::sin(kPi * c) * 0.25f;
        if (f.m_fElapsed >= f.m_fDuration && m_pOwner && m_fnArrival)
            m_fnArrival(m_pOwner, f.m_pObject);
    }
    // Uses the same test as the report above, so a landed flight goes in this very call and is not
    // reported twice.
    m_Flights.remove_if([](const CargoFlight& f) { return f.m_fElapsed >= f.m_fDuration; });
}

void FlyingCargoList::Draw(qim::cRenderBatch* batch) const {
    if (!batch)
        return;
    for (const CargoFlight& f : m_Flights) {
        if (f.m_fDelay > 0.0f || f.m_fDuration < kEpsilon || !f.m_pObject)
            continue;
        const SpriteInfoEx* look = f.m_pObject->GetAnimationSet();
        if (!look || !look->m_pTexture || look->m_iFrameCount < 1 || !look->m_pFrames || !look->m_pSizes)
            continue;
        const vec2& size = look->m_pSizes[0];
        const float alpha = std::min(std::max(2.0f * f.m_fElapsed / f.m_fDuration, 0.0f), 1.0f);
        batch->AddQuad(look->m_pTexture, look->m_pFrames[0],
                       qim::sRectF{f.m_Position.x - size.x / 2.0f, f.m_Position.y - size.y / 2.0f, size.x, size.y},
                       qim::MakeColor(1.0f, 1.0f, 1.0f, alpha));
    }
}
