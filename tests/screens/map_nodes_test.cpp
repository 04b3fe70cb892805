// The map's nodes for a player: a click on a locked node, which takes no
// click of its own, says which level opens it; and no node of the data
// set's maps is cut by the edge of the view a map opens on, whatever the
// window's shape.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/texture_info.h"
#include "engine/image_data.h"
#include "engine/text_dictionary.h"
#include "engine/texture.h"
#include "engine/widget.h"
#include "tests/screens/map_fixture.h"
#include "tools/atlasmake/atlas_recipe.h"

namespace {

using map_test::cMapFixture;

// The node's pictures at the data set's sizes.
void MakeNodeSprites() {
    qim::cImageData image(qim::IMAGE_FORMAT_R8G8B8A8, 64, 64, 1);
    const qim::cTexturePtr texture = qim::CreateTextureFromImage("nodes", &image);
    for (const char* name : {"map_ready", "map_finished", "map_finished2"}) {
        const sFrameNode node{20.0f, 20.0f, 0.0f, 0.0f, 1.0f, 1.0f, 40.0f, 40.0f};
        cTextureInfoExPtr record = CreateTextureInfoEx(name);
        record->SetTexture(texture);
        record->SetFrames(10.0f, &node, 1);
    }
}

class MapLockedHint : public cMapFixture {
protected:
    void SetUp() override {
        cMapFixture::SetUp();
        MakeNodeSprites();
        qim::SetLocaleString("MapHintLocked", "Level %i opens after level %i");
        WriteChain(); // a new player: 600 open, 601 to 604 locked
        m_pMap->OnFocus();
        HintPopupStyle style;
        style.m_pFont = qim_test::MakeBoxFont("box", "Level 0123456789opnsafterv", 6, 8, 8);
        style.m_TextRect = qim::sRectF{10.0f, 8.0f, 300.0f, 20.0f};
        style.m_FrameRect = qim::sRectF{0.0f, 0.0f, 320.0f, 36.0f};
        m_pMap->AssignHintPopupStyle(style);
    }
    // The pointer over the world point (the window is the virtual screen).
    void PointAt(const qim::vec2& world) {
        const qim::vec2 v = m_pMap->WorldToVirtual(world);
        m_pCore->Host().SetCursorClientPos(static_cast<int>(v.x), m_iHeight - static_cast<int>(v.y));
    }
    void Press() { m_pMap->OnPlayEvent(qim::WIDGET_EVENT_MOUSE_DOWN, 0); }
    void Release() { m_pMap->OnPlayEvent(qim::WIDGET_EVENT_MOUSE_UP, 0); }
    void Move(const qim::vec2& world) {
        PointAt(world);
        m_pMap->OnPlayEvent(qim::WIDGET_EVENT_MOUSE_MOVE, 0);
    }
    // The texts of the popups showing (not fading out).
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const HintPopup& popup : m_pMap->GetHintPopups())
            if (popup.m_hHandle != kNoHintPopup && !popup.m_vLines.empty())
                texts.push_back(popup.m_vLines[0]);
        return texts;
    }
    qim::vec2 At(const char* name) { return Point(name)->GetPosition(); }
};

TEST_F(MapLockedHint, AClickOnALockedNodeSaysWhichLevelOpensIt) {
    ASSERT_EQ(Point("601")->GetState(), cMapPoint::MAP_POINT_LOCKED);
    const struct {
        const char* m_pNode; // null: the ground between nodes
        float m_fDx;         // where on it, from its middle
        const char* m_pHint; // null: none
    } cases[] = {
        {"601", 0.0f, "Level 2 opens after level 1"},
        {"603", 15.0f, "Level 4 opens after level 3"},
        {"600", 0.0f, nullptr}, // open: it takes the click itself
        {nullptr, 0.0f, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_pNode ? c.m_pNode : "ground");
        const qim::vec2 at = c.m_pNode ? At(c.m_pNode) : qim::vec2{At("601").x + 200.0f, At("601").y};
        PointAt(qim::vec2{at.x + c.m_fDx, at.y});
        Press();
        Release();
        EXPECT_EQ(Shown(), c.m_pHint ? std::vector<std::string>{c.m_pHint} : std::vector<std::string>{});
        EXPECT_EQ(m_pMap->GetLockedHintPoint(), c.m_pHint ? Point(c.m_pNode) : nullptr);
    }
    // No node takes a locked node's click: nothing is selected or chosen.
    EXPECT_EQ(Data()["cur_level"].asString(), "600");
    EXPECT_TRUE(Point("600")->IsSelected());
}

TEST_F(MapLockedHint, TheHintGoesWithThePointerOrTheNextPressAndADragShowsNone) {
    PointAt(At("602"));
    Press();
    Release();
    ASSERT_EQ(Shown().size(), 1u);
    // Moving over the node keeps it; moving off takes it away.
    Move(qim::vec2{At("602").x + 10.0f, At("602").y});
    EXPECT_EQ(Shown().size(), 1u);
    Move(qim::vec2{At("602").x + 100.0f, At("602").y});
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(m_pMap->GetLockedHintPoint(), nullptr);
    // Shown again, the next press takes it away.
    PointAt(At("602"));
    Press();
    Release();
    ASSERT_EQ(Shown().size(), 1u);
    Press();
    EXPECT_TRUE(Shown().empty());
    Release();
    EXPECT_EQ(Shown().size(), 1u) << "the press and release were a click again";
    // A drag that ends on a locked node is no click.
    Press();
    Move(qim::vec2{At("602").x - 300.0f, At("602").y});
    Move(At("602"));
    Release();
    EXPECT_TRUE(Shown().empty());
}

// The nodes of a map as its description places them.
std::vector<qim::vec2> Nodes(const std::string& map) {
    std::vector<qim::vec2> nodes;
    std::istringstream lines(qim_test::cTempFolders::ReadFile(map_test::DataFile("levels/" + map + ".txt")));
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find(" at=");
        if (line.rfind("map_point ", 0) != 0 || at == std::string::npos)
            continue;
        float x = 0.0f, y = 0.0f;
        if (std::sscanf(line.c_str() + at, " at=%f,%f", &x, &y) == 2)
            nodes.push_back(qim::vec2{x, y});
    }
    return nodes;
}

// The widest of the node's pictures in the data set's map atlas.
float NodeWidth() {
    atlasmake::sAtlasRecipe recipe;
    std::string error;
    EXPECT_TRUE(atlasmake::ParseRecipe(qim_test::cTempFolders::ReadFile(map_test::DataFile("atlases/map.txt")),
                                       recipe, error))
        << error;
    float width = 0.0f;
    for (const atlasmake::sSpriteRecipe& sprite : recipe.vSprites)
        if (sprite.sName == "map_ready" || sprite.sName == "map_finished" || sprite.sName == "map_finished2")
            width = std::max(width, static_cast<float>(sprite.iWidth));
    return width;
}

struct sWindow {
    int m_iWidth, m_iHeight;
};

class MapFirstView : public cMapFixture, public ::testing::WithParamInterface<sWindow> {
protected:
    void SetUp() override {
        m_iWidth = GetParam().m_iWidth;
        m_iHeight = GetParam().m_iHeight;
        cMapFixture::SetUp();
    }
};

TEST_P(MapFirstView, NoNodeIsCutByTheEdgesOfTheViewTheMapOpensOn) {
    const float half = NodeWidth() / 2.0f;
    ASSERT_GT(half, 0.0f);
    // The map opens at its left end (a new player's first level); the
    // window shows the virtual screen less its side margins.
    m_pMap->SetCameraPosition(-1000.0f, 0.0f);
    const float margin = static_cast<float>(std::max(0, cMapWidget::GetSideMargin()));
    const float left = margin, right = 1366.0f - margin;
    for (const char* map : {"map", "mapExtra"}) {
        const std::vector<qim::vec2> nodes = Nodes(map);
        ASSERT_GE(nodes.size(), 20u) << map;
        int inView = 0;
        for (const qim::vec2& node : nodes) {
            const float x = m_pMap->WorldToVirtual(node).x;
            const bool wholly = x - half >= left && x + half <= right;
            const bool outside = x + half <= left || x - half >= right;
            EXPECT_TRUE(wholly || outside) << map << ": the node at " << node.x << "," << node.y
                                           << " is cut by an edge of the first view";
            inView += wholly;
        }
        EXPECT_GT(inView, 5) << map;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, MapFirstView,
                         ::testing::Values(sWindow{1366, 768}, sWindow{1920, 1080}, sWindow{1280, 800},
                                           sWindow{1680, 1050}, sWindow{1024, 768}, sWindow{1280, 1024},
                                           sWindow{2560, 1080}),
                         [](const ::testing::TestParamInfo<sWindow>& param) {
                             return std::to_string(param.param.m_iWidth) + "x" +
                                    std::to_string(param.param.m_iHeight);
                         });

} // namespace
