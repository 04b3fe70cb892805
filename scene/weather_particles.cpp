/*
 * Feeds four particle systems from one sprite batch and draws them partly in scene space and
 * partly in screen space. Init gives the systems the batch and their textures, the Add functions
 * build an emitter from a named info and hand it to one system, Update steps the systems, and the
 * render functions draw what they then hold. Drawing changes the renderer's world matrix and blend
 * mode, so the order of calls inside the render functions matters. Callers share one object
 * through GetWeatherParticles unless another has been set.
 */
#include "scene/weather_particles.h"

#include "app/middle_services.h"
#include "engine/draw2d.h"
#include "engine/render.h"
#include "engine/texture.h"
#include "scene/particle_effect.h"

namespace {

cWeatherParticles* g_pWeather = nullptr;

class cSceneWeatherHooks : public cWeatherHooks {
public:
    // The object is looked up anew by each hook, so a SetWeatherParticles between the two sends
    // the release to a different object than the init.
    void InitWeather(qim::cRenderBatch* batch) override { GetWeatherParticles()->Init(batch); }
    void ReleaseWeather() override { GetWeatherParticles()->Release(); }
};

qim::Matrix4 Identity() {
    qim::Matrix4 m;
    qim::MakeScaleMatrix(m, 1.0f, 1.0f, 1.0f);
    return m;
}

void SetWorldMatrix(const qim::Matrix4& matrix) {
    if (qim::g_pRender)
        qim::g_pRender->SetMatrix(matrix, qim::MATRIX_WORLD);
}

void Draw(cParticleSystemBase& system, const qim::Matrix4& axes) {
    system.SetAxesFromMatrix(axes);
    if (system.GetQuadCount() <= 0 || !qim::g_pRender)
        return;
    qim::g_pRender->SetVertexFormat(qim::kVertexFormat2D);
    system.DrawTriangles();
}

// From the info of the name, placed at the point with the radius.
ParticleEmitter* MakeEmitter(const char* info, const qim::vec2& point, float radius) {
    ParticleEmitter* emitter = new ParticleEmitter();
    InitEmitterFromInfo(*emitter, info);
    emitter->m_Position = qim::vec3{point.x, point.y, 0.0f};
    emitter->m_fRadius = radius;
    return emitter;
}

// Returns the pointer with the emitter's own type, so an Add function can pass the emitter to its
// system and to the caller in one expression.
template <class E, class S>
E* Append(S& system, E* emitter) {
    system.AddEmitter(emitter);
    return emitter;
}

} // namespace

cWeatherParticles::cWeatherParticles() : m_pBatch(nullptr), m_Snow(550), m_Stars(1000) {}

void cWeatherParticles::Init(qim::cRenderBatch* batch) {
    m_pBatch = batch;
    m_Rain.SetBatch(batch);
    m_Snow.SetBatch(batch);
    m_Stars.SetBatch(batch);
    m_Shine.SetBatch(batch);
    m_Rain.SetTexture(qim::FindTexture("part_rain"));
    m_Snow.SetTexture(qim::FindTexture("part_snow"));
    m_Stars.SetTexture(qim::FindTexture("part_star"));
    m_Shine.SetTexture(qim::FindTexture("part_shine"));
}

void cWeatherParticles::Release() {
    Clear();
    m_pBatch = nullptr;
    // The systems are of three different types; their common base is enough to reach the batch and
    // the texture.
    cParticleSystemBase* systems[4] = {&m_Rain, &m_Snow, &m_Stars, &m_Shine};
    for (cParticleSystemBase* system : systems) {
        system->SetBatch(nullptr);
        system->SetTexture(nullptr);
    }
}

void cWeatherParticles::Update(float dt) {
    m_Rain.Update(dt);
    m_Snow.Update(dt);
    m_Stars.Update(dt);
    m_Shine.Update(dt);
}

void cWeatherParticles::RenderLayer(const qim::Matrix4& matrix, int layer) {
    if (layer == 9) {
        Draw(m_Rain, matrix);
        Draw(m_Snow, matrix);
        // The rays fall from the screen's corner, not the level's.
        SetWorldMatrix(Identity());
        // Rain and snow above are drawn in whatever blend mode was current; only the shine sets
        // its own.
        qim::SetBlendMode(qim::BLEND_MODE_ADD, 0.0f);
        Draw(m_Shine, matrix);
        // Puts scene space back for whatever is drawn after this layer.
        SetWorldMatrix(matrix);
    } else if (layer == -1) {
        Draw(m_Stars, matrix);
    }
}

// The world matrix stays at identity afterwards, so a caller that goes on in scene space has to
// set its own again.
void cWeatherParticles::RenderStars() {
    const qim::Matrix4 identity = Identity();
    SetWorldMatrix(identity);
    qim::SetBlendMode(qim::BLEND_MODE_ADD, 0.0f);
    Draw(m_Stars, identity);
    qim::SetBlendMode(qim::BLEND_MODE_NONE, 0.0f);
}

void cWeatherParticles::Clear() {
    m_Rain.Clear();
    m_Snow.Clear();
    m_Stars.Clear();
    m_Shine.Clear();
}

ParticleEmitter* cWeatherParticles::AddRain(const qim::vec2& point, float radius) {
    return Append(m_Rain, MakeEmitter("screen_rain", point, radius));
}

ParticleEmitter* cWeatherParticles::AddSnow(const qim::vec2& point, float radius) {
    return Append(m_Snow, MakeEmitter("screen_snow", point, radius));
}

ParticleEmitter* cWeatherParticles::AddFlyTail() {
    ParticleEmitter* emitter = new ParticleEmitter();
    InitEmitterFromInfo(*emitter, "fly_tail");
    return Append(m_Stars, emitter);
}

ParticleEmitter* cWeatherParticles::AddStarSpark(int count, const qim::vec2& point, uint32_t color, float radius) {
    ParticleEmitter* emitter = MakeEmitter("star_spark", point, radius);
    // A count of 20 gives 0.05 seconds between sparks; 0 is caught first, which avoids the
    // division by zero.
    emitter->m_fInterval = count == 0 ? 0.0f : 1.0f / static_cast<float>(count);
    emitter->m_fTimer = emitter->m_fInterval;
    emitter->m_aColors[0] = color;
    emitter->m_aColors[1] = color;
    // Black adds nothing under the additive blending of RenderStars, so a spark that reaches this
    // colour vanishes there.
    emitter->m_aColors[2] = 0xFF000000u;
    return Append(m_Stars, emitter);
}

cOrbitEmitter* cWeatherParticles::AddSunshine(float radius, const qim::vec2& point) {
    cOrbitEmitter* emitter = new cOrbitEmitter();
    InitOrbitEmitterFromInfo(*emitter, GetMiddleServices()->GetParticleInfos().Get("sunshine"));
    emitter->m_Centre = qim::vec3{point.x, point.y, 0.0f};
    emitter->m_fRadius = radius;
    return Append(m_Shine, emitter);
}

cWeatherParticles* GetWeatherParticles() {
    // Made at its first use and kept for the program's life; the
    // application object lets go of its textures before the engine goes.
    static cWeatherParticles* s_pOwn = new cWeatherParticles();
    // The built-in object is constructed by the first call even while another one is set.
    return g_pWeather ? g_pWeather : s_pOwn;
}

void SetWeatherParticles(cWeatherParticles* weather) { g_pWeather = weather; }

cWeatherHooks* GetSceneWeatherHooks() {
    static cSceneWeatherHooks s_Hooks;
    return &s_Hooks;
}
