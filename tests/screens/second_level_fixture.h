#pragma once

// The second level of the data set in play through the real main loop on
// the fake host, from the menu and the map, its heads-up display open; a
// player's clicks on its objects, its sawmill rebuilt on demand.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ctrl.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/window.h"
#include "objects/buildings/build.h"
#include "rules/magic_widget.h"
#include "screens/main_wf.h"
#include "screens/map_widget.h"
#include "tests/support/startup_fixture.h"

namespace level_test {

const int kSawmillId = 8;
const int kHouseId = 7;
// Frames for a worker to walk to an object, work it and come back.
const int kWorkFrames = 1500;

class cSecondLevelFixture : public qim_test::cStartupFixture {
protected:
    void SetUp() override {
        cStartupFixture::SetUp();
        m_Host.SetCursorClientPos(683, 700);
        StartToMenu();
        StartGameInMode(0);
        ASSERT_TRUE(RunUntilFocused("map", 10));
        for (int i = 0; i < 600 && g_pMapWidget->GetMode() != WIDGET_MODE_PLAY; ++i)
            Frame();
        Garden().SetCurLevel(1);
        Garden().SwitchWidget("level", "map");
        ASSERT_TRUE(RunUntilFocused("level", 10));
        m_pLevel = GetMagicWidget();
        for (int i = 0; i < 900 && !(m_pLevel->GetMode() == WIDGET_MODE_PLAY && Shown("level")); ++i) {
            // The level's opening talk moves on with a click on its speaker.
            if (m_pLevel->IsTalkRunning() && Shown("talk") && i % 10 == 0)
                ClickControl("talk", "left_face");
            Frame();
        }
        ASSERT_TRUE(Shown("level"));
        Frames(20);
    }

    cGameObject* Named(const std::string& name) const {
        const ObjectList found = m_pLevel->FindObjectsByName(name, -1);
        return found.empty() ? nullptr : static_cast<cGameObject*>(found.front());
    }
    cBuild* Sawmill() const { return dynamic_cast<cBuild*>(m_pLevel->FindObjectById(kSawmillId, -1)); }
    qim::vec2 OnScreen(const cObject* object) const { return m_pLevel->WorldToVirtual(object->GetPosition()); }
    // The pointer brought to the object and pressed there at once, as a
    // player's quick hand or a desktop's scripted pointer does.
    void ClickOn(const cObject* object) {
        const qim::vec2 at = OnScreen(object);
        ClickAt(at.x, at.y);
    }
    bool RunUntil(const std::function<bool()>& condition, int frames) {
        for (int i = 0; i < frames && !condition(); ++i)
            Frame();
        return condition();
    }
    int JobsOn(const cObject* object) const {
        int count = 0;
        for (const auto& job : m_pLevel->GetJobs())
            count += job->m_pObject == object ? 1 : 0;
        return count;
    }
    qim::cCtrl* MenuCtrl(const char* name) const { return Gui().FindWindow("build_update")->FindControl(name); }
    bool MenuOpen() const { return Shown("build_update"); }

    // The fallen tree cleared for its wood, the ruined sawmill rebuilt.
    void RebuildSawmill() {
        ClickOn(Named("tree1"));
        ASSERT_EQ(JobsOn(Named("tree1")), 1);
        ASSERT_TRUE(RunUntil([this] { return m_pLevel->GetJobs().empty(); }, kWorkFrames));
        ClickOn(Sawmill());
        ASSERT_EQ(JobsOn(Sawmill()), 1);
        ASSERT_TRUE(
            RunUntil([this] { return Sawmill()->GetLevelNumber() >= 0 && m_pLevel->GetJobs().empty(); }, kWorkFrames));
        // The pointer rests aside, on no object.
        MovePointer(300.0f, 250.0f);
        Frames(40);
    }
    void OpenUpgradeMenu() {
        ClickOn(Sawmill());
        ASSERT_TRUE(RunUntil([this] { return MenuOpen(); }, 10));
        Frames(12);
    }

    cMagicWidget* m_pLevel = nullptr;
};

} // namespace level_test
