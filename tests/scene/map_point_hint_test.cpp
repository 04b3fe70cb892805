// A map point's hint goes through its scene's hint popups: hovering shows
// the point's text beside the cursor, leaving hides it.

#include <gtest/gtest.h>

#include <string>

#include "engine/text_dictionary.h"
#include "scene/hint_popup.h"
#include "scene/map_objects.h"
#include "tests/scene/effects_fixture.h"
#include "tests/support/object_fixture.h"

namespace {

using qim::vec2;

// Follows one hover from the message to the scene's popup and back: the point answers the message
// by keeping a popup handle, and the scene turns that handle into the lines and anchor the test
// reads. The constructor gives the scene its popup style and sets the locale text before any point
// exists, and the test places the cursor before it sends the message.
class MapPointHints : public qim_test::cObjectFixture {
protected:
    MapPointHints() {
        MakeStrip("map_ready", 2, 32.0f, 32.0f);
        HintPopupStyle style;
        style.m_pFont = qim_test::MakeBoxFont("box", "Level 0123456789", 6, 8, 8);
        style.m_TextRect = qim::sRectF{10.0f, 8.0f, 200.0f, 20.0f};
        style.m_FrameRect = qim::sRectF{0.0f, 0.0f, 220.0f, 36.0f};
        m_pScene->AssignHintPopupStyle(style);
        qim::SetLocaleString("MapHintReady", "Level %i");
    }
    // The level number 1 fills the %i of the locale text, which gives "Level 1".
    cMapPoint* MakePoint() {
        cMapPoint* point = Add<cMapPoint>();
        point->SetName("600");
        point->SetKind("");
        point->SetLevelNumber(1);
        return point;
    }

    effects_test::cEffectServices m_Services;
};

TEST_F(MapPointHints, HoverShowsThePointsTextBesideTheCursorAndLeavingHidesIt) {
    cMapPoint* point = MakePoint();
    m_Services.m_Cursor = vec2{100.0f, 50.0f};
    point->OnMessage(OBJECT_MSG_HOVER_BEGIN, 0);
    // Kept in a local because leaving resets the point's own handle, and the old one is needed to
    // ask the scene again.
    const HintPopupHandle handle = point->GetHintPopup();
    ASSERT_NE(handle, kNoHintPopup);
    const HintPopup* popup = m_pScene->FindHintPopup(handle);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->m_vLines.size(), 1u);
    EXPECT_EQ(popup->m_vLines[0], "Level 1");
    // The cursor at (100, 50) moved by 25 on both axes.
    EXPECT_EQ(popup->m_Anchor.x, 125.0f);
    EXPECT_EQ(popup->m_Anchor.y, 75.0f);

    point->OnMessage(OBJECT_MSG_HOVER_END, 0);
    EXPECT_EQ(point->GetHintPopup(), kNoHintPopup);
    EXPECT_EQ(m_pScene->FindHintPopup(handle), nullptr);
}

} // namespace
