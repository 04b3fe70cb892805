#pragma once

// Scenery objects: still, animated and swaying sprites (cDecor), particle
// effects placed as scenery (cParticlesDecor) and flyers that cross the
// level (cFlyDecor). For now each class is its minimal form: its type id, its
// default layer and its level-file record, so that scenes holding them load
// and save; the kinds' drawing and behaviour come with the decor objects.

#include "engine/byte_stream.h"
#include "engine/math2d.h"
#include "scene/object.h"

class cDecor : public cObject {
public:
    explicit cDecor(cBaseWidget* owner);

    int GetType() const override;
    bool IsKindOf(int type) const override;
};

class cParticlesDecor : public cObject {
public:
    explicit cParticlesDecor(cBaseWidget* owner);

    int GetType() const override;
    bool IsKindOf(int type) const override;
};

// Its record is the ObjectRecord followed by the anchor, the place the
// designer gave it.
class cFlyDecor : public cObject {
public:
    explicit cFlyDecor(cBaseWidget* owner);

    int GetType() const override;
    bool IsKindOf(int type) const override;
    bool Load(qim::cByteStream& stream, int version) override;
    bool Save(qim::cByteStream& stream) override;

    const qim::vec2& GetAnchor() const { return m_Anchor; }
    void SetAnchor(const qim::vec2& anchor) { m_Anchor = anchor; }

private:
    qim::vec2 m_Anchor;
};
