#pragma once

// Goods flying on an arc from one point to another, each the picture of a
// game object: it may wait first, fades in over the first half of its
// flight, and its arrival is reported once to the owner (the delivery place
// and the railway station hand the goods back to the level).

#include <list>

#include "engine/math2d.h"
#include "engine/render_batch.h"

class cObject;

struct CargoFlight {
    float m_fDuration = 0.0f;
    qim::vec2 m_Start = {0.0f, 0.0f};
    qim::vec2 m_End = {0.0f, 0.0f};
    cObject* m_pObject = nullptr; // not owned
    float m_fDelay = 0.0f;        // seconds before it sets off
    float m_fElapsed = 0.0f;
    qim::vec2 m_Position = {0.0f, 0.0f};
};

class FlyingCargoList {
public:
    typedef void (*ArrivalHandler)(void* owner, cObject* object);

    // Arrivals go to the handler with the owner; a null owner hears nothing.
    FlyingCargoList(void* owner, ArrivalHandler onArrival) : m_pOwner(owner), m_fnArrival(onArrival) {}

    // A flight of the object's picture; nothing for a duration below the
    // float epsilon.
    void Add(cObject* object, const qim::vec2& start, const qim::vec2& end, float duration, float delay);
    // A waiting flight counts its delay down (what is left over is not
    // carried); a flying one moves along its arc, a quarter of the distance
    // high at the top, and reports its arrival. The arrived ones go.
    void Update(float dt);
    // The first frame of each flying object's current animation, centred on
    // its place; no flush.
    void Draw(qim::cRenderBatch* batch) const;

    bool IsEmpty() const { return m_Flights.empty(); }
    const std::list<CargoFlight>& GetFlights() const { return m_Flights; }

private:
    std::list<CargoFlight> m_Flights;
    void* m_pOwner;
    ArrivalHandler m_fnArrival;
};
