#pragma once

// A window of the data set with its own window function over a GUI on the
// fake host, without the program's start-up: an application object with a
// fresh player, the game's script functions, and a scene the application
// answers as focused. Clicks and ticks go through the GUI as a player's do.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_ctrl_factory.h"
#include "app/garden.h"
#include "app/player.h"
#include "app/script_game_functions.h"
#include "engine/ctrl.h"
#include "engine/ctrl_label.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/path.h"
#include "engine/window.h"
#include "scene/scene_widget.h"
#include "screens/screens_ctrl_factory.h"
#include "tests/support/golden.h"
#include "tests/support/gui_fixture.h"

namespace window_test {

// Screen switches recorded as "from>to"; the focused screen is the test's.
class cWindowMiddle : public cGarden {
public:
    int Init() override {
        CreateFolders();
        CreateLevelBuffers();
        return 0;
    }
    void SwitchWidget(const std::string& name, const std::string& current) override {
        m_vSwitches.push_back(current + ">" + name);
    }
    qim::cWidget* GetFocusedWidget() override { return m_pFocused; }
    int GetCurLevelIndex() override { return m_iCurLevel >= 0 ? m_iCurLevel : cGarden::GetCurLevelIndex(); }
    void UnlockAchievement(const std::string& id) override { m_vUnlocked.push_back(id); }

    qim::cWidget* m_pFocused = nullptr;
    int m_iCurLevel = -1;
    std::vector<std::string> m_vSwitches;
    std::vector<std::string> m_vUnlocked;
};

class cWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_pCore.reset(new qim_test::cGuiCore(false, 1366, 768));
        m_pMiddle.reset(new cWindowMiddle());
        m_pMiddle->Init();
        m_pMiddle->LogonPlayer("");
        ASSERT_TRUE(RegisterGameScriptFunctions());
        // The game's own controls (the smooth list, the portraits) as the
        // screens layer makes them.
        SetGameCtrlFactory(&m_Controls);
    }
    void TearDown() override {
        SetGameCtrlFactory(nullptr);
        m_pMiddle.reset();
        m_pCore.reset();
    }

    static std::string DataFile(const std::string& relative) {
        return qim_test::FixturesDir() + "/../../data/" + relative;
    }
    // The window from its script in the data set with the function. The
    // script runs with {StaticPath} at the data set's sources, so that the
    // scripts it loads itself are found as in the program.
    template <class T>
    T* Load(const std::string& name, const std::string& script) {
        T* function = new T();
        const std::string folder = qim::GetPathMacro(qim::PathMacro::StaticPath);
        qim::SetPathMacro(qim::PathMacro::StaticPath, qim_test::FixturesDir() + "/../../data");
        EXPECT_NE(m_pMiddle->LoadWindow(name, DataFile(script), function), nullptr) << script;
        qim::SetPathMacro(qim::PathMacro::StaticPath, folder);
        return function;
    }

    qim::cGUI& Gui() { return m_pCore->Gui(); }
    qim::cWindow* Window(const std::string& name) { return Gui().FindWindow(name); }
    qim::cCtrl* Ctrl(const std::string& window, const std::string& name) {
        qim::cWindow* w = Window(window);
        return w ? w->FindControl(name) : nullptr;
    }
    bool Visible(const std::string& window, const std::string& name) {
        const qim::cCtrl* ctrl = Ctrl(window, name);
        return ctrl && ctrl->TestFlags(qim::CTRL_VISIBLE);
    }
    bool Enabled(const std::string& window, const std::string& name) {
        const qim::cCtrl* ctrl = Ctrl(window, name);
        return ctrl && !ctrl->TestFlags(qim::CTRL_DISABLED);
    }
    std::string Text(const std::string& window, const std::string& name) {
        const qim::cLabelCtrl* label = dynamic_cast<const qim::cLabelCtrl*>(Ctrl(window, name));
        return label ? label->GetShownText() : "<no label " + name + ">";
    }
    bool Shown(const std::string& window) { return Gui().IsWindowShown(window); }
    // One GUI update of 1/30 s: posted clicks, then a tick to every window.
    void Update(int n = 1) {
        for (int i = 0; i < n; ++i)
            Gui().Update(1.0f / 30.0f);
    }
    void Click(const std::string& window, const std::string& control) {
        ASSERT_NE(Ctrl(window, control), nullptr) << control;
        Window(window)->SendMessage(qim::WMSG_CLICKED, 0, Ctrl(window, control)->GetId());
    }
    int Pauses() const { return qim::g_pGame->m_iPauseCounter; }
    cProfileValue Profile(const std::string& key) { return GetProfileValue(key); }

    cScreensCtrlFactory m_Controls;
    std::unique_ptr<qim_test::cGuiCore> m_pCore;
    std::unique_ptr<cWindowMiddle> m_pMiddle;
};

} // namespace window_test
