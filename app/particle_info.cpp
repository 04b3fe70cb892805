/*
 * Turns script calls into named particle records and keeps them in a map. A script call passes
 * through ScriptAddParticlesInfo, which has ReadParticleInfo build a whole record from the Lua
 * table and then stores it in the infos held by the middle services. Lookups go to the same map:
 * Find leaves it unchanged, while Get fills a gap with the zeroed record from ParticleInfo::Empty.
 * RegisterParticleScriptFunctions has to run on a Lua state before its scripts can add records.
 */
#include "app/particle_info.h"

#include <lua.h>

#include <algorithm>

#include "app/middle_services.h"
#include "engine/log.h"
#include "engine/script_api_args.h"
#include "engine/script_readers.h"

namespace {

// The vector or colour table under the key, each component over its value.
template <class V, bool (*Read)(lua_State*, V&)>
void ReadTableField(lua_State* L, int table, const char* key, V& out) {
    // This exit pops nothing, so a false result must mean that no value was left on the stack.
    if (!qim::PushScriptField(L, table, key))
        return;
    Read(L, out);
    lua_pop(L, 1);
}

// The result of ReadParticleInfo is not checked: a second argument that is no table stores a
// record of plain defaults (capacity 10, rate 1) over any older one. The script gets the integer 0
// back either way.
int ScriptAddParticlesInfo(lua_State* L) {
    const std::string name = qim::script_args::Text(L, 1);
    ParticleInfo info;
    ReadParticleInfo(L, 2, info);
    GetMiddleServices()->GetParticleInfos().Set(name, info);
    lua_pushinteger(L, 0);
    return 1;
}

const qim::sScriptFunction kParticleFunctions[] = {
    {"addParticlesInfo", qim::script_args::Guarded<ScriptAddParticlesInfo>},
};

} // namespace

// Only the fields whose default is not already zero are reset, so a new field with a non-zero
// default needs a line here too.
ParticleInfo ParticleInfo::Empty() {
    ParticleInfo info;
    info.m_iCapacity = 0;
    info.m_iTileColumns = 0;
    info.m_iTileRows = 0;
    info.m_fEmitRate = 0.0f;
    info.m_fLifeMin = info.m_fLifeMax = 0.0f;
    info.m_fSizeMin = info.m_fSizeMax = 0.0f;
    info.m_fAspect = 0.0f;
    info.m_bAlphaOnly = false;
    for (qim::vec4& color : info.m_aColors)
        color = qim::vec4{0.0f, 0.0f, 0.0f, 0.0f};
    info.m_fWidth = 0.0f;
    info.m_fWidthGrowth = 0.0f;
    return info;
}

const ParticleInfo* cParticleInfos::Find(const std::string& name) const {
    auto it = m_Infos.find(name);
    return it == m_Infos.end() ? nullptr : &it->second;
}

// The reference stays good while other names are added, since map nodes do not move; Clear ends
// it.
ParticleInfo& cParticleInfos::Get(const std::string& name) {
    auto it = m_Infos.find(name);
    if (it == m_Infos.end())
        it = m_Infos.emplace(name, ParticleInfo::Empty()).first;
    return it->second;
}

// An existing name is assigned in place, so pointers from Find and references from Get then show
// the new values.
void cParticleInfos::Set(const std::string& name, const ParticleInfo& info) { m_Infos[name] = info; }

void cParticleInfos::Clear() { m_Infos.clear(); }

bool ReadParticleInfo(lua_State* L, int index, ParticleInfo& out) {
    // Reset before the check, so that a failed read leaves nothing of the caller's earlier record.
    out = ParticleInfo();
    if (!L || lua_type(L, index) != LUA_TTABLE)
        return false;
    // A relative index would shift as fields are pushed: with three values on the stack, -1
    // becomes 3 and keeps meaning the table.
    const int t = lua_absindex(L, index);
    qim::ReadScriptInt(L, t, "max", out.m_iCapacity);
    qim::ReadScriptString(L, t, "texture", out.m_sTexture);
    qim::ReadScriptInt(L, t, "tile_width", out.m_iTileColumns);
    qim::ReadScriptInt(L, t, "tile_height", out.m_iTileRows);
    qim::ReadScriptInt(L, t, "type", out.m_iType);
    qim::ReadScriptFloat(L, t, "emmit", out.m_fEmitRate);
    qim::ReadScriptBool(L, t, "self_destruct", out.m_bSelfDestruct);
    qim::ReadScriptFloat(L, t, "radius", out.m_fRadius);
    qim::ReadScriptFloat(L, t, "time_start", out.m_fLifeMin);
    qim::ReadScriptFloat(L, t, "time_end", out.m_fLifeMax);
    qim::ReadScriptFloat(L, t, "size_start", out.m_fSizeMin);
    qim::ReadScriptFloat(L, t, "size_end", out.m_fSizeMax);
    qim::ReadScriptFloat(L, t, "size_aspect", out.m_fAspect);
    qim::ReadScriptFloat(L, t, "size_delta", out.m_fGrowth);
    ReadTableField<qim::vec3, qim::ReadVector3>(L, t, "speed_start", out.m_VelocityMin);
    ReadTableField<qim::vec3, qim::ReadVector3>(L, t, "speed_end", out.m_VelocityMax);
    ReadTableField<qim::vec3, qim::ReadVector3>(L, t, "acceleration", out.m_Acceleration);
    qim::ReadScriptBool(L, t, "alpha_only", out.m_bAlphaOnly);
    ReadTableField<qim::vec4, qim::ReadVector4>(L, t, "color1", out.m_aColors[0]);
    ReadTableField<qim::vec4, qim::ReadVector4>(L, t, "color2", out.m_aColors[1]);
    ReadTableField<qim::vec4, qim::ReadVector4>(L, t, "color3", out.m_aColors[2]);
    qim::ReadScriptFloat(L, t, "angle_start", out.m_fAngleMin);
    qim::ReadScriptFloat(L, t, "angle_end", out.m_fAngleMax);
    qim::ReadScriptFloat(L, t, "angle_speed_start", out.m_fAngularSpeedMin);
    qim::ReadScriptFloat(L, t, "angle_speed_end", out.m_fAngularSpeedMax);
    qim::ReadScriptFloat(L, t, "width", out.m_fWidth);
    qim::ReadScriptFloat(L, t, "width_grow", out.m_fWidthGrowth);

    // A negative capacity would size no array, a zero tile count would
    // divide by zero when a frame is picked.
    out.m_iCapacity = std::min(std::max(out.m_iCapacity, 0), kMaxParticleCapacity);
    // A count of 0 or -4 becomes 1; there is no upper limit.
    out.m_iTileColumns = std::max(out.m_iTileColumns, 1);
    out.m_iTileRows = std::max(out.m_iTileRows, 1);
    return true;
}

bool RegisterParticleScriptFunctions(lua_State* L) {
    return qim::RegisterScriptFunctions(L, kParticleFunctions,
                                        sizeof kParticleFunctions / sizeof kParticleFunctions[0]);
}
