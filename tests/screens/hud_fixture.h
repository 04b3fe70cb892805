#pragma once

// The first level of the data set played through the real main loop on the
// fake host: from the menu to the map, "play", and the level screen in play
// with its heads-up display standing fully open. The level screen is the
// game's own with a recorder of its starts and task recounts, put in the
// place of the one the start-up made.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/middle.h"
#include "engine/ctrl.h"
#include "engine/ctrl_image.h"
#include "engine/ctrl_label.h"
#include "engine/widget.h"
#include "engine/window.h"
#include "rules/magic_widget.h"
#include "scene/particle_system.h"
#include "screens/level_wf.h"
#include "screens/main_wf.h"
#include "screens/map_widget.h"
#include "tests/support/startup_fixture.h"

namespace hud_test {

// The level screen, noting what starts it and every full recount of its
// tasks, with its clock and mode open to the tests.
class cRecordingLevel : public cMagicWidget {
public:
    bool StartLevel() override {
        m_vCalls.push_back("start");
        return cMagicWidget::StartLevel();
    }
    int OnPlayEvent(int code, intptr_t param) override {
        if (code == SCENE_EVENT_RECOUNT_TASKS && param == 0)
            m_vCalls.push_back("recount");
        return cMagicWidget::OnPlayEvent(code, param);
    }
    void SetClock(float elapsed, float limit) {
        m_Clock.m_fElapsed = elapsed;
        m_Clock.m_fTimeLimit = limit;
    }
    bool IsWaitingForFirstOrder() const { return m_bWaitingForFirstOrder; }

    std::vector<std::string> m_vCalls;
};

inline void FixedTime(int& hours, int& minutes, int& seconds) {
    hours = 9;
    minutes = 30;
    seconds = 0;
}

class cHudFixture : public qim_test::cStartupFixture {
protected:
    void SetUp() override {
        cStartupFixture::SetUp();
        // The particles' generator lives for the process: an earlier test in
        // it would move the level's rays and smoke.
        ResetParticleRandom();
        cMiddle::SetTimeOfDayClock(&FixedTime);
        m_Host.SetCursorClientPos(683, 400);
        StartToMenu();
        DeleteScreen("level");
        m_pLevel = new cRecordingLevel(); // the engine core owns it
        StartGameInMode(0);
        ASSERT_TRUE(RunUntilFocused("map", 10));
        for (int i = 0; i < 600 && !(g_pMapWidget->GetMode() == WIDGET_MODE_PLAY && Shown("map")); ++i)
            Frame();
        Frames(20);
        ASSERT_TRUE(ClickControl("map", "play"));
        ASSERT_TRUE(RunUntilFocused("level", 10));
        ASSERT_TRUE(RunUntilHudOpen());
    }
    void TearDown() override {
        cMiddle::SetTimeOfDayClock(nullptr);
        cStartupFixture::TearDown();
    }

    // Frames until the level plays with its display fully open.
    bool RunUntilHudOpen(int maxFrames = 900) {
        for (int i = 0; i < maxFrames; ++i) {
            if (m_pLevel->GetMode() == WIDGET_MODE_PLAY && Shown("level") && Hud().GetCurrent() == 1.0f)
                return true;
            Frame();
        }
        return false;
    }

    qim::cWindow& HudWindow() const { return *Gui().FindWindow("level"); }
    cLevelWF& Hud() const { return *static_cast<cLevelWF*>(HudWindow().m_pFunction); }
    qim::cCtrl* Ctrl(const std::string& name) const { return HudWindow().FindControl(name); }
    qim::cImageCtrl* Icon(const std::string& resource) const {
        return static_cast<qim::cImageCtrl*>(Ctrl("icon_" + resource));
    }
    // What a label shows.
    std::string Shows(const std::string& name) const {
        const qim::cLabelCtrl* label = dynamic_cast<const qim::cLabelCtrl*>(Ctrl(name));
        return label ? label->GetShownText() : "<no label " + name + ">";
    }
    bool Visible(const std::string& name) const {
        const qim::cCtrl* ctrl = Ctrl(name);
        return ctrl && ctrl->TestFlags(qim::CTRL_VISIBLE);
    }

    cRecordingLevel* m_pLevel = nullptr;
};

} // namespace hud_test
