#pragma once

// The scene editor on a real engine core: a stand-in for the editor's
// toolbar control (which lives above the scene) behind the game-control
// factory, the window "editor" with its toolbars "first" and "second",
// sprites registered in code, the host's cursor and modifier keys, and an
// application object with 70 level buffers in the temporary data folder.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/game_ctrl_factory.h"
#include "app/middle.h"
#include "app/sprite_lookup.h"
#include "app/texture_info.h"
#include "engine/ctrl.h"
#include "engine/image_data.h"
#include "engine/texture.h"
#include "platform/host/messages.h"
#include "scene/game_object.h"
#include "scene/level_file.h"
#include "scene/level_widget.h"
#include "scene/object.h"
#include "scene/scene_widget.h"
#include "tests/support/scene_fixture.h"

namespace editor_test {

struct sCell {
    std::string m_sPicture;
    int32_t m_iType = 0;
    std::string m_sName;
    int m_iFrame = 0;
    bool m_bSelected = false;
    bool m_bEnabled = true;
};

// What the toolbar keeps of its cells.
class cFakeToolbar : public qim::cCtrl {
public:
    cFakeToolbar(qim::cWindow* owner, const std::string& name) : qim::cCtrl(owner, name) {}
    std::vector<sCell> m_vCells;
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const sCell& cell : m_vCells)
            names.push_back(cell.m_sName);
        return names;
    }
    std::vector<int> Selected() const {
        std::vector<int> on;
        for (size_t i = 0; i < m_vCells.size(); ++i)
            if (m_vCells[i].m_bSelected)
                on.push_back(static_cast<int>(i));
        return on;
    }
};

// The toolbar operations as the real control answers them: a cell needs a
// sprite with the frame or a texture of the picture's name (or, with
// m_bAnyPicture, nothing), one cell selected at a time.
class cFakeToolbarFactory : public cGameCtrlFactory {
public:
    cFakeToolbarFactory() { SetGameCtrlFactory(this); }
    ~cFakeToolbarFactory() override { SetGameCtrlFactory(nullptr); }

    bool AddToolbarItem(qim::cCtrl* ctrl, const std::string& picture, int32_t type, const std::string& name,
                        int frame) override {
        cFakeToolbar* toolbar = dynamic_cast<cFakeToolbar*>(ctrl);
        if (!toolbar)
            return false;
        const SpriteInfoEx info = GetSpriteInfoEx(picture, false);
        const bool known = info.m_iFrameCount > frame || (frame == 0 && qim::FindTexture(picture));
        if (!known && !m_bAnyPicture)
            return false;
        toolbar->m_vCells.push_back(sCell{picture, type, name, frame});
        return true;
    }
    void ClearToolbar(qim::cCtrl* ctrl) override {
        if (cFakeToolbar* toolbar = dynamic_cast<cFakeToolbar*>(ctrl))
            toolbar->m_vCells.clear();
    }
    int GetToolbarItemCount(qim::cCtrl* ctrl) override {
        cFakeToolbar* toolbar = dynamic_cast<cFakeToolbar*>(ctrl);
        return toolbar ? static_cast<int>(toolbar->m_vCells.size()) : 0;
    }
    void SelectToolbarItem(qim::cCtrl* ctrl, int index, bool selected, bool) override {
        cFakeToolbar* toolbar = dynamic_cast<cFakeToolbar*>(ctrl);
        if (!toolbar || index < 0 || index >= static_cast<int>(toolbar->m_vCells.size()) ||
            !toolbar->m_vCells[index].m_bEnabled)
            return;
        if (selected)
            for (sCell& cell : toolbar->m_vCells)
                cell.m_bSelected = false;
        toolbar->m_vCells[index].m_bSelected = selected;
    }
    bool IsToolbarItemSelected(qim::cCtrl* ctrl, int index) override {
        cFakeToolbar* toolbar = dynamic_cast<cFakeToolbar*>(ctrl);
        return toolbar && index >= 0 && index < static_cast<int>(toolbar->m_vCells.size()) &&
               toolbar->m_vCells[index].m_bSelected;
    }
    void SetToolbarItemEnabled(qim::cCtrl* ctrl, int index, bool enabled) override {
        cFakeToolbar* toolbar = dynamic_cast<cFakeToolbar*>(ctrl);
        if (toolbar && index >= 0 && index < static_cast<int>(toolbar->m_vCells.size()))
            toolbar->m_vCells[index].m_bEnabled = enabled;
    }
    bool GetToolbarItem(qim::cCtrl* ctrl, int index, int32_t& type, std::string& name) override {
        cFakeToolbar* toolbar = dynamic_cast<cFakeToolbar*>(ctrl);
        if (!toolbar || index < 0 || index >= static_cast<int>(toolbar->m_vCells.size()))
            return false;
        type = toolbar->m_vCells[index].m_iType;
        name = toolbar->m_vCells[index].m_sName;
        return true;
    }

    bool m_bAnyPicture = false;
};

// The application's level data: 70 buffers, the current level an index the
// test sets, the extra set chosen by m_bExtraLevels.
class cEditorMiddle : public cMiddle {
public:
    int Init() override {
        CreateLevelBuffers();
        return 0;
    }
    int GetLevelCount() override { return kLevelCount; }
    int GetCurLevelIndex() override { return m_iCurrent; }
    void SetCurLevel(int index) override { m_iCurrent = index; }
    int m_iCurrent = 0;
};

// A game object of a type with a rectangle of w by h around its position.
class cBox : public cGameObject {
public:
    cBox(cBaseWidget* owner, int type, float w, float h) : cGameObject(owner), m_iType(type), m_fW(w), m_fH(h) {}
    int GetType() const override { return m_iType; }
    bool IsKindOf(int type) const override { return type == m_iType || cGameObject::IsKindOf(type); }
    qim::sRectF GetRect(int) const override {
        return qim::sRectF{m_Position.x - m_fW / 2.0f, m_Position.y - m_fH / 2.0f, m_fW, m_fH};
    }

private:
    int m_iType;
    float m_fW;
    float m_fH;
};

// A level screen whose commands run the level palette, as the game's level
// screen does; the game's classes are boxes of 40 by 40 that keep their
// record.
class cPaletteLevel : public qim_test::cPlainLevel {
public:
    int OnEditorCommand(int32_t type, const std::string& name, int32_t index) override {
        m_vCommands.push_back(name);
        return RunLevelPaletteCommand(type, name, index);
    }
    cObject* CreateObject(int32_t type, int32_t id) override {
        if (cObject* object = cLevelWidget::CreateObject(type, id))
            return object;
        if (type < OBJECT_TYPE_BUILD)
            return nullptr;
        cObject* object = new cBox(this, type, 40.0f, 40.0f);
        AddObject(object, id);
        return object;
    }
    std::vector<std::string> m_vCommands;
};

template <class tScene>
class cEditorFixture : public ::testing::Test {
protected:
    cEditorFixture() : m_Core(false, 1366, 768) {
        qim::cWindow* editor = m_Core.Gui().CreateWindow("editor", nullptr);
        m_pFirst = new cFakeToolbar(editor, "first");
        m_pSecond = new cFakeToolbar(editor, "second");
        m_Core.Gui().CreateWindow("freeze", nullptr);
        m_Middle.Init();
        m_pTexture = MakeTexture("editor_test", 64, 64);
        Sprite("box", 100.0f, 100.0f);
        m_pScene.reset(new tScene());
    }
    ~cEditorFixture() override {
        m_pScene.reset();
        ClearTextureInfoRegistry();
        qim::ClearTextureRegistry();
    }

    tScene& Scene() { return *m_pScene; }

    qim::cTexturePtr MakeTexture(const std::string& name, int w, int h) {
        qim::cImageData image(qim::IMAGE_FORMAT_R8G8B8A8, w, h, 1);
        return qim::CreateTextureFromImage(name, &image);
    }
    // A sprite of frames w by h with the pivot at the centre.
    void Sprite(const std::string& name, float w, float h, int frames = 1) {
        std::vector<sFrameNode> nodes;
        for (int k = 0; k < frames; ++k)
            nodes.push_back(sFrameNode{w / 2.0f, h / 2.0f, 0.0f, 0.0f, 0.25f, 0.25f, w, h});
        cTextureInfoExPtr record = CreateTextureInfoEx(name);
        record->SetTexture(m_pTexture);
        record->SetFrames(10.0f, nodes.data(), static_cast<int>(nodes.size()));
    }
    void Sprites(const std::vector<std::string>& names) {
        for (const std::string& name : names)
            Sprite(name, 32.0f, 32.0f);
    }

    // A decor showing the 100 by 100 box, in the layer.
    cObject* AddBox(float x, float y, int layer, const std::string& name = "") {
        cObject* object = Scene().CreateObject(OBJECT_TYPE_DECOR, 0);
        object->SetKind("simple=box");
        object->SetPosition(x, y);
        object->SetName(name);
        Scene().SetObjectLayer(object, layer);
        return object;
    }

    // The cursor on the world point (the view is not scrolled).
    void Cursor(float x, float y) {
        m_Core.Host().SetCursorClientPos(static_cast<int>(x), static_cast<int>(768.0f - y));
    }
    void Hold(int vk, bool down = true) { m_Core.Host().SetKeyDown(vk, down); }
    void Key(int vk) { Scene().OnInput(qim::WIDGET_EVENT_KEY_DOWN, vk); }
    void KeyWith(int modifier, int vk) {
        Hold(modifier);
        Key(vk);
        Hold(modifier, false);
    }
    void Press(float x, float y, int button = 0) {
        Cursor(x, y);
        Scene().OnInput(qim::WIDGET_EVENT_MOUSE_DOWN, button);
    }
    void MoveTo(float x, float y) {
        Cursor(x, y);
        Scene().OnInput(qim::WIDGET_EVENT_MOUSE_MOVE, 0);
    }
    void Release(int button = 0) { Scene().OnInput(qim::WIDGET_EVENT_MOUSE_UP, button); }
    void Click(float x, float y, int button = 0) {
        Press(x, y, button);
        Release(button);
    }
    // A left-button drag from one point to the other.
    void Drag(float x0, float y0, float x1, float y1) {
        Press(x0, y0);
        Hold(plat::VK_LBUTTON);
        MoveTo(x1, y1);
        Hold(plat::VK_LBUTTON, false);
        Release();
    }
    void EnterEditor() {
        Scene().SetMode(WIDGET_MODE_PLAY);
        Scene().SetMode(WIDGET_MODE_EDITOR);
    }
    // Every console line so far, without colour codes, searched for the text.
    bool Logged(const std::string& text) {
        const std::vector<std::string> fresh = m_Core.TakeLog();
        m_vLog.insert(m_vLog.end(), fresh.begin(), fresh.end());
        for (const std::string& line : m_vLog)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    qim_test::cGuiCore m_Core;
    qim_test::cTestServices m_Services;
    qim_test::cTestWeather m_Weather;
    cFakeToolbarFactory m_Factory;
    cEditorMiddle m_Middle;
    cFakeToolbar* m_pFirst;
    cFakeToolbar* m_pSecond;
    qim::cTexturePtr m_pTexture;
    std::unique_ptr<tScene> m_pScene;
    std::vector<std::string> m_vLog;
};

} // namespace editor_test
