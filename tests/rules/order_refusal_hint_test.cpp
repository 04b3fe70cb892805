// Refused orders on the built data set, played through the program's main
// loop: a click on what the night hides shows why in the object's hint.

#include <gtest/gtest.h>

#include <string>

#include "engine/text_dictionary.h"
#include "rules/magic_widget.h"
#include "scene/game_object.h"
#include "scene/hint_popup.h"
#include "scene/scene_widget.h"
#include "tests/rules/campaign_play.h"
#include "tests/support/scripted_player.h"

namespace {

using qim_test::sScriptedClick;

class OrderRefusalHint : public qim_test::cCampaignPlay {
protected:
    // The hint that the object shows now, its lines joined by blanks; empty
    // without one.
    static std::string ShownHint(const cMagicWidget& level, const cGameObject* object) {
        const HintPopup* popup = level.FindHintPopup(object->GetHintPopup());
        std::string text;
        if (!popup)
            return text;
        for (const std::string& line : popup->m_vLines)
            text += (text.empty() ? "" : " ") + line;
        return text;
    }
};

TEST_F(OrderRefusalHint, AtNightEveryRefusedClickSaysWhy) {
    ASSERT_NO_FATAL_FAILURE(StartAt("611"));
    ASSERT_NO_FATAL_FAILURE(OpenOnMap("611"));
    // Through the opening talk into play; then the night, at once.
    const qim_test::sPlayResult start = Play({});
    ASSERT_FALSE(start.m_bEnded);
    cMagicWidget* level = GetMagicWidget();
    ASSERT_NE(level, nullptr);
    level->SetNight(true);
    Frames(3, 34);
    ASSERT_TRUE(level->IsNightActive());
    const qim_test::sPointer pointer = qim_test::FakeHostPointer(m_Host);
    auto click = [&](cGameObject* object) {
        return qim_test::PointAndClick(*level, object, object->GetPosition(), 0, pointer, 30, [this] { Frame(34); });
    };
    auto named = [&](const char* name) {
        const ObjectList found = level->FindObjectsByName(name, -1);
        return found.empty() ? nullptr : dynamic_cast<cGameObject*>(found.front());
    };

    // The far tap lies in the dark: no order, and the hint says why.
    cGameObject* tap = named("tap1");
    ASSERT_NE(tap, nullptr);
    ASSERT_FALSE(level->IsObjectLit(tap));
    const size_t jobs = level->GetJobs().size();
    ASSERT_TRUE(click(tap));
    Frames(3, 34);
    EXPECT_EQ(level->GetJobs().size(), jobs) << "no order in the dark";
    EXPECT_NE(ShownHint(*level, tap).find(qim::GetLocalizedText("ObjectNotUnderLight")), std::string::npos)
        << ShownHint(*level, tap);

    // A fire is always lit: the first click sends a worker, the second,
    // while he walks there, is refused and says that help is coming.
    cGameObject* fire = named("bonfire3");
    ASSERT_NE(fire, nullptr);
    ASSERT_TRUE(click(fire));
    Frames(2, 34);
    ASSERT_EQ(level->GetJobs().size(), jobs + 1) << "the fire was ordered";
    ASSERT_TRUE(click(fire));
    Frames(2, 34);
    EXPECT_EQ(level->GetJobs().size(), jobs + 1);
    EXPECT_NE(ShownHint(*level, fire).find(qim::GetLocalizedText("HelpIsOnTheWay")), std::string::npos)
        << ShownHint(*level, fire);
}

} // namespace
