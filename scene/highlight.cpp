#include "scene/highlight.h"

cHighlight::cHighlight(cBaseWidget* owner) : cObject(owner) { m_iLayer = 3; }

int cHighlight::GetType() const { return OBJECT_TYPE_HIGHLIGHT; }

bool cHighlight::IsKindOf(int type) const { return type == OBJECT_TYPE_HIGHLIGHT || cObject::IsKindOf(type); }
