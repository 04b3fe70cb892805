#include "scene/decor.h"

#include "scene/level_file.h"

cDecor::cDecor(cBaseWidget* owner) : cObject(owner) {}

int cDecor::GetType() const { return OBJECT_TYPE_DECOR; }

bool cDecor::IsKindOf(int type) const { return type == OBJECT_TYPE_DECOR || cObject::IsKindOf(type); }

cParticlesDecor::cParticlesDecor(cBaseWidget* owner) : cObject(owner) {}

int cParticlesDecor::GetType() const { return OBJECT_TYPE_PARTICLES_DECOR; }

bool cParticlesDecor::IsKindOf(int type) const {
    return type == OBJECT_TYPE_PARTICLES_DECOR || cObject::IsKindOf(type);
}

cFlyDecor::cFlyDecor(cBaseWidget* owner) : cObject(owner), m_Anchor{0.0f, 0.0f} {}

int cFlyDecor::GetType() const { return OBJECT_TYPE_FLY_DECOR; }

bool cFlyDecor::IsKindOf(int type) const { return type == OBJECT_TYPE_FLY_DECOR || cObject::IsKindOf(type); }

bool cFlyDecor::Load(qim::cByteStream& stream, int version) {
    const bool loaded = cObject::Load(stream, version);
    ReadFlyDecorAnchor(stream, m_Anchor);
    return loaded;
}

bool cFlyDecor::Save(qim::cByteStream& stream) {
    const bool saved = cObject::Save(stream);
    WriteFlyDecorAnchor(stream, m_Anchor);
    return saved;
}
