// cParticlesDecor: a particle effect placed as scenery, switched by its state.

#include "app/format_string.h"
#include "app/sprite_lookup.h"
#include "scene/decor.h"
#include "scene/particle_effect.h"
#include "scene/scene_widget.h"

using qim::vec2;

cParticlesDecor::cParticlesDecor(cBaseWidget* owner) : cObject(owner) {}

cParticlesDecor::~cParticlesDecor() = default;

int cParticlesDecor::GetType() const { return OBJECT_TYPE_PARTICLES_DECOR; }

bool cParticlesDecor::IsKindOf(int type) const {
    return type == OBJECT_TYPE_PARTICLES_DECOR || cObject::IsKindOf(type);
}

// Resetting the pointer deletes the previous effect. The new one is created with the batch and tag
// held at this moment, so both must be in place before the kind is set.
void cParticlesDecor::SetKind(const std::string& kind) {
    m_sKind = kind;
    m_pEffect.reset(new cParticleEffect());
    m_pEffect->Create(GetBatch(), kind, m_sTag);
}

void cParticlesDecor::Update() {}

// The position is handed over each frame before the step, so the effect follows a decor that has
// been moved.
void cParticlesDecor::UpdateFrame(float dt) {
    if (!m_pEffect)
        return;
    m_pEffect->SetPosition(GetPosition());
    m_pEffect->Update(dt);
}

void cParticlesDecor::Draw() {
    if (!m_pEffect)
        return;
    // Unit scale, used only when there is no owner to supply a view matrix.
    qim::Matrix4 view;
    qim::MakeScaleMatrix(view, 1.0f, 1.0f, 1.0f);
    m_pEffect->Render(m_pOwner ? m_pOwner->GetViewMatrix() : view);
}

void cParticlesDecor::DrawDebug() {
    if (m_pEffect) {
        const cParticleSystemBase* system = m_pEffect->GetPlainSystem();
        if (!system)
            system = m_pEffect->GetAnimatedSystem();
        if (system) {
            const vec2 position = GetPosition();
            DrawTextCentered(GetBatch(), FormatString("^1%i^^", system->GetHighWater()), position.x, position.y);
        }
    }
    cObject::DrawDebug();
}

// The base class goes first because m_iState is read after it. States other than 1 and 2 leave the
// emission as it was.
void cParticlesDecor::SetState(int state) {
    cObject::SetState(state);
    if (!m_pEffect)
        return;
    if (m_iState == 1)
        m_pEffect->StartEmission();
    else if (m_iState == 2)
        m_pEffect->StopEmission();
}

// A square centred on the position: at (200, 100) with an effect it spans x 150 to 250 and y 50 to
// 150.
qim::sRectF cParticlesDecor::GetRect(int) const {
    const vec2 p = GetPosition();
    if (m_pEffect)
        return qim::sRectF{p.x - 50.0f, p.y - 50.0f, 100.0f, 100.0f};
    return qim::sRectF{p.x - 20.0f, p.y - 20.0f, 40.0f, 40.0f};
}
