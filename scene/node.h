#pragma once

// The editor's marker node: an invisible point object that names a spot or
// marks a point of another object (an entry point, a bound of a crowd). A
// node whose data holds an object's id is attached to that object as its
// child when the level is prepared.

#include "scene/object.h"

class cNode : public cObject {
public:
    explicit cNode(cBaseWidget* owner);
    // Leaves its parent's children.
    ~cNode() override;

    void Update() override;
    void UpdateFrame(float dt) override;
    void Draw() override;
    // A 12 x 12 square: navy when attached, dark red when free without a
    // tag, yellow when free and tagged.
    void DrawEditor() override;
    void DrawOverlay() override;
    int GetType() const override;
    bool IsKindOf(int type) const override;
    // (x - 6, y - 6, 12, 12) whatever the frame.
    qim::sRectF GetRect(int frame) const override;
    // The corners of the rectangle, neither turned nor scaled.
    void GetQuad(qim::vec2 out[4], int frame) const override;

    cObject* GetParent() const { return m_pParent; }
    // Kept by the parent's AttachChild, DetachChild and DetachAllChildren.
    void SetParent(cObject* parent) { m_pParent = parent; }

    static constexpr uint32_t kAttachedColor = 0xFF000080u;
    static constexpr uint32_t kFreeColor = 0xFF800000u;
    static constexpr uint32_t kTaggedColor = 0xFFFFFF00u;

private:
    cObject* m_pParent;
};
