// Backgrounds loaded in tiles from a temporary data folder, and the hover
// highlight following the hovered object.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/file_prefetch.h"
#include "engine/path.h"
#include "engine/texture.h"
#include "platform/gfx/gfx_values.h"
#include "scene/back.h"
#include "scene/decor.h"
#include "scene/game_object.h"
#include "scene/highlight.h"
#include "tests/scene/effects_fixture.h"
#include "tests/support/core_fixture.h"
#include "tests/support/object_fixture.h"

namespace {

using effects_test::WriteStaticPng;
using qim::vec2;

// A scene whose hovered object the test sets.
class cHoverScene : public cBaseWidget {
public:
    cHoverScene() : cBaseWidget("level") {}
    // Sets the hovered object directly, so no pointer or hit test is involved.
    void Hover(cObject* object) { m_pHovered = object; }
};

// A game object with a fixed click rectangle and action status.
class cTarget : public cGameObject {
public:
    explicit cTarget(cBaseWidget* owner) : cGameObject(owner) {}
    int GetActionStatus() override { return m_iStatus; }
    // Spans x 100 to 140 and y 200 to 230, the edges that the highlight's corners are measured
    // against.
    qim::sRectF GetClickRect() override { return qim::sRectF{100.0f, 200.0f, 40.0f, 30.0f}; }
    int m_iStatus = 0;
};

class Backgrounds : public qim_test::cObjectFixture {
protected:
    // The level is named before the background is made, because the tiles are chosen by the
    // scene's level name. The kind passed in is replaced by that name.
    cBack* MakeBack(const std::string& level) {
        m_pScene->InitLevel(level);
        cBack* back = static_cast<cBack*>(m_pScene->CreateObject(OBJECT_TYPE_BACK, 0));
        back->SetKind("ignored");
        return back;
    }
    // The rectangles of the quads one Draw adds.
    std::vector<qim::sRectF> Drawn(cObject* object) {
        // Emptied first, so that the batch holds nothing but this object's quads.
        Batch().Clear();
        object->Draw();
        std::vector<qim::sRectF> rects;
        const qim::cVertex* v = Batch().GetVertices();
        // Each quad is six vertices, two triangles. The first is the corner with the smallest x
        // and y and the sixth the one opposite, so their difference gives the size.
        for (int i = 0; i + 5 < Batch().GetVertexCount(); i += 6)
            rects.push_back(qim::sRectF{v[i].x, v[i].y, v[i + 5].x - v[i].x, v[i + 5].y - v[i].y});
        return rects;
    }
};

TEST_F(Backgrounds, TwoTilesMakeOneColumnAndTheSameLevelReloadsNothing) {
    WriteStaticPng("texture/back/600_0.png", 64, 32, 0xFF00FF00u);
    WriteStaticPng("texture/back/600_1.png", 64, 16, 0xFF0000FFu);
    cBack* back = MakeBack("600");
    EXPECT_EQ(back->GetKind(), "600");
    ASSERT_NE(cBack::GetTile(0), nullptr);
    ASSERT_NE(cBack::GetTile(1), nullptr);
    EXPECT_EQ(cBack::GetTile(2), nullptr);
    EXPECT_EQ(cBack::GetTile(3), nullptr);
    EXPECT_EQ(qim::FindTexture("_background1_"), cBack::GetTile(1));
    EXPECT_EQ(cBack::GetTile(0)->GetAddressMode(), plat::TADDRESS_CLAMP);
    // The picture may be held as a device texture or still as an image; either shows that the tile
    // was loaded.
    EXPECT_TRUE(cBack::GetTile(0)->GetDeviceTexture() || cBack::GetTile(0)->GetImage());

    // Tile 1 above tile 0, both at their pixel sizes.
    const std::vector<qim::sRectF> rects = Drawn(back);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].y, 0.0f);
    EXPECT_EQ(rects[0].width, 64.0f);
    // Tile 1 starts where tile 0 ends, at its height of 32.
    EXPECT_EQ(rects[1].y, 32.0f);
    EXPECT_EQ(rects[1].height, 16.0f);

    const qim::cTexturePtr first = cBack::GetTile(0);
    // Setting the kind again on the same level must keep the texture already loaded.
    back->SetKind("anything");
    EXPECT_EQ(cBack::GetTile(0), first);
}

TEST_F(Backgrounds, FourTilesMakeTwoColumnsAndExtraLevelsHaveTheirFolder) {
    WriteStaticPng("extra/texture/back/655_0.png", 40, 30, 0xFF202020u);
    WriteStaticPng("extra/texture/back/655_1.png", 40, 10, 0xFF404040u);
    WriteStaticPng("extra/texture/back/655_2.png", 20, 25, 0xFF606060u);
    WriteStaticPng("extra/texture/back/655_3.png", 20, 15, 0xFF808080u);
    // If this folder were searched, tile 0 would come out 8 by 8 instead of 40 by 30.
    WriteStaticPng("texture/back/655_0.png", 8, 8, 0xFFFF0000u); // not the extra folder
    cBack* back = MakeBack("655");
    const std::vector<qim::sRectF> rects = Drawn(back);
    ASSERT_EQ(rects.size(), 4u);
    // Position and size of each tile. The second column starts at x 40, the width of tile 0, and
    // stacks by its own heights, so tile 3 lies at y 25 and not at 30.
    const float want[4][4] = {{0, 0, 40, 30}, {0, 30, 40, 10}, {40, 0, 20, 25}, {40, 25, 20, 15}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rects[i].x, want[i][0]) << i;
        EXPECT_EQ(rects[i].y, want[i][1]) << i;
        EXPECT_EQ(rects[i].width, want[i][2]) << i;
        EXPECT_EQ(rects[i].height, want[i][3]) << i;
    }
}

TEST_F(Backgrounds, TilesDecodedAheadAreTheOnesTheLevelsLoadTakes) {
    WriteStaticPng("texture/back/601_0.png", 16, 16, 0xFF00FF00u);
    WriteStaticPng("texture/back/601_2.png", 8, 16, 0xFF0000FFu);
    WriteStaticPng("extra/texture/back/601_1.png", 8, 8, 0xFFFF0000u); // another folder's
    // The store of prefetched files is shared, so it is emptied to make the counts below start
    // from zero.
    qim::DropPrefetchedFiles();

    const std::vector<qim::cPath> files = BackTileFiles("601", false);
    // There is an entry for each of the four tiles, and an empty path marks one without a file.
    // The place in the list is thus the tile's number, even with gaps.
    ASSERT_EQ(files.size(), 4u);
    EXPECT_FALSE(files[0].IsEmpty());
    EXPECT_TRUE(files[1].IsEmpty());
    EXPECT_FALSE(files[2].IsEmpty());
    EXPECT_TRUE(files[3].IsEmpty());
    // Names that are no plain file names prefetch nothing.
    for (const std::string name : {"", "..", "a/601"}) {
        PrefetchBackTiles(name, false);
        EXPECT_EQ(qim::GetPrefetchedFileCount(), 0u) << name;
    }

    PrefetchBackTiles("601", false);
    // Only tiles 0 and 2 have a file in the main folder.
    EXPECT_EQ(qim::GetPrefetchedFileCount(), 2u);
    MakeBack("601");
    // Nothing decoded ahead is left over to be held for nothing.
    EXPECT_EQ(qim::GetPrefetchedFileCount(), 0u);
    ASSERT_NE(cBack::GetTile(0), nullptr);
    EXPECT_EQ(cBack::GetTile(1), nullptr);
    ASSERT_NE(cBack::GetTile(2), nullptr);
    // Tile 2 is 8 wide and tile 0 is 16, so the width shows that the gap at 1 did not shift the
    // tiles.
    EXPECT_EQ(cBack::GetTile(2)->GetWidth(), 8);
}

TEST_F(Backgrounds, ALevelWithoutItsPictureSaysSoOnceAndDrawsNothing) {
    // The extra level's tiles where only a main level's would be found.
    WriteStaticPng("texture/back/656_0.png", 8, 8, 0xFFFF0000u);
    // The console may already hold lines, so only those added after this point are searched.
    const size_t before = qim_test::ConsoleLines().size();
    cBack* back = MakeBack("656");
    // A second try on the same level must not repeat the message.
    back->SetKind("again");
    EXPECT_TRUE(Drawn(back).empty());
    std::vector<std::string> named;
    const std::vector<std::string> lines = qim_test::ConsoleLines();
    for (size_t i = before; i < lines.size(); ++i)
        if (lines[i].find("not found") != std::string::npos)
            named.push_back(lines[i]);
    ASSERT_EQ(named.size(), 1u);
    EXPECT_NE(named[0].find("extra/texture/back/656_0"), std::string::npos) << named[0];
}

TEST_F(Backgrounds, ItStaysAtTheOriginUnturnedAndUnscaled) {
    cBack* back = MakeBack("600");
    // Each of these setters must leave the background where it was; the checks below read the
    // values back.
    back->SetPosition(50.0f, 60.0f);
    back->MoveBy(5.0f, 5.0f);
    back->SetAngle(1.0f);
    back->SetScale(3.0f, 3.0f);
    back->SetDrawOffset(7.0f, 7.0f);
    EXPECT_EQ(back->GetPosition().x, 0.0f);
    EXPECT_EQ(back->GetAngle(), 0.0f);
    EXPECT_EQ(back->GetScale().x, 1.0f);
    EXPECT_EQ(back->GetRect(-1).width, 1366.0f);
    vec2 quad[4];
    back->GetQuad(quad, -1);
    // The corner opposite the origin. The background covers the full 1366 by 768 whatever was set
    // above.
    EXPECT_EQ(quad[2].x, 1366.0f);
    EXPECT_EQ(quad[2].y, 768.0f);
}

TEST_F(Backgrounds, NamesThatAreNoPlainFileNamesLoadNothing) {
    // Separators, a colon and control characters are refused, and so are the empty name and the
    // two dot names. A dot inside a longer name is allowed.
    const struct {
        const char* m_pName;
        bool m_bPlain;
    } names[] = {{"600", true},     {"menu", true},  {"", false},    {"..", false},   {".", false},
                 {"../600", false}, {"a\\b", false}, {"c:x", false}, {"a\tb", false}, {"a.b", true}};
    for (const auto& n : names)
        EXPECT_EQ(IsPlainLevelName(n.m_pName), n.m_bPlain) << n.m_pName;

    // This is where "../600" would lead from the back folder. With the file in place, an empty
    // tile shows that the name was refused and not merely that nothing was found.
    WriteStaticPng("texture/600_0.png", 8, 8, 0xFFFF0000u);
    MakeBack("../600");
    EXPECT_EQ(cBack::GetTile(0), nullptr);
}

TEST_F(Backgrounds, TheTilesGoWithTheLastBackground) {
    WriteStaticPng("texture/back/600_0.png", 16, 16, 0xFF00FF00u);
    cBack* first = MakeBack("600");
    // Made without being added to the scene, so the test deletes it itself. The tiles are shared
    // by all backgrounds and must outlast this one while the first still lives.
    cBack* second = new cBack(m_pScene);
    ASSERT_NE(cBack::GetTile(0), nullptr);
    delete second;
    EXPECT_NE(cBack::GetTile(0), nullptr);
    EXPECT_NE(qim::FindTexture("_background0_"), nullptr);
    m_pScene->RemoveObject(first);
    m_pScene->ClearLevel();
    // With no background left, both the tile and its registered texture name are gone.
    EXPECT_EQ(cBack::GetTile(0), nullptr);
    EXPECT_EQ(qim::FindTexture("_background0_"), nullptr);
}

class Highlight : public qim_test::cObjectFixture {
protected:
    Highlight() : m_pHoverScene(new cHoverScene()) { // the engine core owns the scene
        // Two frames, one for each look that the highlight can have over a target.
        MakeStrip("highlight", 2, 64.0f, 32.0f);
        m_pHighlight = new cHighlight(m_pHoverScene);
        m_pHoverScene->AddObject(m_pHighlight, 0);
        m_pHighlight->SetKind("");
        m_pTarget = new cTarget(m_pHoverScene);
        m_pHoverScene->AddObject(m_pTarget, 0);
    }
    ~Highlight() override { m_pHoverScene->ClearLevel(); }

    // Gives 6 for a highlight that is drawn, a single quad, and 0 for a hidden one.
    int VerticesDrawn() {
        Batch().Clear();
        m_pHighlight->Draw();
        return Batch().GetVertexCount();
    }

    cHoverScene* m_pHoverScene;
    cHighlight* m_pHighlight;
    cTarget* m_pTarget;
};

TEST_F(Highlight, FollowsTheHoveredGameObjectByItsActionStatus) {
    EXPECT_EQ(m_pHighlight->GetLayer(), 3);
    EXPECT_EQ(m_pHighlight->GetRect(-1).width, 0.0f);
    m_pHighlight->Update();
    EXPECT_EQ(VerticesDrawn(), 0); // nothing hovered

    // A decor is no game object, so hovering it gives the highlight no target.
    cDecor* decor = new cDecor(m_pHoverScene);
    m_pHoverScene->AddObject(decor, 0);
    m_pHoverScene->Hover(decor);
    m_pHighlight->Update();
    EXPECT_EQ(m_pHighlight->GetTarget(), nullptr);
    EXPECT_EQ(VerticesDrawn(), 0);

    struct sCase {
        int m_iStatus;
        int m_iVertices;
        int m_iFrame;
    };
    // Status, vertices drawn and frame. With all places taken the object remains the target but
    // nothing is drawn; a possible action shows frame 1, and a lack of free units frame 0.
    const sCase cases[] = {{ACTION_ALL_PLACES_TAKEN, 0, 0}, {ACTION_POSSIBLE, 6, 1}, {ACTION_NO_UNIT_FREE, 6, 0}};
    m_pHoverScene->Hover(m_pTarget);
    for (const sCase& c : cases) {
        m_pTarget->m_iStatus = c.m_iStatus;
        m_pHighlight->Update();
        EXPECT_EQ(m_pHighlight->GetTarget(), m_pTarget);
        EXPECT_EQ(VerticesDrawn(), c.m_iVertices) << c.m_iStatus;
        EXPECT_EQ(m_pHighlight->GetFrame(), c.m_iFrame) << c.m_iStatus;
    }

    // Over the click rectangle, breathing by two units with the phase.
    const float phase = m_pHighlight->GetPhase();
    // Width follows the cosine and height the sine, so the two swell in turn. After the five
    // updates above the phase is about 0.5, which gives dx 1.76 and dy 0.96 and puts the first
    // corner near 98.2, 199.0.
    const float dx = 2.0f * std::cos(phase), dy = 2.0f * std::sin(phase);
    VerticesDrawn();
    const qim::cVertex* v = Batch().GetVertices();
    EXPECT_FLOAT_EQ(v[0].x, 100.0f - dx);
    EXPECT_FLOAT_EQ(v[0].y, 200.0f - dy);
    EXPECT_FLOAT_EQ(v[5].x, 140.0f + dx);
    EXPECT_FLOAT_EQ(v[5].y, 230.0f + dy);
    EXPECT_EQ(v[0].color, 0xFFFFFFFFu);

    m_pHoverScene->Hover(nullptr);
    m_pHighlight->Update();
    EXPECT_EQ(VerticesDrawn(), 0);
}

TEST_F(Highlight, ThePhaseStepsAndWraps) {
    // 62 steps of 0.1 reach 6.2, still short of a full turn of about 6.283.
    for (int i = 0; i < 62; ++i)
        m_pHighlight->Update();
    EXPECT_NEAR(m_pHighlight->GetPhase(), 62 * 0.10000001f, 1e-4f);
    m_pHighlight->Update();
    // The next step would be 6.3, past the full turn. The phase goes back to exactly zero and does
    // not carry the remainder over.
    EXPECT_EQ(m_pHighlight->GetPhase(), 0.0f);
}

} // namespace
