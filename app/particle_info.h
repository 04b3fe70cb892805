#pragma once

// Named particle looks. The script conf/particles.lua describes each with
//
//   addParticlesInfo("fire", { max = 60, texture = "part_fire", emmit = 20,
//       time_start = 0.6, time_end = 1.2, speed_start = { x = -5, y = 20 },
//       speed_end = { x = 5, y = 40 }, color1 = { x = 1, y = 0.8, z = 0.2, w = 1 } })
//
// ("emmit" is spelt so), and the scenes build emitters and particle systems
// from the record of a name. The application object owns the map; until it
// is made the application services hold one.

#include <cstdint>
#include <map>
#include <string>

#include "engine/math2d.h"

struct lua_State;

struct ParticleInfo {
    int32_t m_iCapacity = 10;                      // "max": slots of a system built for it
    std::string m_sTexture;                        // "texture": a name in the texture registry
    int32_t m_iTileColumns = 1;                    // "tile_width"
    int32_t m_iTileRows = 1;                       // "tile_height"
    int32_t m_iType = 0;                           // "type": kept, read by nothing here
    float m_fEmitRate = 1.0f;                      // "emmit": particles per second, 0 never
    bool m_bSelfDestruct = false;                  // "self_destruct": one burst, then done
    float m_fRadius = 0.0f;                        // "radius": half-size of the spawn square
    float m_fLifeMin = 1.0f;                       // "time_start"
    float m_fLifeMax = 2.0f;                       // "time_end"
    float m_fSizeMin = 1.0f;                       // "size_start": initial half-size
    float m_fSizeMax = 1.0f;                       // "size_end"
    float m_fAspect = 1.0f;                        // "size_aspect": length factor of streaks
    float m_fGrowth = 0.0f;                        // "size_delta": size change per second
    qim::vec3 m_VelocityMin = {0.0f, 0.0f, 0.0f};  // "speed_start"
    qim::vec3 m_VelocityMax = {0.0f, 0.0f, 0.0f};  // "speed_end"
    qim::vec3 m_Acceleration = {0.0f, 0.0f, 0.0f}; // "acceleration"
    bool m_bAlphaOnly = true;                      // "alpha_only": white fading by life
    // "color1" at birth, "color2" at half life, "color3" at death: red,
    // green, blue, alpha in 0..1.
    qim::vec4 m_aColors[3] = {{1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
    float m_fAngleMin = 0.0f;        // "angle_start", radians
    float m_fAngleMax = 0.0f;        // "angle_end"
    float m_fAngularSpeedMin = 0.0f; // "angle_speed_start", radians per second
    float m_fAngularSpeedMax = 0.0f; // "angle_speed_end"
    float m_fWidth = 10.0f;          // "width": half-width of orbit beams
    float m_fWidthGrowth = 5.0f;     // "width_grow"

    // The record a lookup of an unknown name makes: every number zero, no
    // texture, so its emitters never emit.
    static ParticleInfo Empty();
};

// Scripts can ask for any capacity; a system allocates all of it at once.
const int32_t kMaxParticleCapacity = 65536;

class cParticleInfos {
public:
    // Null for a name not in the map; adds nothing.
    const ParticleInfo* Find(const std::string& name) const;
    // The record of the name, an empty one added when it is missing.
    ParticleInfo& Get(const std::string& name);
    // Replaces an older record of the name.
    void Set(const std::string& name, const ParticleInfo& info);
    void Clear();
    size_t Size() const { return m_Infos.size(); }
    const std::map<std::string, ParticleInfo>& GetAll() const { return m_Infos; }

private:
    std::map<std::string, ParticleInfo> m_Infos;
};

// The table at the stack index read over the defaults: a key that is
// missing or holds a value of the wrong kind keeps its default, and so does
// each missing component of a vector or colour. The capacity is held to
// 0..kMaxParticleCapacity and the tile counts to at least 1. False, with
// the defaults alone, when the value is no table.
bool ReadParticleInfo(lua_State* L, int index, ParticleInfo& out);

// addParticlesInfo(name, table): stores the table's record under the name in
// the particle infos of the application services. False without a state or
// when the state cannot take the function.
bool RegisterParticleScriptFunctions(lua_State* L);
