#include "scene/comics.h"

cComicsFrame::cComicsFrame(cBaseWidget* owner) : cObject(owner) { m_fFadeTime = 0.5f; }

int cComicsFrame::GetType() const { return OBJECT_TYPE_COMICS_FRAME; }

bool cComicsFrame::IsKindOf(int type) const { return type == OBJECT_TYPE_COMICS_FRAME || cObject::IsKindOf(type); }

cComicsText::cComicsText(cBaseWidget* owner) : cObject(owner) {}

int cComicsText::GetType() const { return OBJECT_TYPE_COMICS_TEXT; }

bool cComicsText::IsKindOf(int type) const { return type == OBJECT_TYPE_COMICS_TEXT || cObject::IsKindOf(type); }
