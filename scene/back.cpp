#include "scene/back.h"

cBack::cBack(cBaseWidget* owner) : cObject(owner) { m_iLayer = 2; }

int cBack::GetType() const { return OBJECT_TYPE_BACK; }

bool cBack::IsKindOf(int type) const { return type == OBJECT_TYPE_BACK || cObject::IsKindOf(type); }
