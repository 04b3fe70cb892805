#pragma once

// Objects on a real scene widget: an engine core in temporary folders (its
// sprite batch is what objects draw into), a scene whose editor mode a test
// switches directly, and sprite records registered in code on a memory
// texture. The registries are emptied afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/script_sprite_functions.h"
#include "app/sprite_lookup.h"
#include "app/texture_info.h"
#include "engine/draw2d.h"
#include "engine/image_data.h"
#include "engine/path.h"
#include "engine/render_batch.h"
#include "engine/script.h"
#include "engine/texture.h"
#include "scene/object.h"
#include "scene/scene_widget.h"
#include "tests/support/golden.h"
#include "tests/support/gui_fixture.h"
#include "tools/atlasmake/atlas_output.h"

namespace qim_test {

// Editor mode without running the editor's mode change.
class cTestScene : public cBaseWidget {
public:
    explicit cTestScene(const std::string& name = "level") : cBaseWidget(name) {}
    bool IsEditorMode() const override { return m_bEditor; }
    bool m_bEditor = false;
};

// Records every message; answers m_iAnswer to 5100, 0 to the others.
class cRecordingObject : public cObject {
public:
    explicit cRecordingObject(cBaseWidget* owner) : cObject(owner) {}
    int OnMessage(int code, intptr_t param) override {
        if (code == OBJECT_MSG_STATE_CHANGED) {
            const int32_t* change = reinterpret_cast<const int32_t*>(param);
            m_vMessages.push_back({code, change[0] * 1000 + change[1]});
            return m_iAnswer;
        }
        m_vMessages.push_back({code, param});
        return 0;
    }
    // What SetKind saw of the other fields when it ran.
    void SetKind(const std::string& kind) override {
        cObject::SetKind(kind);
        m_sSeenAtKind = m_sName + "|" + m_sTag + "|" + std::to_string(m_iData);
    }

    std::vector<std::pair<int, intptr_t>> m_vMessages;
    int m_iAnswer = 0;
    std::string m_sSeenAtKind;
};

class cObjectFixture : public ::testing::Test {
protected:
    explicit cObjectFixture(bool software = false, int width = 1366, int height = 768)
        : m_Core(software, width, height) {
        m_pScene = new cTestScene(); // the engine core owns and deletes it
    }
    ~cObjectFixture() override {
        m_pScene->ClearLevel();
        ClearTextureInfoRegistry();
        qim::ClearTextureRegistry();
    }

    // A memory texture of the size, registered under the name.
    qim::cTexturePtr MakeTexture(const std::string& name, int w = 64, int h = 64) {
        qim::cImageData image(qim::IMAGE_FORMAT_R8G8B8A8, w, h, 1);
        return qim::CreateTextureFromImage(name, &image);
    }
    // A sprite record on the texture with the frames.
    cTextureInfoExPtr MakeSprite(const std::string& name, const qim::cTexturePtr& texture,
                                 const std::vector<sFrameNode>& frames, float fps = 10.0f) {
        cTextureInfoExPtr record = CreateTextureInfoEx(name);
        record->SetTexture(texture);
        record->SetFrames(fps, frames.data(), static_cast<int>(frames.size()));
        return record;
    }
    // n frames of w by h with the pivot at the centre; frame k's texture
    // rectangle starts at u = k / 16.
    cTextureInfoExPtr MakeStrip(const std::string& name, int n, float w = 32.0f, float h = 16.0f, float fps = 10.0f) {
        if (!m_pTexture)
            m_pTexture = MakeTexture("objects");
        std::vector<sFrameNode> frames;
        for (int k = 0; k < n; ++k)
            frames.push_back(sFrameNode{w / 2.0f, h / 2.0f, k / 16.0f, 0.0f, 1.0f / 16.0f, 0.25f, w, h});
        return MakeSprite(name, m_pTexture, frames, fps);
    }

    // Made on the scene and added to it, which owns it from then on.
    template <class T>
    T* Add(int id = 0) {
        T* object = new T(m_pScene);
        m_pScene->AddObject(object, id);
        return object;
    }

    // The data set's atlas recipe data/atlases/<name>.txt drawn by the atlas
    // maker's code into {StaticPath}/texture/atlas and loaded with its
    // sprite script.
    bool LoadDataAtlas(const std::string& name);

    // The fixture font "fixture12", loaded as the game loads a font: its
    // texture, then its script.
    bool LoadFixtureFont();

    // Sounds that were asked for but are not loaded since the last call, in
    // order (each one logs its name once per attempt).
    std::vector<std::string> MissingSounds();

    // Software device: one frame drawn in window pixels (1 unit a pixel, y
    // up) over the background, read back as RGB rows from the top.
    bool Frame(const std::function<void()>& draw, std::vector<uint8_t>& rgbTopDown, uint32_t background = 0xFF203040u);

    // The frame against tests/fixtures/scene/<name>.png; with
    // FAIRHAVEN_REGEN_GOLDENS=1 the picture is written instead.
    void ExpectGolden(const std::string& name, const std::vector<uint8_t>& got);

    qim::cRenderBatch& Batch() { return *m_Core.Game().m_pBatch; }
    // The frame index whose texture rectangle starts at the vertex's u.
    static int FrameOfU(float u) { return static_cast<int>(u * 16.0f + 0.5f); }

    qim_test::cGuiCore m_Core;
    cTestScene* m_pScene;
    qim::cTexturePtr m_pTexture;
    int m_iFrameWidth = 0;
    int m_iFrameHeight = 0;
};

} // namespace qim_test
