// The editor's marker node: its square, its colours and its attachment.

#include <gtest/gtest.h>

#include "scene/node.h"
#include "tests/support/object_fixture.h"

namespace {

using qim::sRectF;
using qim::vec2;

// Pins down how a node differs from a plain object: its rectangle is a fixed square of 12 units
// centred on its position, and its vertices come from DrawEditor, while Draw and DrawOverlay add
// none. One test reads colour and corners back from the batch; the other gives the node a sprite,
// scale and angle and checks that none of them shows.
class Node : public qim_test::cObjectFixture {};

TEST_F(Node, TheEditorSquareIsColouredByAttachmentAndTag) {
    cObject* parent = Add<cObject>(3);
    struct sCase {
        bool attached;
        const char* tag;
        uint32_t color;
    };
    // Attachment outranks the tag: the second case has both and still gets the attached colour.
    // The tag decides between the two free colours.
    const sCase cases[] = {
        {true, "", cNode::kAttachedColor}, // navy
        {true, "lift", cNode::kAttachedColor},
        {false, "", cNode::kFreeColor},       // dark red
        {false, "lift", cNode::kTaggedColor}, // yellow
    };
    for (const sCase& c : cases) {
        cNode* node = Add<cNode>();
        node->SetTag(c.tag);
        node->SetPosition(100.5f, 40.0f);
        if (c.attached)
            parent->AttachChild(node);
        Batch().Clear();
        node->DrawEditor();
        ASSERT_EQ(Batch().GetVertexCount(), 6);
        const qim::cVertex* v = Batch().GetVertices();
        EXPECT_EQ(v[0].color, c.color) << c.attached << " '" << c.tag << "'";
        EXPECT_EQ(Batch().GetRun(0).m_pTexture, nullptr);
        float minX = 1e9f, maxY = -1e9f;
        for (int i = 0; i < 6; ++i) {
            minX = std::min(minX, v[i].x);
            maxY = std::max(maxY, v[i].y);
        }
        // Half of 12 either side of (100.5, 40): 100.5 - 6 = 94.5 and 40 + 6 = 46. The half unit
        // survives, so the square is not snapped to whole pixels.
        EXPECT_EQ(minX, 94.5f);
        EXPECT_EQ(maxY, 46.0f);
    }
}

TEST_F(Node, ANodeIsAnInvisibleTwelveUnitSquareWhateverItsSprite) {
    // Frames of 64 by 64 cannot be mistaken for the 12-unit square, and at 30 frames a second a
    // running set would leave frame 0 on the first tick.
    MakeStrip("walk", 3, 64, 64, 30.0f);
    cNode* node = Add<cNode>();
    EXPECT_EQ(node->GetLayer(), 7);
    EXPECT_EQ(node->GetType(), OBJECT_TYPE_NODE);
    EXPECT_TRUE(node->IsKindOf(OBJECT_TYPE_NODE));
    EXPECT_TRUE(node->IsKindOf(OBJECT_TYPE_OBJECT));
    EXPECT_FALSE(node->IsKindOf(OBJECT_TYPE_GAME_OBJECT));

    node->AddAnimation("a", "walk");
    node->StartAnimation("a", ANIMATION_LOOP);
    node->SetPosition(20.0f, 30.0f);
    node->SetScale(3.0f, 3.0f);
    node->SetAngle(1.0f);
    node->Update();
    EXPECT_EQ(node->GetFrame(), 0); // no animation runs

    // The frame index plays no part, so -1 and the out-of-range 99 give the same square: (20, 30)
    // less 6 is (14, 24), in spite of the scale of 3 and the angle.
    for (int frame : {-1, 0, 2, 99}) {
        const sRectF r = node->GetRect(frame);
        EXPECT_EQ(r.x, 14.0f);
        EXPECT_EQ(r.y, 24.0f);
        EXPECT_EQ(r.width, 12.0f);
        EXPECT_EQ(r.height, 12.0f);
    }
    vec2 quad[4];
    node->GetQuad(quad, -1);
    const vec2 want[4] = {{14, 24}, {26, 24}, {26, 36}, {14, 36}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(quad[i].x, want[i].x);
        EXPECT_EQ(quad[i].y, want[i].y);
    }

    Batch().Clear();
    node->Draw();
    node->DrawOverlay();
    EXPECT_EQ(Batch().GetVertexCount(), 0);
}

} // namespace
