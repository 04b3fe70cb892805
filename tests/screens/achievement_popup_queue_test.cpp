// The achievement popup among the data set's windows: popups come in turn,
// each its whole five seconds; one never covers a result window or the
// tutorial's text: it goes where it covers nothing, and where no place is
// clear (the finish window leaves none) it waits until the window is gone.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/texture_info.h"
#include "engine/image_data.h"
#include "engine/texture.h"
#include "screens/achieve_popup_wf.h"
#include "screens/base_wf.h"
#include "tests/screens/window_fixture.h"

namespace {

const char* const kPopup = "level_achieve";
const int kFadeUpdates = 16;

class AchievementPopupQueue : public window_test::cWindowFixture {
protected:
    void SetUp() override {
        cWindowFixture::SetUp();
        m_pPopup = Load<cAchievePopupWF>(kPopup, "gui/level_achieve.lua");
        for (const char* name : {"finish", "game_over", "training"})
            Load<cBaseWF>(name, std::string("gui/") + name + ".lua");
        // The icon of a popup with a text of its own.
        qim::cImageData image(qim::IMAGE_FORMAT_R8G8B8A8, 64, 64, 1);
        const sFrameNode frame{24.0f, 24.0f, 0.0f, 0.0f, 0.75f, 0.75f, 48.0f, 48.0f};
        cTextureInfoExPtr icon = CreateTextureInfoEx("achieve_normal");
        icon->SetTexture(qim::CreateTextureFromImage("achievements", &image));
        icon->SetFrames(10.0f, &frame, 1);
    }
    void TearDown() override {
        ClearTextureInfoRegistry();
        qim::ClearTextureRegistry();
        cWindowFixture::TearDown();
    }

    // The rectangle around a window's shown controls.
    qim::sRectF Bounds(const std::string& name) {
        float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
        qim::cWindow* window = Window(name);
        for (int i = 0; window && i < window->GetControlCount(); ++i) {
            const qim::cCtrl* ctrl = window->GetControl(i);
            if (!ctrl || !ctrl->TestFlags(qim::CTRL_VISIBLE))
                continue;
            const qim::sRectF r = ctrl->GetRect();
            left = std::min(left, r.x);
            bottom = std::min(bottom, r.y);
            right = std::max(right, r.x + r.width);
            top = std::max(top, r.y + r.height);
        }
        return qim::sRectF{left, bottom, right - left, top - bottom};
    }
    static bool Overlaps(const qim::sRectF& a, const qim::sRectF& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
    // One frame of the GUI: its tick, then its drawing.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Update();
            Gui().Render();
        }
    }

    cAchievePopupWF* m_pPopup = nullptr;
};

TEST_F(AchievementPopupQueue, PopupsComeInTurnEachItsWholeTime) {
    m_pMiddle->PopupAchieveMessage("first");
    m_pMiddle->PopupAchieveMessage("second");
    ASSERT_TRUE(Shown(kPopup));
    EXPECT_EQ(Text(kPopup, "name"), "first");
    EXPECT_EQ(m_pMiddle->GetWaitingPopupCount(), 1u);
    Frame(140);
    EXPECT_EQ(Text(kPopup, "name"), "first") << "not cut short by the second";
    Frame(10 + kFadeUpdates + 2);
    ASSERT_TRUE(Shown(kPopup));
    EXPECT_EQ(Text(kPopup, "name"), "second");
    EXPECT_GT(m_pPopup->GetSecondsLeft(), cAchievePopupWF::kShowSeconds - 0.5f) << "its own five seconds";
    Frame(150 + kFadeUpdates + 2);
    EXPECT_FALSE(Shown(kPopup));
    EXPECT_EQ(m_pMiddle->GetWaitingPopupCount(), 0u);
}

// Over the loss window and over a tutorial text standing where the popup
// stands, the popup moves to a place where it covers neither, on the
// screen.
TEST_F(AchievementPopupQueue, APopupGoesWhereItCoversNeitherTheLossWindowNorTheTutorialText) {
    const qim::sRectF home = Bounds(kPopup);
    Window("training")->SetPosition(home.x, home.y - 40.0f);
    for (const char* other : {"game_over", "training"}) {
        SCOPED_TRACE(other);
        Gui().ShowWindow(other);
        m_pMiddle->PopupAchieveMessage("moved");
        Frame();
        ASSERT_TRUE(Shown(kPopup));
        const qim::sRectF at = Bounds(kPopup);
        EXPECT_FALSE(Overlaps(at, Bounds(other)));
        EXPECT_GE(at.y, 0.0f);
        EXPECT_LE(at.y + at.height, Gui().GetVirtualHeight());
        Gui().HideWindow(other);
        Gui().HideWindow(kPopup);
    }
}

// The finish window leaves no clear place: a popup up when it opens is
// taken down at once, and shows its whole time once the window has gone.
TEST_F(AchievementPopupQueue, APopupWaitsForTheFinishWindowToGo) {
    m_pMiddle->PopupAchieveMessage("won");
    Frame(30);
    ASSERT_TRUE(Shown(kPopup));
    m_pMiddle->ShowWindow("finish", WINDOW_MODE_LEVEL);
    EXPECT_FALSE(Shown(kPopup)) << "taken down as the window opens";
    Frame(200);
    EXPECT_FALSE(Shown(kPopup)) << "it waits as long as the window is up";
    EXPECT_EQ(m_pMiddle->GetWaitingPopupCount(), 1u);

    Gui().CloseWindow("finish");
    Frame(kFadeUpdates + 2);
    ASSERT_FALSE(Shown("finish"));
    ASSERT_TRUE(Shown(kPopup));
    EXPECT_EQ(Text(kPopup, "name"), "won");
    EXPECT_GT(m_pPopup->GetSecondsLeft(), cAchievePopupWF::kShowSeconds - 1.0f);
}

} // namespace
