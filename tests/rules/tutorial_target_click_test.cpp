// The first object a level's tutorial points at, clicked the way a player
// clicks it: the talk sent away, and in the very next frame the pointer
// brought onto the object and pressed there at once, before the tutorial's
// text has come up. The click must be an order, paid at once: the object
// stands open to its units from the level's start, so a click on it is not
// turned away while the level takes orders.

#include <gtest/gtest.h>

#include <string>

#include "rules/magic_widget.h"
#include "scene/game_object.h"
#include "scene/training.h"
#include "tests/rules/campaign_play.h"

namespace {

const int kFrameMs = 34;
const int kSpaceKey = 32;

class TutorialTargetClick : public qim_test::cCampaignPlay {
protected:
    void ClickRightAfterTheTalk(const std::string& name, const std::string& target) {
        ASSERT_NO_FATAL_FAILURE(StartAt(name));
        ASSERT_NO_FATAL_FAILURE(OpenOnMap(name));
        cMagicWidget* level = GetMagicWidget();
        ASSERT_NE(level, nullptr);
        for (int i = 0; i < 60 && !level->IsTalkRunning(); ++i)
            Frame(kFrameMs);
        ASSERT_TRUE(level->IsTalkRunning()) << name << " opens with a talk";
        // A key moves the talk on; a click on it would also reach whatever
        // stands under the pointer once the talk has ended.
        for (int i = 0; i < 20 && level->IsTalkRunning(); ++i) {
            m_Host.PushKeyDown(kSpaceKey);
            m_Host.PushKeyUp(kSpaceKey);
            Frames(3, kFrameMs);
        }
        ASSERT_FALSE(level->IsTalkRunning());

        const ObjectList found = level->FindObjectsByName(target, -1);
        ASSERT_FALSE(found.empty()) << target;
        cGameObject* object = static_cast<cGameObject*>(found.front());
        const TrainingStep* step = level->GetTraining().GetCurrent();
        ASSERT_FALSE(step && step->m_iState == TrainingStep::SHOWN) << "the click comes before the tutorial shows";
        const ResourceAmounts before = level->GetResources();
        const ResourceAmounts price = object->GetPrice();

        qim_test::sPointer pointer = qim_test::FakeHostPointer(m_Host);
        int x = 0, y = 0;
        qim_test::LevelClientPixel(*level, pointer, object->GetPosition(), x, y);
        pointer.m_fnMove(x, y);
        pointer.m_fnButton(true, 0, x, y);
        pointer.m_fnButton(false, 0, x, y);
        Frames(2, kFrameMs);

        int jobs = 0;
        for (const auto& job : level->GetJobs())
            jobs += job->m_pObject == object ? 1 : 0;
        EXPECT_EQ(jobs, 1) << name << ": the click on " << target << " gave no order (its status now "
                           << object->GetActionStatus() << ")";
        for (int kind = RESOURCE_FOOD; kind <= RESOURCE_BONE; ++kind)
            EXPECT_EQ(level->GetResources().Get(kind), before.Get(kind) - price.Get(kind))
                << name << ": resource " << kind << " pays for the order";
    }
};

TEST_F(TutorialTargetClick, TheBurningTreeOf622TakesTheFirstClick) { ClickRightAfterTheTalk("622", "tree3"); }

TEST_F(TutorialTargetClick, TheLiftStationRuinOf624TakesTheFirstClick) { ClickRightAfterTheTalk("624", "liftbase1"); }

} // namespace
