/*
 * Gives marker nodes a fixed square shape and an editor colour that shows whether they are
 * attached or tagged. The update and other draw steps are empty, and the parent link is undone by
 * whichever side is destroyed first.
 */
#include "scene/node.h"

using qim::sRectF;
using qim::vec2;

namespace {

const float kNodeSize = 12.0f;
const sRectF kWholeTexture = {0.0f, 0.0f, 1.0f, 1.0f};

} // namespace

cNode::cNode(cBaseWidget* owner) : cObject(owner), m_pParent(nullptr) { m_iLayer = 7; }

// The parent must drop its pointer here or its list would keep a dead node. A parent destroyed
// earlier has already set m_pParent to null.
cNode::~cNode() {
    if (m_pParent)
        m_pParent->ForgetChild(this);
}

void cNode::Update() {}

void cNode::UpdateFrame(float) {}

void cNode::Draw() {}

void cNode::DrawEditor() {
    qim::cRenderBatch* batch = GetBatch();
    if (!batch)
        return;
    uint32_t color = kAttachedColor;
    if (!m_pParent)
        color = m_sTag.empty() ? kFreeColor : kTaggedColor;
    batch->AddQuad(nullptr, kWholeTexture, GetRect(-1), color);
}

void cNode::DrawOverlay() {}

int cNode::GetType() const { return OBJECT_TYPE_NODE; }

bool cNode::IsKindOf(int type) const { return type == OBJECT_TYPE_NODE || type == OBJECT_TYPE_OBJECT; }

sRectF cNode::GetRect(int) const {
    const vec2 p = GetPosition();
    return sRectF{p.x - kNodeSize / 2.0f, p.y - kNodeSize / 2.0f, kNodeSize, kNodeSize};
}

void cNode::GetQuad(vec2 out[4], int) const {
    const sRectF r = GetRect(-1);
    out[0] = vec2{r.x, r.y};
    out[1] = vec2{r.x + r.width, r.y};
    out[2] = vec2{r.x + r.width, r.y + r.height};
    out[3] = vec2{r.x, r.y + r.height};
}
