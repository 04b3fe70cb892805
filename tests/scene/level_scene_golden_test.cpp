// A small scene from a level file, drawn by the scene screen in play mode on
// the software device and compared with tests/fixtures/scene_golden: the
// description tests/fixtures/levels/small_scene.txt compiled by the level
// compiler's code, loaded by the scene's own reader, its objects drawn
// axis-aligned, turned and scaled from the data set's object atlas, with
// the price each one carries shown with the resource icons. To write the
// picture again after an intended change:
//   FAIRHAVEN_REGEN_GOLDENS=1 <build>/tests/scene/scene_tests --gtest_filter='LevelSceneGolden*'

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/byte_stream.h"
#include "engine/font.h"
#include "engine/image_readers.h"
#include "engine/render.h"
#include "engine/render_batch.h"
#include "engine/script.h"
#include "engine/script_font_functions.h"
#include "engine/texture.h"
#include "scene/decor.h"
#include "scene/object.h"
#include "scene/resource_amounts.h"
#include "scene/scene_widget.h"
#include "tests/support/golden.h"
#include "tests/support/object_fixture.h"
#include "tools/level/level_build.h"
#include "tools/level/level_io.h"

namespace {

const int kWidth = 1366;
const int kHeight = 768;
const uint32_t kBackground = 0xFF304050u;

using qim_test::FixturesDir;

// A decor whose kind "simple=<sprite>" names the sprite it shows, drawn
// transformed when it is turned or scaled (a plain decor is always drawn
// axis-aligned; this scene shows the object drawing's turned path).
class cSpriteDecor : public cDecor {
public:
    explicit cSpriteDecor(cBaseWidget* owner) : cDecor(owner) {}
    void SetKind(const std::string& kind) override {
        cDecor::SetKind(kind);
        const std::string prefix = "simple=";
        if (kind.compare(0, prefix.size(), prefix) == 0 && AddAnimation("main", kind.substr(prefix.size())))
            StartAnimation("main", ANIMATION_STOPPED);
    }
    void Draw() override {
        if (GetAngle() != 0.0f || GetScale().x != 1.0f || GetScale().y != 1.0f)
            DrawTransformed();
        else
            cObject::Draw();
    }
};

// Makes the stand-in decor, and writes each object's price (its tag,
// "food;wood;money;gas;bone") above it with the amounts font.
class cPriceScene : public cBaseWidget {
public:
    cPriceScene() : cBaseWidget("level") {}

    cObject* CreateObject(int32_t type, int32_t id) override {
        if (type != OBJECT_TYPE_DECOR)
            return cBaseWidget::CreateObject(type, id);
        cObject* object = new cSpriteDecor(this);
        AddObject(object, id);
        return object;
    }

    void RenderOverlayHook(qim::cRenderBatch* batch) override {
        if (!batch || !m_pFont)
            return;
        for (int layer = 0; layer < kLayerCount; ++layer)
            for (cObject* object : GetLayer(layer)) {
                if (object->GetTag().empty())
                    continue;
                std::vector<int32_t> values;
                std::istringstream parts(object->GetTag());
                std::string part;
                while (std::getline(parts, part, ';'))
                    values.push_back(std::stoi(part));
                ResourceAmounts price;
                price.Assign(values.data(), static_cast<int>(values.size()));
                const std::string text = price.ToText(true);
                // Above the highest corner of the frame as it is drawn.
                qim::vec2 quad[4];
                object->GetQuad(quad, -1);
                float top = quad[0].y;
                for (const qim::vec2& corner : quad)
                    top = std::max(top, corner.y);
                const qim::vec2 at = WorldToVirtual(qim::vec2{object->GetPosition().x, top});
                const qim::sTextRect size = qim::MeasureText(m_pFont.get(), text, true);
                uint32_t color = 0xFFFFFFFFu;
                batch->AddColoredText(m_pFont.get(), text, qim::vec2{at.x - size.width / 2.0f, at.y + 4.0f}, &color);
            }
    }

    std::shared_ptr<qim::cFont> m_pFont;
};

class LevelSceneGolden : public qim_test::cObjectFixture {
protected:
    LevelSceneGolden() : cObjectFixture(true, kWidth, kHeight) {}
    ~LevelSceneGolden() override { qim::ClearFontRegistry(); }

    // The amounts font of the scene fixtures, loaded as the game loads a
    // font: the texture first, then its script.
    std::shared_ptr<qim::cFont> LoadAmountsFont() {
        const std::string base = FixturesDir() + "/scene/amounts14";
        if (!qim::RegisterFontScriptFunctions(qim::GetScriptState()))
            return nullptr;
        qim::cImageData image;
        if (qim::LoadImageFile(&image, qim::cPath(base + ".png")) != 0)
            return nullptr;
        qim::CreateTextureFromImage("amounts14", &image);
        if (qim::luafile(qim::cPath(base + ".lua")) != 0)
            return nullptr;
        return qim::FindFont("amounts14");
    }

    // The scene screen's own frame (projection, play-mode layers, overlays)
    // over the background, read back as RGB rows from the top.
    bool SceneFrame(cBaseWidget& scene, std::vector<uint8_t>& rgbTopDown) {
        plat::IDevice* device = m_Core.Device();
        if (!device || plat::Failed(device->BeginScene()))
            return false;
        device->Clear(0, nullptr, plat::CLEAR_TARGET, kBackground, 1.0f, 0);
        scene.Render();
        device->EndScene();
        if (plat::Failed(device->Present(nullptr, nullptr, nullptr, nullptr)))
            return false;
        int width = 0, height = 0;
        return qim_test::ReadFrameTopDown(rgbTopDown, width, height) && width == kWidth && height == kHeight;
    }

    // Against tests/fixtures/scene_golden/<name>.png; FAIRHAVEN_REGEN_GOLDENS=1
    // writes the picture instead.
    void ExpectPicture(const std::string& name, const std::vector<uint8_t>& got) {
        qim_test::ExpectImageGolden(FixturesDir() + "/scene_golden/" + name + ".png", name,
                                    qim_test::ImageFromRgb(kWidth, kHeight, got));
    }
};

TEST_F(LevelSceneGolden, CompiledLevelDrawnWithItsPrices) {
    ASSERT_FALSE(FixturesDir().empty()) << "FAIRHAVEN_TEST_FIXTURES is not set";
    ASSERT_TRUE(LoadDataAtlas("objects"));
    std::string text, error;
    ASSERT_TRUE(levelc::ReadWholeFile(FixturesDir() + "/levels/small_scene.txt", text));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(levelc::CompileLevelText(text, bytes, error)) << error;

    cPriceScene* scene = new cPriceScene(); // the engine core owns and deletes it
    scene->m_pFont = LoadAmountsFont();
    ASSERT_NE(scene->m_pFont, nullptr);
    qim::cByteStream file;
    file.GetData() = bytes;
    EXPECT_EQ(scene->LoadLevel(file), 301);
    scene->PrepareLevel();
    ASSERT_EQ(scene->GetObjectCount(), 9u);
    ASSERT_EQ(scene->GetLayer(3).size(), 1u);
    ASSERT_EQ(scene->GetLayer(5).size(), 4u);
    for (int layer = 0; layer < cBaseWidget::kLayerCount; ++layer)
        for (cObject* object : scene->GetLayer(layer)) {
            EXPECT_NE(object->GetAnimationSet(), nullptr) << object->GetKind();
            object->UpdateFrame(1.0f);
        }
    ASSERT_EQ(scene->SetMode(WIDGET_MODE_PLAY), 0);

    std::vector<uint8_t> got;
    ASSERT_TRUE(SceneFrame(*scene, got));
    ExpectPicture("small_scene", got);
}

} // namespace
