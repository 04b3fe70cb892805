#pragma once

#include <cstdint>

// The game's random generator: seed = seed * 69069 + 1 (32-bit, wrapping),
// the value is the low 15 bits of the new seed. Every caller shares one
// seed, so a sequence depends on the order of all draws.
//
// lo + (value modulo (hi - lo + 1)); for hi = lo - 1 it returns lo and
// leaves the seed alone.
int32_t RandomNext(uint32_t& seed, int32_t lo, int32_t hi);

// A generator that owns its seed.
class cRandomGenerator {
public:
    explicit cRandomGenerator(uint32_t seed = 0) : m_uSeed(seed) {}

    int32_t Random(int32_t lo, int32_t hi) { return RandomNext(m_uSeed, lo, hi); }
    uint32_t GetSeed() const { return m_uSeed; }
    void SetSeed(uint32_t seed) { m_uSeed = seed; }

private:
    uint32_t m_uSeed;
};
