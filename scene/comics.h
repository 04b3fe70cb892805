#pragma once

// The objects of a comics page: a frame that shows pictures one after the
// other and a text that shows localised lines one after the other. For now
// their minimal form: the type ids, the default layer, the frame's fade time
// and the plain object record; stepping and drawing come with the comics
// objects themselves.

#include "scene/object.h"

class cComicsFrame : public cObject {
public:
    // Pictures cross-fade over half a second.
    explicit cComicsFrame(cBaseWidget* owner);

    int GetType() const override;
    bool IsKindOf(int type) const override;
};

class cComicsText : public cObject {
public:
    explicit cComicsText(cBaseWidget* owner);

    int GetType() const override;
    bool IsKindOf(int type) const override;
};
