#pragma once

// An invisible circular zone placed by the level designer. While the level
// is played it watches the units present at the first play tick and notices
// each one that enters or leaves the circle: an off-road car that drives in
// raises dust of the level's colour until it drives out again. The radius is
// the data, 24 to 1366.

#include <vector>

#include "scene/object.h"
#include "scene/typed_object.h"

class cTrigger : public tTyped<OBJECT_TYPE_TRIGGER, cObject> {
public:
    static constexpr int32_t kMinRadius = 24;
    static constexpr int32_t kMaxRadius = 1366;

    // Data 72, layer 3.
    explicit cTrigger(cBaseWidget* owner);
    ~cTrigger() override;

    void Update() override;
    void UpdateFrame(float dt) override;
    void Draw() override;
    // A translucent disc labelled "Trigger".
    void DrawEditor() override;
    qim::sRectF GetRect(int frame) const override;
    void GetQuad(qim::vec2 out[4], int frame) const override;

    virtual void OnEnter(cObject* unit);
    virtual void OnLeave(cObject* unit);

    float GetRadius() const;
    const std::vector<cObject*>& GetWatched() const { return m_vWatched; }
    const std::vector<cObject*>& GetInsiders() const { return m_vInsiders; }

private:
    std::vector<cObject*> m_vWatched;  // not owned
    std::vector<cObject*> m_vInsiders; // not owned
};
